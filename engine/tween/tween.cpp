/*
 * Runs one tween, or a sequence of them, by elapsed seconds. Advance uses up the delay, calls
 * begin once, then eases its own progress or runs its steps in order. It returns the unused time,
 * so the next step starts without a gap.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/tween/tween_module.h"

namespace engine {

Tween::Tween(int id, float duration, Handle<Object> owner, bool owned)
    : id_(id), duration_(std::max(duration, 0.0f)), owner_(std::move(owner)), owned_(owned) {}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(seconds, 0.0f);
  if (!begun_) delayLeft_ = delay_;
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
  ease_ = Ease::Curve;
  curve_ = curve;
  return *this;
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  ignoreTimeScale_ = ignore;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void(float)> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

Tween& Tween::Append(Tween& step) {
  sequence_ = true;
  // A step that is not on the module's list comes back null and is left out.
  if (auto taken = TweenModule::Take(step)) {
    taken->inSequence = true;
    steps_.push_back(std::move(taken));
  }
  return *this;
}

Tween& Tween::AppendInterval(float seconds) {
  sequence_ = true;
  steps_.push_back(std::make_shared<Tween>(0, seconds, Handle<Object>(), false));
  return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
  sequence_ = true;
  auto step = std::make_shared<Tween>(0, 0, Handle<Object>(), false);
  step->onComplete_ = std::move(callback);
  steps_.push_back(std::move(step));
  return *this;
}

double Tween::Advance(double seconds) {
  if (finished_) return seconds;
  if (!begun_) {
    delayLeft_ -= seconds;
    if (delayLeft_ > 1e-9) return -1;
    // Overshoot counts: 0.1 s of delay left and a 0.25 s frame give the tween 0.15 s.
    seconds = std::max(-delayLeft_, 0.0);
    begun_ = true;
    if (begin) begin();
  }
  // A sequence ignores its own duration, ease, apply and update callback.
  if (sequence_) {
    while (step_ < steps_.size()) {
      Tween& current = *steps_[step_];
      if (current.ownerGone()) {
        ++step_;
        continue;
      }
      // Several steps can end in one call: steps of 0.1 s and 0.5 s given 0.25 s finish the first
      // and put 0.15 s into the second.
      const double left = current.Advance(seconds);
      if (left < 0) return -1;
      seconds = left;
      ++step_;
    }
    finished_ = true;
    if (onComplete_) onComplete_();
    return seconds;
  }
  elapsed_ += seconds;
  // The tolerance absorbs rounding in the summed frame times, and the last step then eases exactly
  // 1.
  const bool done = elapsed_ + 1e-6 >= duration_;
  const float t = duration_ > 0 ? static_cast<float>(std::min(elapsed_ / duration_, 1.0)) : 1.0f;
  const float eased = EaseValue(ease_, done ? 1.0f : t, ease_ == Ease::Curve ? &curve_ : nullptr);
  if (apply) apply(eased);
  if (onUpdate_) onUpdate_(eased);
  if (!done) return -1;
  // Set before the callback, which thus sees the tween as finished.
  finished_ = true;
  if (onComplete_) onComplete_();
  return std::max(elapsed_ - duration_, 0.0);
}

}  // namespace engine
