/*
 * Drives one object that crosses the screen, from the hidden model in the scene to the copies that
 * are played. DuplicateRoadObject builds a copy by hand, OnFirstFrame turns its angle and speed
 * into a velocity and hooks the tap, OnFrame moves it, and SetClick settles what a tap does. Two
 * flags carry the outcome: `waitToDestroy` stops movement and taps, while `destroyed` tells the
 * template that the object is done. Nothing here removes the object itself.
 */
#include "templates/play/template37_road_object.h"

#include <functional>
#include <utility>

#include "animation/particle_slot.h"
#include "animation/particles_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/transform.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/object_sub_type.h"
#include "templates/play/runner_parts.h"
#include "templates/play/template37.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template37RoadObject);

using Kestrova::Particles::ParticlePresetController;
using Kestrova::Particles::ParticleSlot;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;
using Event = PlayObj::Event;

void Template37RoadObject::Describe(engine::ComponentBuilder<Template37RoadObject>& d) {
  d.Field("angle", &Template37RoadObject::angle)
      .Field("speed", &Template37RoadObject::speed)
      .Field("playObj", &Template37RoadObject::playObj)
      .Field("speedVector", &Template37RoadObject::speedVector)
      .Field("destroyed", &Template37RoadObject::destroyed)
      .Field("startPosition", &Template37RoadObject::startPosition);
}

// Fills in whichever handles the scene left empty. DuplicateRoadObject writes the handles of a
// copy itself, from the components it has just added.
void Template37RoadObject::OnCreate() {
  const engine::Object& self = object();
  RunnerParts::FindIfUnset(self, spriteRenderer);
  RunnerParts::FindIfUnset(self, skeAnimation);
  RunnerParts::FindIfUnset(self, animationController);
  RunnerParts::FindIfUnset(self, particlePresetController);
}

void Template37RoadObject::OnFirstFrame() {
  RunnerParts::FindIfUnset(object(), playObj);
  if (PlayObj* obj = playObj.get()) {
    m_playObj = playObj;
    // The handler already on the play object is moved into the new one and runs first, so taking
    // over the tap does not lose it. The lambda holds a handle instead of `this`, so a click that
    // comes after this component is gone finds null and does nothing more.
    std::function<void()> before = std::move(obj->onClick);
    const engine::Handle<Template37RoadObject> self = HandleAs<Template37RoadObject>();
    obj->onClick = [before, self] {
      if (before) before();
      if (Template37RoadObject* tapped = self.get()) tapped->SetClick();
    };
    resID = obj->imgID;
  }
  // A speed of 35 becomes 3.5 units a second, so angle 90 gives the vector (0, -3.5). Whatever
  // `speedVector` held before is overwritten here, also for a copy that received it from its
  // model.
  const float perSecond = speed / 10;
  switch (angle) {
    case 0:
      speedVector = engine::Vector2(perSecond, 0);
      break;
    case 90:
      speedVector = engine::Vector2(0, -perSecond);
      break;
    case 180:
      speedVector = engine::Vector2(-perSecond, 0);
      break;
    case 270:
      speedVector = engine::Vector2(0, perSecond);
      break;
    default:
      speedVector = engine::Vector2(0, 0);
      break;
  }
  // The flag has to be false before the first frame for an object to stay in play, which is why
  // DuplicateRoadObject clears it on the copy.
  if (isRoadObjectData) object().SetActive(false);
  const engine::Vector3 scale = transform().localScale();
  if (const engine::SpriteRenderer* sprite = spriteRenderer.get()) {
    const engine::Vector3 b = sprite->bounds().size();
    size = engine::Vector2(b.x * scale.x * 100, b.y * scale.y * 100);
  } else if (const auto* collider = GetComponent<engine::PolygonCollider2D>()) {
    const engine::Vector3 b = collider->bounds().size();
    size = engine::Vector2(b.x * scale.x * 100, b.y * scale.y * 100);
  }
}

// Steps by elapsed time, so the speed does not depend on the frame rate: 3.5 units a second over a
// 0.02 second frame is 0.07 units. The position is read and written through the play object when
// there is one, so both calls must be given the same pair of arguments.
void Template37RoadObject::OnFrame() {
  if (waitToDestroy) return;
  const float dt = engine::GetTime().deltaTime;
  engine::Vector3 at = RunnerParts::LogicalPosition(playObj.get(), transform());
  at.x += speedVector.x * dt;
  at.y += speedVector.y * dt;
  RunnerParts::SetLogicalPosition(playObj.get(), transform(), at);
}

