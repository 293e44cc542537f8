/*
 * Creates tweens and moves the running ones on once per frame. The property factories add a tween,
 * then give it a begin that reads the start value once the delay is over and an apply that writes
 * a blend of start and end; both closures share the start value through a shared pointer.
 * OnFrameUpdate advances the list and then removes finished tweens and those whose owner is gone.
 * Cancelling only sets the finished flag, so removal waits for that sweep.
 */
#include "engine/tween/tween_module.h"

#include <algorithm>
#include <memory>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
}  // namespace

TweenModule& TweenModule::Get() { return Engine::Current().GetModule<TweenModule>(); }

Tween& TweenModule::Add(Object* owner, float time) {
  // Ids start at 1; the pauses and calls inside sequences carry 0, so 0 matches no listed tween.
  // Without an owner the tween is not owned, and ownerGone() stays false for it.
  auto tween = std::make_shared<Tween>(++lastId_, time, owner ? owner->handle() : Handle<Object>(), owner != nullptr);
  // Inside a step the current frame number makes OnFrameUpdate skip the tween until the next
  // frame. Outside one, -1 lets the next update advance it.
  tween->createdFrame = engine_.inStep() ? engine_.time().frameCount : -1;
  tweens_.push_back(tween);
  return *tween;
}

Tween& TweenModule::Move(Object& object, const Vector3& to, float time) {
  Tween& t = Get().Add(&object, time);
  auto from = std::make_shared<Vector3>();
  Handle<Object> target = object.handle();
  // Can use the handle unchecked, because a tween whose owner is gone is dropped before Advance is
  // called.
  t.begin = [from, target] { *from = target->transform().position(); };
  t.apply = [from, target, to](float e) {
    // Writes a world position at each step, so the object keeps to its world line even if its
    // parent moves. From x = 0 to 10, e = 0.25 gives 2.5.
    if (target) target->transform().SetPosition(Lerp(*from, to, e));
  };
  return t;
}

Tween& TweenModule::MoveLocal(Object& object, const Vector3& to, float time) {
  Tween& t = Get().Add(&object, time);
  auto from = std::make_shared<Vector3>();
  Handle<Object> target = object.handle();
  t.begin = [from, target] { *from = target->transform().localPosition(); };
  t.apply = [from, target, to](float e) {
    // Blends in the parent's space, so the object is carried along when the parent moves.
    if (target) target->transform().SetLocalPosition(Lerp(*from, to, e));
  };
  return t;
}

Tween& TweenModule::MoveAnchored(Object& object, std::function<Vector2()> get, std::function<void(Vector2)> set,
                                 const Vector2& to, float time) {
  // An anchored position is just another Vector2 behind callbacks, so Size does the work.
  return Size(object, std::move(get), std::move(set), to, time);
}

Tween& TweenModule::Scale(Object& object, const Vector3& to, float time) {
  Tween& t = Get().Add(&object, time);
  auto from = std::make_shared<Vector3>();
  Handle<Object> target = object.handle();
  t.begin = [from, target] { *from = target->transform().localScale(); };
  t.apply = [from, target, to](float e) {
    if (target) target->transform().SetLocalScale(Lerp(*from, to, e));
  };
  return t;
}

Tween& TweenModule::RotateZ(Object& object, float degrees, float time) {
  Tween& t = Get().Add(&object, time);
  auto from = std::make_shared<Vector3>();
  Handle<Object> target = object.handle();
  t.begin = [from, target] { *from = target->transform().localEulerAngles(); };
  t.apply = [from, target, degrees](float e) {
    // Blends z only and puts x and y back to their start angles at each step. A start of 350 with
    // a goal of 10 turns back through 340 degrees, not on by 20.
    if (target) target->transform().SetLocalEulerAngles(Vector3(from->x, from->y, from->z + (degrees - from->z) * e));
  };
  return t;
}

Tween& TweenModule::Alpha(Object& object, std::function<float()> get, std::function<void(float)> set, float to,
                          float time) {
  Tween& t = Get().Add(&object, time);
  auto from = std::make_shared<float>(0.0f);
  // Without a getter the blend starts at 0.
  t.begin = [from, get] { *from = get ? get() : 0.0f; };
  t.apply = [from, set, to](float e) {
    if (set) set(*from + (to - *from) * e);
  };
  return t;
}

Tween& TweenModule::Colour(Object& object, std::function<Color()> get, std::function<void(Color)> set, const Color& to,
                           float time) {
  Tween& t = Get().Add(&object, time);
  auto from = std::make_shared<Color>();
  t.begin = [from, get] { *from = get ? get() : Color(); };
  t.apply = [from, set, to](float e) {
    if (set) set(Color::LerpUnclamped(*from, to, e));
  };
  return t;
}

