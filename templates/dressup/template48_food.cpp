/*
 * Turns taps and drags on a menu food into copies that can join the dish. Both build the copy
 * through SpawnDishItem: a tap hands it to the listeners of spawnedFoodEvent at once, while a drag
 * moves it with the pointer until Release chooses between bin, client and glide. A glide raises
 * the same event on arrival, unless a dish was served in the meantime. New copies are made only
 * while touchesEnabled is set and no glide is running.
 */
#include "templates/dressup/template48_food.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/math/quaternion.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "framework/audio_player.h"
#include "templates/dressup/pointer_world.h"
#include "templates/dressup/template48.h"
#include "templates/dressup/template48_food_cont.h"
#include "templates/dressup/template48_food_target.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template48Food);

using Event = PlayObj::Event;

void Template48Food::Describe(engine::ComponentBuilder<Template48Food>& d) {
  // DisableCollider stores its argument in touchesEnabled, so calling it with true makes the food
  // usable; until then taps only blink.
  d.Field("foodType", &Template48Food::foodType)
      .Field("foodTarget", &Template48Food::foodTarget)
      .Field("decorateItem", &Template48Food::decorateItem)
      .Field("orderCallSound", &Template48Food::orderCallSound)
      .Field("areaMaxY", &Template48Food::areaMaxY)
      .Field("areaMinY", &Template48Food::areaMinY)
      .Method("DisableCollider", &Template48Food::DisableCollider);
}

namespace {

// Searches afresh on each call, so a routine that resumes after a wait does not rely on a pointer
// from before it. Callers must handle null.
Template48* Cooking() { return engine::Engine::Current().FindComponentOfType<Template48>(); }

}  // namespace

void Template48Food::OnCreate() {
  // An event set earlier is kept, together with the listeners already on it.
  if (!spawnedFoodEvent) spawnedFoodEvent = std::make_shared<SpawnFoodEvent>();
  if (auto* sprite = GetComponent<engine::SpriteRenderer>())
    spriteRenderer = sprite->HandleAs<engine::SpriteRenderer>();
  if (auto* obj = GetComponent<PlayObj>()) playObj = obj->HandleAs<PlayObj>();
  if (auto* controller = GetComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>())
    animationController = controller->HandleAs<Kestrova::ScriptedAnimations::ScriptedAnimationController>();
  audioSource = object().AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
  if (!GetComponent<engine::PolygonCollider2D>()) object().AddComponent<engine::PolygonCollider2D>();
}

// Position and scale come from the food target, rotation from the menu food itself. Without a
// target the new object keeps its default position and scale. The collider and dish container are
// left to SpawnDishItem.
PlayObj* Template48Food::SpawnFood() {
  auto made = engine::Object::Create(object().name() + " food");
  if (const engine::SpriteRenderer* own = spriteRenderer.get()) {
    auto* sprite = made->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = own->sprite;
    sprite->sortingOrder = 3;
  }
  if (const Template48FoodTarget* target = foodTarget.get()) {
    made->transform().SetPosition(target->transform().position());
    made->transform().SetLocalScale(target->transform().localScale());
  }
  made->transform().SetEulerAngles(transform().eulerAngles());
  if (auto* own = animationController.get()) {
    auto* controller = made->AddComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>();
    for (const auto& slot : own->animationsSlots()) {
      if (!slot.animation()) continue;
      controller->SetAnimation(slot.key(), slot.animation()->Copy());
      const auto& settings = slot.animation()->settings();
      if (slot.key() == Event::START && settings && (!settings->keyword().empty() || !settings->preset().empty()))
        engine::Engine::Current().log().Log("anim keyword: " + settings->keyword() +
                                            ", slot.animation.settings.preset: " + settings->preset());
    }
  }
  auto* copy = made->AddComponent<PlayObj>();
  if (const PlayObj* own = playObj.get()) {
    // The image id identifies the food when a dish is graded against an order.
    copy->imgID = own->imgID;
    copy->clickSound = own->clickSound;
    copy->endSound = own->endSound;
    copy->idleSound = own->idleSound;
    copy->startSound = own->startSound;
    copy->touchEndSound = own->touchEndSound;
    copy->touchStartSound = own->touchStartSound;
  }
  // Brings the logical position in line with the scene object, because the glide reads its
  // starting point from PlayObj::position().
  Template48::MoveTo(*copy, made->transform().position());
  return copy;
}