// Tests just the edge the object is heading for, so one that starts beyond the opposite edge is
// not taken for gone before it has crossed. On a screen 1080 pixels wide with a threshold of 60,
// an object going right is out past 1140 and one going left is out below -60. Without a main
// camera, or with an angle other than the four, the answer is false.
bool Template37RoadObject::IsOutsideScreen() const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Screen& screen = engine::Engine::Current().screen();
  const engine::Vector3 s = camera->WorldToScreenPoint(transform().position());
  switch (angle) {
    case 180:
      return s.x < -screenThreshold.x;
    case 0:
      return s.x > screenThreshold.x + static_cast<float>(screen.width);
    case 270:
      return s.y > screenThreshold.y + static_cast<float>(screen.height);
    case 90:
      return s.y < -screenThreshold.y;
    default:
      return false;
  }
}

// Runs the effects of a tap in order: particles, sound, then the result by subtype, and last the
// animation that decides when the object is done. The guard at the top keeps a frozen object from
// paying a second time.
void Template37RoadObject::SetClick() {
  if (waitToDestroy) return;
  // The particles of the data object, shared by all its copies, follow the copy tapped last.
  if (auto* particles = GetComponent<ParticlePresetController>())
    for (const ParticleSlot& slot : particles->m_particleSlots)
      if (ParticlesController* wrapper = slot.particlesController()) wrapper->tParent = object().handle();
  // The clip plays at the camera's position, so where on the screen the object was tapped does not
  // change how it sounds.
  if (clickSound && clickSound->audioClip)
    if (const engine::Camera* camera = engine::Camera::main())
      engine::AudioSource::PlayClipAtPoint(clickSound->audioClip, camera->transform().position());
  // Without a play object the subtype counts as 0 and both animation checks below fail, so the tap
  // ends in the last branch and marks the object done.
  PlayObj* obj = playObj.get();
  const int subtype = obj ? obj->subtype : 0;
  if (subtype == ObjectSubType::TYPE_WRONG_OBJECT) {
    // The template is looked up on the main camera's own object. If it is not there, a wrong tap
    // neither shakes the screen nor costs a life.
    if (const engine::Camera* camera = engine::Camera::main())
      if (auto* runner = camera->object().GetComponent<Template37>()) runner->ShakeScreen();
  } else if (subtype == ObjectSubType::TYPE_CORRECT_OBJECT) {
    const engine::Vector3 at = transform().position();
    if (CoinSystem* coins = CoinSystem::instance.get()) coins->AddCoins(coinsValue, at);
    if (LevelUpSystem* levels = LevelUpSystem::instance.get()) levels->AddExp(expValue, at);
    waitToDestroy = true;
    destroyed = true;
  }
  // END takes precedence over CLICK when an object has both. This branch leaves `destroyed` as the
  // code above set it: true for a correct object, unchanged for a wrong one, which therefore keeps
  // travelling.
  if (obj && obj->HasAnimationSlot(Event::END)) {
    obj->TriggerEvent(Event::END);
  } else if (obj && obj->HasAnimationSlot(Event::CLICK)) {
    obj->TriggerEvent(Event::CLICK);
    StartRoutine(WaitForAnimationEnds());
  } else {
    destroyed = true;
  }
}

// Freezes the object first, so a wrong one cannot cost another life while its CLICK animation
// plays. The animation is polled once a frame, and a play object or controller that has gone
// missing ends the wait too, so the object cannot stay frozen for good.
engine::Routine Template37RoadObject::WaitForAnimationEnds() {
  waitToDestroy = true;
  for (;;) {
    const PlayObj* obj = playObj.get();
    const ScriptedAnimationController* animations = obj ? obj->m_animationController.get() : nullptr;
    if (!animations || !animations->HasPlayingSlot(Event::CLICK, false)) break;
    co_await engine::WaitFrame{};
  }
  destroyed = true;
}

