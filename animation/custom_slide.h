#pragma once

#include "animation/custom_animation.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "framework/play_obj.h"

// What the two masked slides share: the object is moved away by `anchor` at the set-up and slides by
// `direction` at `speed` until it is within 0.01 world units of its target. A speed of zero or less
// arrives at once. A play object moves through its logical position, any other object directly.
class CustomSlide : public CustomAnimation {
  ENGINE_CLASS(CustomSlide, CustomAnimation)

 public:
  // The object's own play object, if any (found at creation).
  engine::Handle<Vantor::PlayObj> playObj;
  // Where the slide ends.
  engine::Vector2 targetPosition{0, 0};

  // With its key: sets the slide up again and starts it.
  void TriggerAnimation(Event key) override;

 protected:
  void OnCreate() override;
  void OnFrame() override;
  // The masking part of the set-up.
  virtual void SetUpMask() = 0;

  // The position the slide moves: the play object's logical one, else the object's world position.
  engine::Vector3 CurrentPosition() const;
  void MoveTo(const engine::Vector3& position);

 private:
  void SetUp();

  // Set up at creation for START before the play object's first frame, whose START it absorbs.
  bool m_startPending = false;
};