void Template48Food::AddFoodCont(PlayObj& copy) {
  auto* item = copy.object().AddComponent<Template48FoodCont>();
  item->foodType = foodType;
  item->decorateItem = decorateItem;
  item->areaMaxY = areaMaxY;
  item->areaMinY = areaMinY;
}

PlayObj* Template48Food::SpawnDishItem() {
  PlayObj* copy = SpawnFood();
  if (!copy) return nullptr;
  AddFoodCont(*copy);
  auto* collider = copy->object().AddComponent<engine::PolygonCollider2D>();
  // Release tests this collider against bin and client, so it must belong to the dragged copy. No
  // other copy is spawned while dragging_ is set, which keeps the two paired.
  spawnedFoodCollider = collider->HandleAs<engine::PolygonCollider2D>();
  return copy;
}

void Template48Food::PlayOrderSound() {
  const PlayObj::ApixSound* sound = orderCallSound.get();
  if (!sound || !sound->audioClip) return;
  AudioPlayer::PlayAudioClip(sound->audioClip, audioSource.get(), sound->audioVoulme, sound->soundEndCheck, false);
}

void Template48Food::OnColliderReleased() {
  // If this callback arrives before OnEndDrag, the drag finishes here; Release clears dragging_,
  // so the later OnEndDrag does nothing.
  if (dragging_) {
    Release();
    return;
  }
  if (!Usable()) {
    // Stops the running blink first, otherwise two routines would write the sprite's colour in
    // turn.
    blink_.Stop();
    blink_ = StartRoutine(BlinkFood());
    return;
  }
  PlayObj* copy = SpawnDishItem();
  if (!copy) return;
  spawnedFoodEvent->Invoke(*copy, false);
  // Recorded after the listeners have run, so a move they make is included.
  if (auto* item = copy->GetComponent<Template48FoodCont>()) item->startPosition = copy->transform().position();
}

void Template48Food::OnBeginDrag(engine::PointerEventData&) {
  if (!Usable() || dragging_) return;
  const PlayObj* own = playObj.get();
  const engine::Vector3 from = own ? own->position() : transform().position();
  const engine::Vector3 pointer = PointerWorld();
  // Keeps the grabbed point under the pointer: food at x 2 and pointer at 1.5 give 0.5, so a
  // pointer at 4 puts the copy at 4.5.
  offset = from - pointer;
  PlayObj* copy = SpawnDishItem();
  if (!copy) return;
  spawnedFood = copy->HandleAs<PlayObj>();
  dragging_ = true;
  Template48::MoveTo(*copy, engine::Vector3(pointer.x + offset.x, pointer.y + offset.y, from.z));
}

void Template48Food::OnDrag(engine::PointerEventData&) {
  PlayObj* copy = spawnedFood.get();
  if (!dragging_ || !copy) return;
  const PlayObj* own = playObj.get();
  const float z = own ? own->position().z : transform().position().z;
  const engine::Vector3 pointer = PointerWorld();
  Template48::MoveTo(*copy, engine::Vector3(pointer.x + offset.x, pointer.y + offset.y, z));
}

void Template48Food::OnEndDrag(engine::PointerEventData&) {
  if (dragging_) Release();
}

