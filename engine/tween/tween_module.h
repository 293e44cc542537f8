#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/engine_module.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace engine {

class Engine;
class Object;
class SpriteRenderer;

// The running tweens. Made through the static calls below (on the current engine); each returns the
// new tween to configure at once (delay, ease, callbacks) before the next frame. Tweens advance in
// the frame step after the frame's logic, in the order they were made, in scaled frame time (or
// unscaled when they ignore the time scale); a tween made inside a frame starts counting in the
// next one. Values without a transform target are driven through setter callbacks.
class TweenModule : public EngineModule {
 public:
  explicit TweenModule(Engine& engine) : engine_(engine) {}
  int order() const override { return 150; }
  void OnFrameUpdate() override;

  static Tween& Move(Object& object, const Vector3& to, float time);
  static Tween& MoveLocal(Object& object, const Vector3& to, float time);
  // An anchored (layout) position read and written through callbacks.
  static Tween& MoveAnchored(Object& object, std::function<Vector2()> get, std::function<void(Vector2)> set,
                             const Vector2& to, float time);
  static Tween& Scale(Object& object, const Vector3& to, float time);
  // Turns about z to `degrees` (local angle), the short or long way as the numbers say.
  static Tween& RotateZ(Object& object, float degrees, float time);
  // Any alpha or colour read and written through callbacks, tied to `object`.
  static Tween& Alpha(Object& object, std::function<float()> get, std::function<void(float)> set, float to, float time);
  static Tween& Colour(Object& object, std::function<Color()> get, std::function<void(Color)> set, const Color& to,
                       float time);
  // A sprite renderer's colour, tied to its object: Alpha changes only the alpha (the other channels
  // stay as they are at each step), Colour all four channels. A removed renderer stops the tween silently.
  static Tween& Alpha(SpriteRenderer& renderer, float to, float time);
  static Tween& Colour(SpriteRenderer& renderer, const Color& to, float time);
  static Tween& Size(Object& object, std::function<Vector2()> get, std::function<void(Vector2)> set,
                     const Vector2& to, float time);
  // A value from `from` to `to`, handed to `onValue` on every step; `owner` (may be null) ties it to an object.
  static Tween& Value(Object* owner, float from, float to, float time, std::function<void(float)> onValue);
  // Calls `callback` after `delay` seconds.
  static Tween& DelayedCall(Object* owner, float delay, std::function<void()> callback);
  // An empty sequence to Append steps to.
  static Tween& Sequence(Object* owner = nullptr);

  // Stops tweens without completing them. Cancel(object) stops every tween tied to it.
  static void Cancel(int id);
  static void Cancel(const Object& object);
  static void CancelAll();
  static bool IsTweening(int id);
  static bool IsTweening(const Object& object);
  static int runningCount();

  // Takes a running tween off the list (it is to be run by a sequence).
  static std::shared_ptr<Tween> Take(Tween& tween);

 private:
  static TweenModule& Get();
  Tween& Add(Object* owner, float time);

  Engine& engine_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  int lastId_ = 0;
};

}  // namespace engine
