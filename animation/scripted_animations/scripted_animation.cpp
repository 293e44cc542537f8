/*
 * Runs the life of one animation: Init fills a frame from the settings, StartPlayback rewinds it,
 * and each Animate takes off the delay, advances the progress, lets the kind write its values and
 * then checks for the end of a cycle. The settings hold what was configured, the frame holds the
 * running count, delay and limit. Kinds add their behaviour through the Set...Values hooks called
 * along the way.
 */
#include "animation/scripted_animations/scripted_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/field_codec.h"
#include "engine/log.h"
#include "engine/random_source.h"

namespace Kestrova::ScriptedAnimations {

SCRIPTED_ANIMATION_REGISTER(ScriptedAnimation, "Kestrova.ScriptedAnimations.ScriptedAnimation");

ScriptedAnimation::ScriptedAnimation()
    : m_settings(std::make_shared<AnimationSettings>()), m_progress(std::make_unique<AnimationFrame>(m_mode)) {}

std::shared_ptr<ScriptedAnimation> ScriptedAnimation::Create(const std::string& className) {
  return std::shared_ptr<ScriptedAnimation>(engine::ClassRegistry::Global().Create<ScriptedAnimation>(className));
}

std::string ScriptedAnimation::ShortClassName(const std::string& keyword) { return "Animation_" + keyword; }

std::string ScriptedAnimation::QualifiedClassName(const std::string& keyword) {
  return std::string("Kestrova") + "." + "ScriptedAnimations" + ".Animation_" + keyword;
}

void ScriptedAnimation::Describe(engine::DataAssetBuilder<ScriptedAnimation>& d) {
  // The frame and the bound handles are left out: they are runtime state that Init sets up again.
  d.Field("m_settings", &ScriptedAnimation::m_settings)
      .Field("m_state", &ScriptedAnimation::m_state)
      .Field("m_debugActive", &ScriptedAnimation::m_debugActive)
      .Field("m_mode", &ScriptedAnimation::m_mode);
}

std::shared_ptr<ScriptedAnimation> ScriptedAnimation::Copy() const {
  auto copy = std::make_shared<ScriptedAnimation>();
  copy->CopyOver(std::make_shared<AnimationSettings>(m_settings->Copy()), m_debugActive);
  return copy;
}

void ScriptedAnimation::CopyOver(std::shared_ptr<AnimationSettings> settings, bool debug) {
  m_progress = std::make_unique<AnimationFrame>(m_mode);
  m_debugActive = debug;
  m_settings = std::move(settings);
}

engine::Transform* ScriptedAnimation::mainTransform() const {
  engine::Object* object = m_mainTransform.get();
  return object ? &object->transform() : nullptr;
}

void ScriptedAnimation::StartPlayback(bool stayActive) {
  // Stop runs SetEndValues, so a kind cleans up the previous run before its start hook, even on
  // the very first start.
  Stop();
  stay_active = stayActive;
  AnimationFrame& frame = *m_progress;
  const float repeat = m_settings->repeat();
  // With a fresh frame, repeat 2.5 plays with limit 1 and 1.5 left over; repeat 0.3 plays one
  // cycle cut off at 0.3.
  if (repeat >= 1 || repeat <= 0) {
    frame.limit = 1;
    frame.repeat -= 1;
  } else {
    frame.limit = repeat;
    frame.repeat = 0;
  }
  frame.SetCompleted(0);
  frame.timeout = m_settings->start_timeout() ? m_settings->timeout() : 0;
  frame.speed = m_settings->speed();
  frame.bounce = m_settings->bounce();
  frame.ResetBouncing();
  // Comes after the rewind so that a kind may choose another starting progress, and before
  // Animate, which poses the first frame at once.
  SetStartValues();
  Play();
  Animate(0, true);
}

void ScriptedAnimation::Init(engine::Handle<engine::Object> mainTransform,
                             engine::Handle<engine::Renderer> mainRenderer) {
  MakeFrame(m_mode);
  m_mainTransform = std::move(mainTransform);
  m_mainRenderer = std::move(mainRenderer);
  if (m_state == PlaybackState::PLAYING) StartPlayback(true);
  SetInitValues();
}

void ScriptedAnimation::MakeFrame(AnimationFrame::Mode mode) {
  if (!m_settings) m_settings = std::make_shared<AnimationSettings>();
  auto frame = std::make_unique<AnimationFrame>(mode);
  frame->speed = m_settings->speed();
  frame->speedModifier = m_speedModifier;
  frame->timeout = m_settings->timeout();
  frame->repeat = m_settings->repeat();
  frame->bounce = m_settings->bounce();
  frame->inverted = m_settings->invert();
  // Destroys the old frame, so a pointer taken earlier from progress() dangles after this.
  m_progress = std::move(frame);
}

void ScriptedAnimation::Preheat() {
  if (!m_progress) m_progress = std::make_unique<AnimationFrame>(m_mode);
  m_progress->inverted = m_settings->invert();
  m_progress->bounce = m_settings->bounce();
  SetStartValues();
  Animate(0, true);
}

void ScriptedAnimation::Animate(float deltaTime, bool force) {
  (void)force;
  const float d = ApplyTimeoutFilter(deltaTime);
  m_progress->Advance(d);
  // Comes before CheckProgress so that the values at the limit are written before the end hooks
  // run or the progress is reset. During a delay d is 0 and the kind still writes its pose.
  PlayCurrentFrame(d);
  CheckProgress();
}

void ScriptedAnimation::Stop() {
  m_state = PlaybackState::STOPPED;
  SetEndValues();
}

void ScriptedAnimation::ForceFinish() {
  // Nothing ends inside this call; any end hooks run from CheckProgress on a later Animate.
  m_progress->SetCompleted(1);
  m_progress->repeat = 0;
}

float ScriptedAnimation::ApplyTimeoutFilter(float deltaTime) {
  if (!(m_settings->timeout() > 0)) return deltaTime;
  const float left = m_progress->timeout;
  if (left > deltaTime) {
    m_progress->timeout = left - deltaTime;
    return 0;
  }
  // Time beyond the delay is passed on: 0.05 left and a step of 0.2 give 0.15.
  m_progress->timeout = 0;
  return deltaTime - left;
}

void ScriptedAnimation::CheckProgress() {
  AnimationFrame& frame = *m_progress;
  const float c = frame.completed();
  const float L = frame.limit;
  const bool bouncing = frame.bouncingBack();
  const bool ended = (!bouncing && c >= L) || (bouncing && c <= 0) || (c >= L && c <= 0);
  if (!ended) {
    if (m_debugActive) engine::Engine::Current().log().Log(frame.Print());
    return;
  }
  // An endless playback gets its count back at each cycle end, so ForceFinish ends only the
  // current cycle.
  if (m_settings->repeat() <= 0) {
    frame.limit = 1;
    frame.repeat = 1;
  } else {
    // Repeat 2.5 arrives here with 1.5, then 0.5, then 0: another full cycle, a last one with
    // limit 0.5, then the end.
    const float r = frame.repeat;
    if (r >= L) {
      frame.repeat = r - L;
    } else if (r > 0) {
      frame.limit = r;
      frame.repeat = 0;
    } else {
      if (stay_active) {
        m_state = PlaybackState::FINISHED;
        SetEndValues();
      } else {
        // Stop calls SetEndValues again, so an override has to bear two calls in a row.
        SetEndValues();
        Stop();
      }
      return;
    }
  }
  frame.ResetProgress();
  // The hook sees the progress already reset. If it takes the state out of PLAYING,
  // SetCycleTimeout adds no delay and skips SetCycleValues.
  SetCycleEndValues();
  SetCycleTimeout();
}

void ScriptedAnimation::SetCycleTimeout() {
  if (m_state != PlaybackState::PLAYING) return;
  const float timeout = m_settings->timeout();
  if (timeout > 0)
    m_progress->timeout = m_settings->random_timeout() ? engine::Engine::Current().random().Range(0.0f, timeout) : timeout;
  SetCycleValues();
}

int ScriptedAnimation::completedPercentage() const {
  const AnimationFrame& frame = *m_progress;
  double percent = 0;
  if (m_settings->endless()) {
    // Endless: the current cycle only.
    percent = frame.cycleCompleted() * 100.0;
  } else {
    // The share of all cycles done: the full cycles before this one plus this one's part. With a
    // fractional count the last cycle is short (its limit is the fraction), so it is measured in
    // progress units rather than in whole cycles and the end of the last cycle is 100.
    const double R = m_settings->repeat();
    const double L = frame.limit;
    const double c = frame.completed();
    double doneInCycle = c;
    // Each direction counts for half the cycle: with limit 1, progress 0.6 is 0.3 on the way out
    // and 0.7 on the way back.
    if (frame.bounce) doneInCycle = frame.bouncingBack() ? L - c * 0.5 : c * 0.5;
    // Repeat 2.5 halfway through its second cycle, without bounce: 2.5 - 0.5 - 1 + 0.5 = 1.5
    // cycles done, which is 60 percent.
    const double done = (R - frame.repeat - L) + doneInCycle;
    percent = std::clamp(done / R * 100.0, 0.0, 100.0);
  }
  return static_cast<int>(std::nearbyint(percent));  // halves to even
}

void ScriptedAnimation::SetMode(AnimationFrame::Mode mode) {
  m_mode = mode;
  if (m_progress) m_progress->SetMode(mode);
}

void ScriptedAnimation::SetFollowValue(float value) {
  if (m_progress->mode() == AnimationFrame::Mode::FOLLOW) {
    m_progress->AnimateTo(value);
    return;
  }
  engine::Engine::Current().log().Warning(std::string("ScriptedAnimation.SetFollowValue: unable to set follow value for animation in <") +
                                          AnimationFrame::ModeName(m_progress->mode()) + "> mode.");
}

}  // namespace Kestrova::ScriptedAnimations