void Template48Food::Release() {
  dragging_ = false;
  PlayObj* copy = spawnedFood.get();
  const engine::PolygonCollider2D* collider = spawnedFoodCollider.get();
  Template48* cooking = Cooking();
  if (!copy) return;
  if (!cooking || !collider) {
    engine::Remove(&copy->object());
    spawnedFood = {};
    return;
  }
  // The bin is asked first, so a copy accepted by both bin and client is thrown away.
  if (cooking->ThrownAwayFood(*collider)) {
    cooking->RemoveFood(*copy);
    engine::Remove(&copy->object());
  } else if (cooking->FoodDraggedDirectlyToClient(*collider)) {
    spawnedFoodEvent->Invoke(*copy, true);
  } else {
    // spawnedFood stays set during the glide, which clears it when it ends.
    StartRoutine(MoveToTarget(copy->HandleAs<PlayObj>()));
    return;
  }
  spawnedFood = {};
}

engine::Routine Template48Food::MoveToTarget(engine::Handle<PlayObj> copy) {
  Template48* cooking = Cooking();
  const Template48FoodTarget* target = foodTarget.get();
  if (!cooking || !target || !copy) co_return;
  // The loop below is left only by break, so the matching decrement follows; a co_return in
  // between would keep the food unusable.
  ++glides;
  const int servedBefore = cooking->dishesServed;
  const engine::Vector3 goal = cooking->SpawnPosition(target->transform(), copy->object());
  for (;;) {
    // Resolved again each frame, since the copy may be removed while the routine waits.
    PlayObj* moving = copy.get();
    if (!moving) break;
    const engine::Vector3 at = moving->position();
    if (engine::Vector3::Distance(engine::Vector3(at.x, at.y, 0), engine::Vector3(goal.x, goal.y, 0)) <= ARRIVED) break;
    // Speed is per second: a 0.02 s frame moves the copy 0.3 units, and MoveTowards stops at the
    // goal instead of overshooting.
    const engine::Vector3 next = engine::Vector3::MoveTowards(
        engine::Vector3(at.x, at.y, 0), engine::Vector3(goal.x, goal.y, 0), MOVE_SPEED * engine::GetTime().deltaTime);
    Template48::MoveTo(*moving, engine::Vector3(next.x, next.y, goal.z - 0.1f));
    co_await engine::WaitFrame{};
  }
  --glides;
  PlayObj* arrived = copy.get();
  if (spawnedFood == copy) spawnedFood = {};
  if (!arrived) co_return;
  Template48* still = Cooking();
  // The dish it was meant for has been served meanwhile: it joins no other.
  if (!still || still->dishesServed != servedBefore) {
    engine::Remove(&arrived->object());
    co_return;
  }
  if (auto* item = arrived->GetComponent<Template48FoodCont>()) item->startPosition = arrived->transform().position();
  spawnedFoodEvent->Invoke(*arrived, false);
}

// Tints the sprite red by lowering green and blue together, in three dips of 20 steps; with the
// closing step the waits add up to about 0.61 s.
engine::Routine Template48Food::BlinkFood() {
  engine::SpriteRenderer* sprite = spriteRenderer.get();
  if (!sprite) co_return;
  const engine::Handle<engine::SpriteRenderer> handle = spriteRenderer;
  for (int dip = 0; dip < 3; ++dip) {
    // 0.75 down to 0.25 and back up to 0.70; the next dip (or the end) starts at 0.75 again.
    for (int step = 0; step < 20; ++step) {
      // Folds the step index at 10, so steps 4 and 16 both give k = 4 and g = 0.55.
      const int k = step <= 10 ? step : 20 - step;
      const float g = 0.75f - 0.05f * static_cast<float>(k);
      if (auto* s = handle.get()) s->color = engine::Color(1, g, g, 1);
      co_await engine::WaitSeconds{0.01f};
    }
  }
  if (auto* s = handle.get()) s->color = engine::Color(1, 0.75f, 0.75f, 1);
  co_await engine::WaitSeconds{0.01f};
  // A blink stopped midway leaves its tint behind; the one that replaces it restores white here.
  if (auto* s = handle.get()) s->color = engine::Color(1, 1, 1, 1);
}

}  // namespace Vantor
