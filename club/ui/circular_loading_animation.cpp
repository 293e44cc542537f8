/*
 * Loops a loading animation through tween callbacks: MoveOut ends in Rotate, Rotate in MoveIn, and
 * MoveIn in MoveOut again. StartAnimation must be called to begin, since enabling alone starts
 * nothing here. Dot positions are handled in the holder's space, so turning the holder carries the
 * whole circle round.
 */
#include "club/ui/circular_loading_animation.h"

#include <cmath>
#include <numbers>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(CircularLoadingAnimation);

namespace {

engine::Vector2 LocalXY(const engine::Object& dot) {
  const engine::Vector3& p = dot.transform().localPosition();
  return engine::Vector2(p.x, p.y);
}

// Moves a dot in its parent's space; a UI dot moves through its rectangle, so a later layout pass
// keeps it where it was put.
void SetLocalXY(engine::Object& dot, const engine::Vector2& p) {
  if (engine::RectTransform* rect = dot.GetComponent<engine::RectTransform>()) {
    // Adds the difference rather than the position itself, because anchored and local coordinates
    // may have different origins. A dot at local x 10 and anchored x 60, sent to local x 30, gets
    // anchored x 80.
    rect->SetAnchoredPosition(rect->anchoredPosition() + (p - LocalXY(dot)));
    return;
  }
  // Depth is kept; only x and y move.
  const engine::Vector3& current = dot.transform().localPosition();
  dot.transform().SetLocalPosition(engine::Vector3(p.x, p.y, current.z));
}

// Borrows the anchored tween but gives it local-position accessors, so dots with and without a
// rectangle move alike. The accessors hold a handle because a dot may vanish during the tween.
engine::Tween& MoveDot(engine::Object& dot, const engine::Vector2& to, float time) {
  engine::Handle<engine::Object> target = dot.handle();
  return engine::TweenModule::MoveAnchored(
      dot, [target] { return target ? LocalXY(*target) : engine::Vector2(); },
      [target](engine::Vector2 p) {
        if (target) SetLocalXY(*target, p);
      },
      to, time);
}

}  // namespace

void CircularLoadingAnimation::Describe(engine::ComponentBuilder<CircularLoadingAnimation>& d) {
  d.Field("holder", &CircularLoadingAnimation::holder)
      .Field("radius", &CircularLoadingAnimation::radius)
      .Field("initialAngleOffset", &CircularLoadingAnimation::initialAngleOffset)
      .Field("moveInOutTime", &CircularLoadingAnimation::moveInOutTime)
      .Field("rotateByDegrees", &CircularLoadingAnimation::rotateByDegrees)
      .Field("rotateTime", &CircularLoadingAnimation::rotateTime)
      .Field("delay", &CircularLoadingAnimation::delay)
      .Method("StartAnimation", &CircularLoadingAnimation::StartAnimation);
}

void CircularLoadingAnimation::StartAnimation() {
  engine::RectTransform* centre = holder.get();
  if (!centre) return;
  // The list is filled once; a restart does not add the dots twice, and children added later are
  // not picked up.
  if (!childrenTaken_) {
    for (const auto& child : centre->object().children()) children.push_back(child->handle());
    childrenTaken_ = true;
  }
  // Without this a restart would run beside the cycle already in progress.
  CancelAll();
  MoveOut();
}

void CircularLoadingAnimation::CancelAll() {
  if (engine::RectTransform* centre = holder.get()) engine::TweenModule::Cancel(centre->object());
  for (const auto& dot : children)
    if (engine::Object* d = dot.get()) engine::TweenModule::Cancel(*d);
}

void CircularLoadingAnimation::MoveOut() {
  const int n = static_cast<int>(children.size());
  engine::Tween* last = nullptr;
  for (int i = 0; i < n; ++i) {
    engine::Object* dot = children[static_cast<std::size_t>(i)].get();
    if (!dot) continue;
    SetLocalXY(*dot, engine::Vector2(0, 0));
    // Four dots with offset 0 stand at 0, 90, 180 and 270 degrees; at radius 50 the second goes to
    // (0, 50). Missing dots still keep their slot in the circle.
    const float degrees = initialAngleOffset + static_cast<float>(i) * 360.0f / static_cast<float>(n);
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    // All these tweens share one delay and duration, so the last one's end stands for the whole
    // group.
    last = &MoveDot(*dot, engine::Vector2(radius * std::cos(a), radius * std::sin(a)), moveInOutTime)
                .SetDelay(delay)
                .SetEase(engine::Ease::InOutSine);
  }
  if (last)
    last->OnComplete([this, self = HandleAs<CircularLoadingAnimation>()] {
      if (self) Rotate();
    });
}

void CircularLoadingAnimation::Rotate() {
  engine::RectTransform* centre = holder.get();
  if (!centre) return;
  // Adds to the current angle, so each turn goes on from where the holder stands.
  const float to = centre->transform().localEulerAngles().z + rotateByDegrees;
  engine::TweenModule::RotateZ(centre->object(), to, rotateTime)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([this, self = HandleAs<CircularLoadingAnimation>()] {
        if (self) MoveIn();
      });
}

void CircularLoadingAnimation::MoveIn() {
  engine::Tween* last = nullptr;
  for (const auto& child : children)
    if (engine::Object* dot = child.get())
      last = &MoveDot(*dot, engine::Vector2(0, 0), moveInOutTime).SetEase(engine::Ease::InOutSine);
  // With no live dots there is no tween to wait for, and the cycle stops.
  if (last)
    last->OnComplete([this, self = HandleAs<CircularLoadingAnimation>()] {
      if (self) MoveOut();
    });
}

void CircularLoadingAnimation::OnDisabled() {
  // Cancelled first, or a running tween could move the dots away from the centre again.
  CancelAll();
  for (const auto& dot : children)
    if (engine::Object* d = dot.get()) SetLocalXY(*d, engine::Vector2(0, 0));
}

}  // namespace Kestrova::Subscription::UI
