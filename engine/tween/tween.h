#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/handle.h"
#include "engine/math/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

class Component;
class Object;

// One running tween (made by the tween module): after its delay it captures its start values, then
// drives its target from the start to the end value over its time, eased; in the frame it reaches the
// end it applies the end value and runs its completion. A tween tied to an object stops silently when
// the object goes away. A sequence runs its steps one after another.
class Tween {
 public:
  int id() const { return id_; }
  float time() const { return duration_; }
  bool finished() const { return finished_; }

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetIgnoreTimeScale(bool ignore = true);
  Tween& OnComplete(std::function<void()> callback);
  // Called on every step with the eased progress.
  Tween& OnUpdate(std::function<void(float)> callback);
  bool ignoreTimeScale() const { return ignoreTimeScale_; }

  // Sequences: appends a tween (taken off the running list) or a pause or a call.
  Tween& Append(Tween& step);
  Tween& AppendInterval(float seconds);
  Tween& AppendCallback(std::function<void()> callback);

  // Internal: used by the tween module.
  Tween(int id, float duration, Handle<Object> owner, bool owned);
  std::function<void()> begin;
  std::function<void(float eased)> apply;
  // A tween driving a component also stops when that component goes away.
  void TieTo(Handle<Component> component) {
    component_ = std::move(component);
    tiedToComponent_ = true;
  }
  bool ownerGone() const { return owned_ && (!owner_ || (tiedToComponent_ && !component_)); }
  const Object* owner() const { return owner_.get(); }
  // Moves on by `seconds`; returns the time left over once finished (negative while running).
  double Advance(double seconds);
  long long createdFrame = -1;
  bool inSequence = false;

 private:
  int id_;
  float duration_;
  float delay_ = 0;
  Ease ease_ = Ease::Linear;
  AnimationCurve curve_;
  bool ignoreTimeScale_ = false;
  std::function<void()> onComplete_;
  std::function<void(float)> onUpdate_;
  Handle<Object> owner_;
  Handle<Component> component_;
  bool tiedToComponent_ = false;
  bool owned_;
  bool begun_ = false;
  bool finished_ = false;
  double delayLeft_ = 0;
  double elapsed_ = 0;
  std::vector<std::shared_ptr<Tween>> steps_;
  std::size_t step_ = 0;
  bool sequence_ = false;
  friend class TweenModule;
};

}  // namespace engine
