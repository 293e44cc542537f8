#include "animation/custom_slide.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/transform.h"

void CustomSlide::OnCreate() {
  if (auto* play = object().GetComponent<Vantor::PlayObj>()) playObj = play->HandleAs<Vantor::PlayObj>();
  if (animationType == Event::START) {
    // The play object raises START on its first frame; that event is the start made here, not a
    // second one that would move the object by the anchor twice.
    m_startPending = playObj && !playObj->logicalTransformTaken();
    SetUp();
    isCustomAnimPlaying = true;
  }
}

void CustomSlide::TriggerAnimation(Event key) {
  if (key != animationType) return;
  isCustomAnimPlaying = true;
  if (m_startPending) {
    m_startPending = false;
    return;
  }
  SetUp();
}

void CustomSlide::SetUp() {
  SetUpMask();
  const engine::Vector3 offset(anchor.x, anchor.y, 0);
  Vantor::PlayObj* play = playObj.get();
  if (play && play->logicalTransformTaken()) {
    play->SetPosition(play->position() + offset);
  } else {
    // Before its first frame a play object takes its logical position from the scene object.
    transform().SetPosition(transform().position() + offset);
  }
  const engine::Vector3 p = CurrentPosition();
  targetPosition = engine::Vector2(p.x + direction.x, p.y + direction.y);
}

engine::Vector3 CustomSlide::CurrentPosition() const {
  const Vantor::PlayObj* play = playObj.get();
  return play && play->logicalTransformTaken() ? play->position() : transform().position();
}

void CustomSlide::MoveTo(const engine::Vector3& position) {
  Vantor::PlayObj* play = playObj.get();
  if (play && play->logicalTransformTaken()) {
    play->SetPosition(position);
  } else {
    transform().SetPosition(position);
  }
}

void CustomSlide::OnFrame() {
  if (!isCustomAnimPlaying) return;
  const engine::Vector3 current = CurrentPosition();
  const engine::Vector2 at(current.x, current.y);
  if (engine::Vector2::Distance(at, targetPosition) <= 0.01f) {
    isCustomAnimPlaying = false;
    m_startPending = false;
    return;
  }
  // A slide without speed would never arrive: it jumps to its target.
  const engine::Vector2 next = speed > 0 ? engine::Vector2::MoveTowards(at, targetPosition, engine::GetTime().deltaTime * speed)
                                         : targetPosition;
  MoveTo(engine::Vector3(next.x, next.y, current.z));
  if (speed <= 0) {
    isCustomAnimPlaying = false;
    m_startPending = false;
  }
}
