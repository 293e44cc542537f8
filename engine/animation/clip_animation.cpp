/*
 * Plays one named clip at a time and sends its events to the component's object. Play looks the
 * clip up, restarts the clock and raises plays_; AdvanceAnimation then moves the time on each
 * frame and uses that counter to notice a Play made by an event handler. An empty playing_ means
 * that nothing plays.
 */
#include "engine/animation/clip_animation.h"

#include "engine/animation/animation_module.h"
#include "engine/animation/timeline_crossing.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ClipAnimation);

bool ClipAnimation::Play() { return clip ? Play(clip->name) : false; }

bool ClipAnimation::Play(const std::string& clipName) {
  auto found = GetClip(clipName);
  if (!found) {
    Engine::Current().log().Warning("ClipAnimation on '" + name() + "': no clip '" + clipName + "'");
    return false;
  }
  playing_ = found;
  time_ = 0;
  fresh_ = true;
  startFrame_ = AnimationModule::CurrentFrame();
  ++plays_;
  return true;
}

void ClipAnimation::Stop() { playing_.reset(); }

void ClipAnimation::AddClip(const std::shared_ptr<AnimationClip>& added, const std::string& clipName) {
  if (!added) return;
  // The copy can take the new name without renaming the caller's clip, but later changes to the
  // original do not reach it.
  auto copy = std::make_shared<AnimationClip>(*added);
  copy->name = clipName;
  clips.push_back(std::move(copy));
}

std::shared_ptr<AnimationClip> ClipAnimation::GetClip(const std::string& clipName) const {
  // The default clip wins over an entry of `clips` with the same name.
  if (clip && clip->name == clipName) return clip;
  for (const auto& c : clips)
    if (c && c->name == clipName) return c;
  return nullptr;
}

void ClipAnimation::AdvanceAnimation(float deltaTime, long long frame) {
  if (!playing_ || startFrame_ == frame) return;
  // Holds the clip while its events run, since a handler may call Stop or Play and release
  // playing_.
  auto current = playing_;
  // Starting below zero makes an event at time 0 due on the first move.
  const double from = fresh_ ? -1 : time_;
  double to = time_ + static_cast<double>(deltaTime) * speed;
  // The tolerance absorbs rounding in the summed steps: with length 1, reaching 0.9999995 already
  // ends the clip, and the time is then set to exactly 1.
  const bool ends = !current->loop && to + 1e-6 >= current->length;
  if (ends) to = current->length;
  const unsigned long long play = plays_;
  ForEachCrossedMark(
      static_cast<int>(current->events.size()), [&](int i) { return static_cast<double>(current->events[i].time); },
      from, to, current->length, current->loop, [&](int i) {
        const AnimationEvent& e = current->events[i];
        if (!object().SendMessage(e.functionName, e.argument()))
          Engine::Current().log().Warning("ClipAnimation on '" + name() + "': event '" + e.functionName +
                                          "' has no receiver");
        return plays_ == play;
      });
  if (plays_ != play) return;
  fresh_ = false;
  time_ = to;
  if (ends) playing_.reset();
}

void ClipAnimation::OnEnabled() {
  Engine::Current().GetModule<AnimationModule>().Add(*this);
  // Disabling leaves playing_ alone, so a clip interrupted that way goes on from its old time.
  if (playAutomatically && clip && !playing_) Play();
}

void ClipAnimation::OnDisabled() {
  if (auto* m = Engine::Current().FindModule<AnimationModule>()) m->Drop(*this);
}

}  // namespace engine