Tween& TweenModule::Alpha(SpriteRenderer& renderer, float to, float time) {
  Handle<SpriteRenderer> target = renderer.HandleAs<SpriteRenderer>();
  Tween& t = Get().Add(&renderer.object(), time);
  // The renderer can go while its object stays; without this tie the tween would run on and still
  // call its completion.
  t.TieTo(renderer.handle());
  auto from = std::make_shared<float>(0.0f);
  t.begin = [from, target] {
    if (target) *from = target->color.a;
  };
  t.apply = [from, target, to](float e) {
    if (target) target->color.a = *from + (to - *from) * e;
  };
  return t;
}

Tween& TweenModule::Colour(SpriteRenderer& renderer, const Color& to, float time) {
  Handle<SpriteRenderer> target = renderer.HandleAs<SpriteRenderer>();
  Tween& t = Get().Add(&renderer.object(), time);
  t.TieTo(renderer.handle());
  auto from = std::make_shared<Color>();
  t.begin = [from, target] {
    if (target) *from = target->color;
  };
  t.apply = [from, target, to](float e) {
    if (target) target->color = Color::LerpUnclamped(*from, to, e);
  };
  return t;
}

Tween& TweenModule::Size(Object& object, std::function<Vector2()> get, std::function<void(Vector2)> set,
                         const Vector2& to, float time) {
  Tween& t = Get().Add(&object, time);
  auto from = std::make_shared<Vector2>();
  t.begin = [from, get] { *from = get ? get() : Vector2(); };
  t.apply = [from, set, to](float e) {
    if (set) set(Lerp(*from, to, e));
  };
  return t;
}

Tween& TweenModule::Value(Object* owner, float from, float to, float time, std::function<void(float)> onValue) {
  Tween& t = Get().Add(owner, time);
  // Needs no begin, since the caller gives the start value.
  t.apply = [from, to, onValue](float e) {
    if (onValue) onValue(from + (to - from) * e);
  };
  return t;
}

Tween& TweenModule::DelayedCall(Object* owner, float delay, std::function<void()> callback) {
  Tween& t = Get().Add(owner, 0);
  // With a duration of 0, the first Advance past the delay finishes the tween and makes the call.
  // The callback sits in the completion slot, so another OnComplete on the returned tween replaces
  // it.
  t.SetDelay(delay).OnComplete(std::move(callback));
  return t;
}

Tween& TweenModule::Sequence(Object* owner) {
  // The 0 is not used: a sequence lasts as long as its steps.
  Tween& t = Get().Add(owner, 0);
  t.sequence_ = true;
  return t;
}

std::shared_ptr<Tween> TweenModule::Take(Tween& tween) {
  auto& list = Get().tweens_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &tween) {
      // Keeps the tween alive past the erase, so the caller's reference stays valid while
      // ownership moves to the sequence.
      auto taken = *it;
      list.erase(it);
      return taken;
    }
  }
  return nullptr;
}

void TweenModule::Cancel(int id) {
  // Searches listed tweens only. Steps taken by a sequence are off the list, so cancel the
  // sequence by its own id.
  for (auto& t : Get().tweens_)
    if (t->id() == id) t->finished_ = true;
}

void TweenModule::Cancel(const Object& object) {
  for (auto& t : Get().tweens_)
    if (t->owner() == &object) t->finished_ = true;
}

void TweenModule::CancelAll() {
  for (auto& t : Get().tweens_) t->finished_ = true;
}

bool TweenModule::IsTweening(int id) {
  for (auto& t : Get().tweens_)
    if (t->id() == id && !t->finished() && !t->ownerGone()) return true;
  return false;
}

bool TweenModule::IsTweening(const Object& object) {
  for (auto& t : Get().tweens_)
    if (t->owner() == &object && !t->finished()) return true;
  return false;
}

// A sequence counts as one, however many steps it holds.
int TweenModule::runningCount() {
  int n = 0;
  for (auto& t : Get().tweens_)
    if (!t->finished() && !t->ownerGone()) ++n;
  return n;
}

void TweenModule::OnFrameUpdate() {
  const long long frame = engine_.time().frameCount;
  const double scaled = engine_.time().deltaTime;
  const double unscaled = engine_.time().unscaledDeltaTime;
  // Iterates over a copy, because callbacks may add or take tweens and so change tweens_ during
  // the loop; the copy also keeps each tween alive.
  auto current = tweens_;
  for (auto& t : current) {
    if (t->finished() || t->createdFrame == frame) continue;
    if (t->ownerGone()) {
      t->finished_ = true;
      continue;
    }
    try {
      t->Advance(t->ignoreTimeScale() ? unscaled : scaled);
    } catch (...) {
      // A callback that throws ends its own tween only; the error is reported and the others still
      // advance.
      t->finished_ = true;
      engine_.ReportException("tween", std::current_exception());
    }
  }
  // Sweeps the live list, not the copy, so tweens added by callbacks in this pass are kept.
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->finished() || t->ownerGone(); });
}

}  // namespace engine
