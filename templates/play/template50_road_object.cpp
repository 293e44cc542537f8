#include "templates/play/template50_road_object.h"

#include <cstdlib>

#include "animation/particle_slot.h"
#include "animation/particles_controller.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/random_source.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "framework/audio_player_sounds.h"
#include "templates/play/template50_player.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template50RoadObject);

using Kestrova::Particles::ParticlePresetController;
using Kestrova::Particles::ParticleSlot;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;

namespace {

engine::Vector3 WorldOfScreen(float x, float y, float z) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return engine::Vector3(x, y, z);
  const engine::Vector3 w = camera->ScreenToWorldPoint(engine::Vector3(x, y, 0));
  return engine::Vector3(w.x, w.y, z);
}

// The object's renderer that is not a sprite renderer, if any.
engine::Renderer* MeshRendererOf(const engine::Object& object) {
  for (auto* renderer : object.GetComponents<engine::Renderer>())
    if (!dynamic_cast<engine::SpriteRenderer*>(renderer)) return renderer;
  return nullptr;
}

template <class T>
void FindIfUnset(const engine::Object& object, engine::Handle<T>& handle) {
  if (handle) return;
  if (T* found = object.GetComponent<T>()) handle = found->template HandleAs<T>();
}

}  // namespace

void Template50RoadObject::Describe(engine::ComponentBuilder<Template50RoadObject>& d) {
  d.Field("state", &Template50RoadObject::state)
      .Field("coinsValue", &Template50RoadObject::coinsValue)
      .Field("expValue", &Template50RoadObject::expValue)
      .Field("angle", &Template50RoadObject::angle)
      .Field("speed", &Template50RoadObject::speed)
      .Field("health", &Template50RoadObject::health)
      .Field("sceneLinkOnHit", &Template50RoadObject::sceneLinkOnHit)
      .Field("addLive", &Template50RoadObject::addLive)
      .Field("correctObject", &Template50RoadObject::correctObject)
      .Field("hitSound", &Template50RoadObject::hitSound)
      .Field("spriteRenderer", &Template50RoadObject::spriteRenderer)
      .Field("playObj", &Template50RoadObject::playObj)
      .Field("skeAnimation", &Template50RoadObject::skeAnimation)
      .Field("particlePresetController", &Template50RoadObject::particlePresetController)
      .Field("animationController", &Template50RoadObject::animationController);
}

void Template50RoadObject::FindComponents() {
  const engine::Object& self = object();
  FindIfUnset(self, spriteRenderer);
  FindIfUnset(self, playObj);
  FindIfUnset(self, skeAnimation);
  FindIfUnset(self, animationController);
}

void Template50RoadObject::OnCreate() {
  FindComponents();
  audioSource = object().AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
}

float Template50RoadObject::GetLinePos(int lane) const {
  // Sideways travel runs along the rows the players of UP_AND_DOWN stand on, so that a player on a
  // row meets the objects of that row.
  return Template50Player::GetLinePos(lane, !horizontal);
}

engine::Vector3 Template50RoadObject::LogicalPosition() const {
  if (const PlayObj* obj = playObj.get(); obj && obj->logicalTransformTaken()) return obj->position();
  return transform().position();
}

void Template50RoadObject::SetLogicalPosition(const engine::Vector3& at) {
  if (PlayObj* obj = playObj.get(); obj && obj->logicalTransformTaken())
    obj->SetPosition(at);
  else
    transform().SetPosition(at);
}

void Template50RoadObject::OnFirstFrame() {
  FindComponents();
  engine::Vector3 bounds(0, 0, 0);
  if (const engine::SpriteRenderer* sprite = spriteRenderer.get())
    bounds = sprite->bounds().size();
  else if (const auto* collider = GetComponent<engine::PolygonCollider2D>())
    bounds = collider->bounds().size();
  const engine::Vector3 scale = transform().localScale();
  size = engine::Vector2(bounds.x * scale.x * 100, bounds.y * scale.y * 100);

  if (angle % 180 != 0) {
    horizontal = false;
    side = angle == 90 ? -1 : 1;
  } else {
    horizontal = true;
    side = angle == 0 ? 1 : -1;
  }
  SetStartPos(GetLinePos(engine::Engine::Current().random().Range(0, LINE_COUNT)));

  if (isRoadObjectData)
    HideObject();
  else
    state = GameState::ACTIVE;

  engine::AudioSource* source = audioSource.get();
  if (hitSound && hitSound->audioClip) {
    if (source) source->clip = hitSound->audioClip;
    return;
  }
  hitSound = std::make_shared<PlayObj::ApixSound>();
  if (const AudioPlayerSounds* sounds = AudioPlayerSounds::instance.get())
    hitSound->audioClip = correctObject ? sounds->vantorCorrect : sounds->vantorWrong;
  hitSound->soundEndCheck = false;
  hitSound->audioVoulme = 1;
  if (source) source->clip = hitSound->audioClip;
}

void Template50RoadObject::SetStartPos(float lane) {
  const engine::Screen& screen = engine::Engine::Current().screen();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  float x = lane, y = lane;
  if (horizontal)
    x = side == 1 ? -w - size.x - 10 : w + size.x + 10;
  else
    y = side == -1 ? h + size.y + 0.2f * size.y : -(size.y + 0.2f * size.y);
  startPosition = WorldOfScreen(x, y, transform().position().z);
  transform().SetPosition(startPosition);
  if (PlayObj* obj = playObj.get()) obj->SetPosition(startPosition);
}

void Template50RoadObject::OnFrame() {
  switch (state) {
    case GameState::ACTIVE:
      UpdatePosition();
      break;
    case GameState::FADE_OUT:
      UpdatePosition();
      if (PlayObj* obj = playObj.get(); !obj || obj->AnimationsEnded()) HideObject();
      break;
    case GameState::WAITING_FOR_SOUND_END:
      if (!hitSound || (audioSource && !audioSource->isPlaying())) state = GameState::ENDED;
      break;
    default:
      break;
  }
}

