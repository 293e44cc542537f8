/*
 * Measures the average frame rate of a location once and reports it. A start request is delayed
 * through Invoke; BeginMeasuring then refuses a location whose key is already saved, and otherwise
 * lets OnFrame count frames and capped time until the set duration is reached. Stopping hands the
 * totals to Report, which shows them on screen while the console is open and otherwise sends them
 * and saves the key. One instance at a time is kept.
 */
#include "devtools/performance/scene_fps_tracker.h"

#include <algorithm>
#include <cctype>

#include "ads/ovik_pulse_listener.h"
#include "core/saved_data.h"
#include "core/utils/time_utils.h"
#include "devtools/console/debug_console.h"
#include "devtools/performance/frame_rate.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova {

ENGINE_REGISTER_COMPONENT(SceneFPSTracker);

engine::Handle<SceneFPSTracker> SceneFPSTracker::instance;
ENGINE_ON_STARTUP_RESET(&SceneFPSTracker::ResetForTests);

void SceneFPSTracker::ResetForTests() { instance.reset(); }

namespace {

// Text of blanks alone leaves begin at the end and end at the start, so the comparison fails and
// the result is empty. The lambda takes an unsigned char because isspace is undefined for negative
// values.
std::string Trimmed(const std::string& text) {
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(text.begin(), text.end(), space);
  auto end = std::find_if_not(text.rbegin(), text.rend(), space).base();
  return begin < end ? std::string(begin, end) : std::string();
}

bool ConsoleOpen() {
  const Utils::Debug::Console::DebugConsole* console = Utils::Debug::Console::DebugConsole::instance.get();
  return console && console->console_active();
}

}  // namespace

void SceneFPSTracker::Describe(engine::ComponentBuilder<SceneFPSTracker>& d) {
  // Invoke finds its targets by these names, so \"BeginMeasuring\" and \"HideDebugText\" must stay
  // the same here and in the calls.
  d.Field("autoStart", &SceneFPSTracker::autoStart)
      .Field("locationName", &SceneFPSTracker::locationName)
      .Method("StartMeasuring", &SceneFPSTracker::StartDefault)
      .Method("StopMeasuring", &SceneFPSTracker::StopMeasuring)
      .Method("BeginMeasuring", &SceneFPSTracker::BeginMeasuring)
      .Method("HideDebugText", &SceneFPSTracker::HideDebugText);
}

void SceneFPSTracker::OnCreate() {
  if (instance) {
    engine::GetLog().Warning("Found another SceneFPSTracker instance, destroying this script...");
    engine::Remove(this);
    return;
  }
  instance = HandleAs<SceneFPSTracker>();
}

void SceneFPSTracker::OnRemoved() {
  // A rejected duplicate also passes through here, and must not clear the handle to the tracker
  // that stays.
  if (instance.get() == this) instance.reset();
}

void SceneFPSTracker::OnFirstFrame() {
  if (autoStart) StartMeasuring();
}

void SceneFPSTracker::StartMeasuring(float _customDelay) { Invoke("BeginMeasuring", _customDelay); }

void SceneFPSTracker::StartMeasuring(float customDelay, const std::string& customLocation) {
  locationName = customLocation;
  StartMeasuring(customDelay);
}

std::string SceneFPSTracker::Location() const {
  // Trimming and lower case serve the comparison only: \" Default \" yields the active scene's
  // name, while any other name is returned exactly as given.
  std::string key = Trimmed(locationName);
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (key == "default") return engine::GetScenes().activeScene().name();
  return locationName;
}

void SceneFPSTracker::BeginMeasuring() {
  const std::string location = Location();
  // Checked before measuring starts, so a location that has been reported costs no further
  // counting.
  if (SavedData::HasKey(kTrackedKeyPrefix + location)) {
    engine::GetLog().Log("FPS already tracked in '" + location + "'");
    return;
  }
  engine::GetLog().Log("Started measuring FPS for '" + location + "'");
  measuringInProgress = true;
}

void SceneFPSTracker::OnFrame() {
  if (!measuringInProgress) return;
  // Tested before the frame is added, so the frame that reaches the duration is still counted and
  // the stop comes one frame later.
  if (measureTime >= DEFAULT_MEASURE_DURATION) {
    StopMeasuring(true);
    return;
  }
  ++framesElapsed;
  measureTime += Utils::TimeUtils::capped_unscaled_delta_time();
}

void SceneFPSTracker::StopMeasuring(bool shouldTrack) {
  if (!measuringInProgress) return;
  // Report reads the counters, so it has to run before they are zeroed. Passing false discards the
  // measurement.
  if (shouldTrack) Report();
  measuringInProgress = false;
  framesElapsed = 0;
  measureTime = 0;
}

// A measurement stopped before any frame was counted has no rate to give: it reports and stores
// nothing, so the location is measured again another time.
void SceneFPSTracker::Report() {
  // The location is worked out afresh, so under \"default\" the result belongs to the scene active
  // at the end of the measurement.
  const std::string location = Location();
  if (framesElapsed <= 0 || !(measureTime > 0)) {
    engine::GetLog().Log("SceneFPSTracker.StopMeasuring: no frame measured in '" + location + "'");
    return;
  }
  const int average = FrameRate::Average(framesElapsed, measureTime);
  // With the console open the result is only displayed: nothing is sent and no key is saved, so
  // the location can be measured again.
  if (ConsoleOpen()) {
    ShowResult("'" + location + "' average FPS: " + std::to_string(average) +
               ". Measure duration: " + std::to_string(static_cast<int>(DEFAULT_MEASURE_DURATION)) + "s.");
    return;
  }
  const std::string key = kTrackedKeyPrefix + location;
  if (SavedData::HasKey(key)) {
    engine::GetLog().Log("FPS already tracked in '" + location + "'. This should never happen.");
    return;
  }
  OvikPulseListener::TrackLocationFPS(location, average);
  // The saved key is what BeginMeasuring looks for; its presence counts, not the value 1.
  SavedData::SetInt(key, 1);
  engine::GetLog().Log("FPS tracked successfully for '" + location + "'");
}

void SceneFPSTracker::ShowResult(const std::string& text) {
  // The label is built on first use and then reused, since HideDebugText only deactivates it.
  if (!debugText) {
    engine::Handle<engine::Object> container = engine::Object::Create("FPS measure container");
    container->AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
    engine::Handle<engine::Object> holder = engine::Object::Create("Text", container.get());
    auto* rect = holder->AddComponent<engine::RectTransform>();
    // Both anchors sit in the top-right corner, so the negative offsets below move the text left
    // and down into the screen.
    rect->SetAnchors(engine::Vector2(1, 1), engine::Vector2(1, 1));
    rect->SetAnchoredPosition(engine::Vector2(-230, -200));
    auto* label = holder->AddComponent<engine::Text>();
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label->verticalOverflow = engine::VerticalWrapMode::Overflow;
    label->fontSize = 30;
    label->bold = true;
    label->raycastTarget = false;
    label->font = engine::Font::Default();
    debugText = label->HandleAs<engine::Text>();
  }
  engine::Text* label = debugText.get();
  // An earlier HideDebugText may have switched the label off.
  label->object().SetActive(true);
  label->SetText(text);
  engine::GetLog().Log(text);
  Invoke("HideDebugText", DEFAULT_TEXT_SHOW_DURATION);
}

void SceneFPSTracker::HideDebugText() {
  if (engine::Text* label = debugText.get()) label->object().SetActive(false);
}

}  // namespace Kestrova
