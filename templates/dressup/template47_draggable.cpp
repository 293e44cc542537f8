/*
 * Handles one draggable or tappable picture from its appearance to its end. Template47 calls
 * PlayStartEvent and AssignStartingTransform on a new copy, which starts a timed wait that ends
 * the copy if nobody takes it. Beginning a drag or tapping stops that wait; a drag is then judged
 * on release against the spot found by FindMyTarget. The finished flag is shared by the drag and
 * tap handlers, so a copy pays at most once.
 */
#include "templates/dressup/template47_draggable.h"

#include <cmath>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/math/quaternion.h"
#include "engine/transform.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "templates/dressup/pointer_world.h"
#include "templates/dressup/template47.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template47Draggable);

void Template47Draggable::Describe(engine::ComponentBuilder<Template47Draggable>& d) {
  d.Field("coinsValue", &Template47Draggable::coinsValue)
      .Field("expValue", &Template47Draggable::expValue)
      .Field("correctSound", &Template47Draggable::correctSound)
      .Field("wrongSound", &Template47Draggable::wrongSound)
      .Field("draggable", &Template47Draggable::draggable);
}

void Template47Draggable::OnCreate() {
  // A copy carries its model's collider already.
  auto* collider = GetComponent<engine::PolygonCollider2D>();
  // Added only when missing, since a second collider would stay on after End, which switches off
  // just the one kept here.
  if (!collider) collider = object().AddComponent<engine::PolygonCollider2D>();
  polygonCollider2D = collider->HandleAs<engine::PolygonCollider2D>();
  if (auto* sprite = GetComponent<engine::SpriteRenderer>())
    spriteRenderer = sprite->HandleAs<engine::SpriteRenderer>();
  if (auto* game = engine::Engine::Current().FindComponentOfType<Template47>())
    template47 = game->HandleAs<Template47>();
  if (auto* obj = GetComponent<PlayObj>()) playObj = obj->HandleAs<PlayObj>();
  FindMyTarget();
}

void Template47Draggable::FindMyTarget() {
  myTarget = {};
  const engine::SpriteRenderer* mine = spriteRenderer.get();
  // Without a picture there is nothing to compare, so myTarget stays empty and a release counts as
  // wrong.
  if (!mine || !mine->sprite) return;
  for (auto* spot : engine::Engine::Current().FindComponentsOfType<Target>()) {
    const auto* theirs = spot->GetComponent<engine::SpriteRenderer>();
    if (theirs && theirs->sprite == mine->sprite) myTarget = spot->HandleAs<Target>();
  }
}

void Template47Draggable::PlayStartEvent(float disappearTime) {
  if (PlayObj* obj = playObj.get()) {
    obj->TriggerEvent(PlayObj::Event::START);
    obj->isCloned = true;
  }
  // The handle is kept so that OnBeginDrag and OnColliderPressed can stop the wait.
  dissapear = StartRoutine(WaitingForPickUp(disappearTime));
}

void Template47Draggable::AssignStartingTransform(const Template47Draggable& model) {
  const engine::Transform& from = model.transform();
  transform().SetPosition(from.position());
  transform().SetRotation(from.rotation());
  transform().SetLocalScale(from.localScale());
  // The logical transform has to match as well, because dragging and the release test read the
  // position from the PlayObj.
  if (PlayObj* obj = playObj.get()) {
    obj->SetPosition(from.position());
    obj->SetRotation2D(from.eulerAngles().z);
    obj->SetScale(from.localScale());
  }
}

engine::Routine Template47Draggable::WaitingForPickUp(float seconds) {
  co_await engine::WaitSeconds{seconds};
  End();
}

void Template47Draggable::End() {
  if (PlayObj* obj = playObj.get()) obj->TriggerEvent(PlayObj::Event::END);
  if (auto* collider = polygonCollider2D.get()) collider->SetEnabled(false);
}

void Template47Draggable::OnBeginDrag(engine::PointerEventData&) {
  if (finished) return;
  PlayObj* obj = playObj.get();
  if (!obj) return;
  // Keeps the grabbed point under the finger: a copy at (3, 3) pressed at (2, 1) gets the offset
  // (1, 2), and moving the pointer to (5, 5) puts it at (6, 7) instead of jumping its centre
  // there.
  offset = obj->position() - PointerWorld();
  obj->TriggerEvent(PlayObj::Event::CLICK);
  // The wait is stopped for good; from here on the release ends the copy, however long the drag
  // lasts.
  dissapear.Stop();
  if (auto* sprite = spriteRenderer.get()) sprite->sortingOrder = 1;
}

void Template47Draggable::OnDrag(engine::PointerEventData&) {
  PlayObj* obj = playObj.get();
  if (!draggable || finished || !obj) return;
  const engine::Vector3 pointer = PointerWorld();
  obj->SetPosition(engine::Vector3(pointer.x + offset.x, pointer.y + offset.y, obj->position().z));
}

void Template47Draggable::OnEndDrag(engine::PointerEventData&) {
  // Comes before the finished check, so the raised order of OnBeginDrag is also undone for a copy
  // that has already ended.
  if (auto* sprite = spriteRenderer.get()) sprite->sortingOrder = 0;
  // A tapped copy has ended already; its press paid.
  if (finished) return;
  DraggableReleased();
}

void Template47Draggable::DraggableReleased() {
  finished = true;
  const Target* spot = myTarget.get();
  const PlayObj* obj = playObj.get();
  const engine::Vector3 at = obj ? obj->position() : transform().position();
  bool correct = false;
  if (spot) {
    const engine::Vector3 goal = spot->transform().position();
    // Only x and y count, so a difference in depth does not matter. An offset of (0.3, 0.4) is 0.5
    // away and correct; a distance of exactly 1 is wrong.
    correct = std::hypot(at.x - goal.x, at.y - goal.y) < TARGET_DISTANCE;
  }
  if (correct)
    ReleasedCorrect();
  else
    ReleasedWrong();
  End();
  // Right or wrong, a release brings the next copy at once and restarts the spawn clock; a tapped
  // copy does not do this.
  if (Template47* game = template47.get()) game->SpawnDraggable();
}

// Shared by the drag and the tap. A value of 0 skips its system altogether.
void Template47Draggable::ReleasedCorrect() {
  const engine::Vector3 at = transform().position();
  if (coinsValue != 0)
    if (auto* coins = CoinSystem::instance.get()) coins->AddCoins(coinsValue, at);
  if (expValue != 0)
    if (auto* levels = LevelUpSystem::instance.get()) levels->AddExp(expValue, at);
  if (PlayObj* obj = playObj.get()) {
    obj->TriggerEvent(PlayObj::Event::CORRECT);
    obj->PlaySound(correctSound, false, false);
  }
}

void Template47Draggable::ReleasedWrong() {
  if (PlayObj* obj = playObj.get()) {
    obj->PlaySound(wrongSound, false, false);
    obj->TriggerEvent(PlayObj::Event::WRONG);
  }
}

void Template47Draggable::OnColliderPressed() {
  if (draggable || finished) return;
  // A tap collects the copy once; it then ends as a released copy does.
  finished = true;
  dissapear.Stop();
  ReleasedCorrect();
  End();
}

}  // namespace Vantor