void Template50RoadObject::UpdatePosition() {
  const engine::Screen& screen = engine::Engine::Current().screen();
  const float step = engine::GetTime().deltaTime * static_cast<float>(speed) * static_cast<float>(side) / 10;
  engine::Vector3 at = LogicalPosition();
  if (horizontal) {
    if (state != GameState::FADE_OUT) at.x += step;
    const float edge = static_cast<float>(screen.width / 100);
    if (side == -1 ? at.x < -edge - 1.5f * size.x / 100 : at.x > edge + 1.5f * size.x / 100) state = GameState::ENDED;
  } else {
    if (state != GameState::FADE_OUT) at.y += step;
    const float h = static_cast<float>(screen.height);
    const float top = WorldOfScreen(0, h + size.y + 0.3f * size.y, 0).y;
    const float bottom = WorldOfScreen(0, -0.3f * size.y - size.y, 0).y;
    if (at.y > top || at.y < bottom) state = GameState::ENDED;
  }
  SetLogicalPosition(at);
}

void Template50RoadObject::HitAction() {
  state = GameState::FADE_OUT;
  if (PlayObj* obj = playObj.get()) {
    obj->TriggerEvent(PlayObj::Event::END);
    obj->TriggerEvent(PlayObj::Event::CLICK);
  }
  if (engine::AudioSource* source = audioSource.get()) source->Play();
}

void Template50RoadObject::HideObject() {
  if (engine::SpriteRenderer* sprite = spriteRenderer.get())
    sprite->SetEnabled(false);
  else if (engine::Renderer* mesh = MeshRendererOf(object()))
    mesh->SetEnabled(false);
  FindIfUnset(object(), particlePresetController);
  if (ParticlePresetController* particles = particlePresetController.get()) {
    particles->StopSlot(PlayObj::Event::IDLE);
    particles->SetEnabled(false);
  }
  state = GameState::ENDED;
}

Template50RoadObject* Template50RoadObject::DuplicateRoadObject() {
  const engine::Transform& t = transform();
  engine::Handle<engine::Object> made = engine::Object::Create(object().name() + "(Copy)");
  engine::Object& o = *made;
  o.transform().SetPosition(t.position());
  o.transform().SetLocalScale(t.localScale());
  o.transform().SetEulerAngles(t.eulerAngles());

  auto* copy = o.AddComponent<Template50RoadObject>();
  copy->isRoadObjectData = false;
  copy->dataObject = HandleAs<Template50RoadObject>();
  if (const engine::SpriteRenderer* sprite = spriteRenderer.get()) {
    auto* renderer = o.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite->sprite;
    renderer->sortingLayerName = sprite->sortingLayerName;
    renderer->sortingOrder = sprite->sortingOrder;
    copy->spriteRenderer = renderer->HandleAs<engine::SpriteRenderer>();
  } else if (skeAnimation) {
    DuplicateSkeletonComponent(*copy);
  }
  copy->angle = angle;
  copy->speed = speed;
  copy->correctObject = correctObject;
  copy->hitSound = hitSound;
  copy->coinsValue = coinsValue;
  copy->expValue = expValue;

  o.AddComponent<engine::PolygonCollider2D>();

  auto* obj = o.AddComponent<PlayObj>();
  copy->playObj = obj->HandleAs<PlayObj>();
  if (const PlayObj* source = playObj.get()) {
    obj->clickSound = source->clickSound;
    obj->endSound = source->endSound;
    obj->idleSound = source->idleSound;
    obj->startSound = source->startSound;
    obj->touchEndSound = source->touchEndSound;
    obj->touchStartSound = source->touchStartSound;
    obj->imgID = source->imgID;
  }

  if (ScriptedAnimationController* animations = animationController.get()) {
    auto* controller = o.AddComponent<ScriptedAnimationController>();
    for (const auto& slot : animations->animationsSlots())
      if (slot.animation()) controller->SetAnimation(slot.key(), slot.animation()->Copy());
    copy->animationController = controller->HandleAs<ScriptedAnimationController>();
  }

  FindIfUnset(object(), particlePresetController);
  if (ParticlePresetController* particles = particlePresetController.get()) {
    auto* controller = o.AddComponent<ParticlePresetController>();
    for (const ParticleSlot& slot : particles->m_particleSlots) {
      engine::Handle<ParticlesController> emitter;
      if (ParticlesController* wrapper = slot.particlesController()) {
        engine::Handle<engine::Object> instance = engine::Instantiate(wrapper->object());
        if (auto* particle = instance ? instance->GetComponent<ParticlesController>() : nullptr) {
          particle->speed *= 10;
          particle->tParent = o.handle();
          emitter = particle->HandleAs<ParticlesController>();
        }
      }
      controller->AddSlot(ParticleSlot(slot.eventKey(), emitter));
    }
    copy->particlePresetController = controller->HandleAs<ParticlePresetController>();
  }
  return copy;
}

void Template50RoadObject::DuplicateSkeletonComponent(Template50RoadObject& copy) {
  const engine::SkeletonAnimation* source = skeAnimation.get();
  auto* skeleton = copy.object().AddComponent<engine::SkeletonAnimation>();
  copy.skeAnimation = skeleton->HandleAs<engine::SkeletonAnimation>();
  if (!source) return;
  skeleton->skeletonDataAsset = source->skeletonDataAsset;
  if (!skeleton->skeletonDataAsset) return;
  skeleton->Initialize(true);
  skeleton->loop = true;
  skeleton->SetAnimationName(source->AnimationName());
}

}  // namespace Vantor