// Assembles a new object piece by piece from this model and returns its component, which belongs
// to the new object. The copy starts at the model's position, scale and rotation. Anything added
// to the class that a copy needs has to be carried over here by hand.
Template37RoadObject* Template37RoadObject::DuplicateRoadObject() {
  RunnerParts::FindIfUnset(object(), particlePresetController);
  const engine::Transform& t = transform();
  engine::Handle<engine::Object> made = engine::Object::Create(object().name() + "(Copy)");
  engine::Object& o = *made;
  o.transform().SetPosition(t.position());
  o.transform().SetLocalScale(t.localScale());
  o.transform().SetEulerAngles(t.eulerAngles());
  auto* copy = o.AddComponent<Template37RoadObject>();

  if (const engine::SpriteRenderer* sprite = spriteRenderer.get()) {
    auto* renderer = o.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite->sprite;
    renderer->sortingLayerName = sprite->sortingLayerName;
    renderer->sortingOrder = sprite->sortingOrder;
    copy->spriteRenderer = renderer->HandleAs<engine::SpriteRenderer>();
    const engine::Vector3 b = sprite->bounds().size();
    // Half the sprite's size, counted at 100 pixels to the unit: 2.4 units wide gives 120. The
    // position must pass the edge by that much before IsOutsideScreen reports the copy gone, so it
    // does not vanish while half of it still shows.
    copy->screenThreshold = engine::Vector2(b.x * 50, b.y * 50);
  } else if (skeAnimation) {
    DuplicateSkeletonComponent(*copy);
  }
  copy->angle = angle;
  copy->speed = speed;
  copy->speedVector = speedVector;
  copy->startPosition = startPosition;
  copy->coinsValue = coinsValue;
  copy->expValue = expValue;
  copy->isRoadObjectData = false;

  auto* box = o.AddComponent<engine::BoxCollider2D>();
  // Enlarges the box to one and a half times the size it starts with, so 2 by 1 becomes 3 by 1.5,
  // which makes a moving object easier to hit.
  box->SetSize(box->size() * 1.5f);
  copy->_collider = box->HandleAs<engine::Collider2D>();

  if (ScriptedAnimationController* animations = animationController.get()) {
    auto* controller = o.AddComponent<ScriptedAnimationController>();
    // Every animation is duplicated with Copy() and not handed over as it is, unlike the particle
    // slots further down. Slots without an animation are left out.
    for (const auto& slot : animations->animationsSlots())
      if (slot.animation()) controller->SetAnimation(slot.key(), slot.animation()->Copy());
    copy->animationController = controller->HandleAs<ScriptedAnimationController>();
  }

  auto* obj = o.AddComponent<PlayObj>();
  copy->playObj = obj->HandleAs<PlayObj>();
  // The subtype decides in SetClick whether the copy pays or costs a life, so it must come across.
  // The click handler is not copied, because the copy's own OnFirstFrame installs one that points
  // to the copy.
  if (const PlayObj* source = playObj.get()) {
    obj->subtype = source->subtype;
    RunnerParts::ShareSounds(*source, *obj);
  }
  copy->clickSound = clickSound;

  // The copies share the data object's slots themselves, wrappers and all.
  if (ParticlePresetController* particles = particlePresetController.get()) {
    auto* controller = o.AddComponent<ParticlePresetController>();
    for (const ParticleSlot& slot : particles->m_particleSlots) controller->AddSlot(slot);
    copy->particlePresetController = controller->HandleAs<ParticlePresetController>();
  }

  // Only the first child is carried over. Its local position is set after the parent, so that it
  // sits at the same offset from the copy as the original does from the model.
  const auto& children = object().children();
  if (!children.empty() && children.front()) {
    engine::Object& first = *children.front();
    engine::Handle<engine::Object> child = engine::Instantiate(first);
    if (child) {
      child->transform().SetParent(&o.transform());
      child->transform().SetLocalPosition(first.transform().localPosition());
    }
  }
  return copy;
}

// The skeleton counterpart of the sprite branch, with the same half-size threshold taken from the
// mesh. If no mesh renderer is found the threshold stays 0, and the copy counts as outside as soon
// as its position crosses the edge.
void Template37RoadObject::DuplicateSkeletonComponent(Template37RoadObject& copy) {
  copy.skeAnimation = RunnerParts::CopySkeleton(skeAnimation.get(), copy.object());
  if (const engine::Renderer* mesh = RunnerParts::MeshRendererOf(copy.object())) {
    const engine::Vector3 b = mesh->bounds().size();
    copy.screenThreshold = engine::Vector2(b.x * 50, b.y * 50);
  }
}

}  // namespace Vantor
