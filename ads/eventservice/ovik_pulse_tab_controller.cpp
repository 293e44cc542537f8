/*
 * Shows the event client's state in a debug console tab and lets a tester override the sampling
 * value. Enabling the tab and the client's onInitialized callback both lead to OnInitialized,
 * which refreshes the id and the value and builds the rule rows if they are not there yet. The
 * rows are text made once from the configuration, so later changes to a rule do not reach them.
 * Edits go straight to OvikPulseWrapper, which clamps and saves them.
 */
#include "ads/eventservice/ovik_pulse_tab_controller.h"

#include "ads/eventservice/ovik_pulse_wrapper.h"
#include "core/math_utils.h"
#include "devtools/console/log_entry.h"
#include "engine/clipboard.h"
#include "engine/component_registry.h"
#include "engine/culture_info.h"
#include "engine/engine.h"
#include "engine/number_formatter.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::OvikPulsePackage {

ENGINE_REGISTER_COMPONENT_AS(OvikPulseTabController, "Kestrova.OvikPulsePackage.OvikPulseTabController");

namespace {

constexpr std::size_t kPercentageShownLength = 10;

// UserID() creates and saves an id when none is stored, so the line has one to show even before a
// configuration arrives.
std::string UserIdLine() { return "User ID: " + std::to_string(OvikPulseWrapper::UserID()); }

}  // namespace

void OvikPulseTabController::Describe(engine::ComponentBuilder<OvikPulseTabController>& d) {
  d.Field("percentageInputField", &OvikPulseTabController::percentageInputField)
      .Field("eventEntry", &OvikPulseTabController::eventEntry)
      .Field("eventContentsParent", &OvikPulseTabController::eventContentsParent)
      .Field("userIDText", &OvikPulseTabController::userIDText)
      .Method("OnClickUserId", &OvikPulseTabController::OnClickUserId)
      .Method("SetCurrentValue", &OvikPulseTabController::SetCurrentValue);
}

void OvikPulseTabController::OnEnabled() {
  // This refresh covers a client that became ready while the tab was off; the subscription below
  // covers one that becomes ready later.
  OnInitialized();
  initializedListener_ = OvikPulseWrapper::onInitialized.Add([this] { OnInitialized(); });
}

void OvikPulseTabController::OnDisabled() {
  // The callback captures this, so it must not stay registered once the tab is disabled.
  OvikPulseWrapper::onInitialized.Remove(initializedListener_);
  initializedListener_ = 0;
}

void OvikPulseTabController::OnInitialized() {
  SetUserIdText(UserIdLine());
  // Ten characters are shown, such as 0.12345678. Setting them without a notification keeps
  // SetCurrentValue from saving the shortened text over the full value.
  if (engine::InputField* field = percentageInputField.get())
    field->SetTextWithoutNotify(OvikPulseWrapper::UserPercentageString().substr(0, kPercentageShownLength));
  GenerateCurrentEventsText();
}

void OvikPulseTabController::GenerateCurrentEventsText() {
  const OvikPulseConfig* config = OvikPulseWrapper::Config();
  // Without a configuration eventsAdded stays false, so a later refresh tries again; once it is
  // true, another pass would double the rows.
  if (eventsAdded || !config) return;
  if (config->defaultEvents)
    for (const EventConfig& rule : *config->defaultEvents) CreateEventEntry(rule);
  for (const EventConfig& rule : config->customEvents) CreateEventEntry(rule);
  eventsAdded = true;
}

void OvikPulseTabController::CreateEventEntry(const EventConfig& rule) {
  engine::RectTransform* parent = eventContentsParent.get();
  if (!eventEntry || !parent) return;
  engine::Handle<engine::Object> row = engine::Instantiate(*eventEntry, &parent->object());
  if (auto* entry = row ? row->GetComponent<Utils::Debug::Console::LogEntry>() : nullptr) entry->Init(EventText(rule));
}

std::string OvikPulseTabController::EventText(const EventConfig& rule) {
  std::string text = rule.ev + "\n";
  text += std::string("Enabled: ") + (rule.en ? "True" : "False") + "\n";
  text +=
      "Maximum times event can be tracked: " + (rule.mts <= 0 ? std::string("infinite") : std::to_string(rule.mts)) +
      "\n";
  // The raw number is shown, so a rule without a parameter limit appears with a negative one.
  text += "Maximum amount of additional parameters: " + std::to_string(rule.mp) + "\n";
  text += "Percentage of events tracked: " +
          engine::NumberFormatter::RoundTrip(rule.p, engine::CultureInfo::InvariantCulture()) + "\n";
  if (rule.pr && !rule.pr->empty()) {
    text += "Custom Parameters: \n";
    for (const KeyValue& entry : *rule.pr) text += "  '" + entry.k + "': '" + entry.v + "'\n";
  }
  return text;
}

void OvikPulseTabController::OnClickUserId() {
  // The clipboard gets the bare number, without the label's "User ID: ".
  engine::Engine::Current().GetModule<engine::Clipboard>().SetText(std::to_string(OvikPulseWrapper::UserID()));
  SetUserIdText("User ID copied");
  StartRoutine(RestoreUserIdText());
}

engine::Routine OvikPulseTabController::RestoreUserIdText() {
  co_await engine::WaitSecondsRealtime{kCopiedLabelSeconds};
  SetUserIdText(UserIdLine());
}

void OvikPulseTabController::SetCurrentValue() {
  const engine::InputField* field = percentageInputField.get();
  // The wrapper clamps what is typed, so 7 is saved as 1. A missing field counts as empty text and
  // gives 0, which lies below the share of every rule whose share is above 0.
  OvikPulseWrapper::SetUserEventsPercentage(MathUtils::ParseDouble(field ? field->text() : std::string(), 0));
}

void OvikPulseTabController::SetUserIdText(const std::string& text) {
  if (engine::Text* label = userIDText.get()) label->SetText(text);
}

}  // namespace Kestrova::OvikPulsePackage
