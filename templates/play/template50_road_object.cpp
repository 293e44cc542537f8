/*
 * Carries one object across the screen along a random lane, driven by a small state machine.
 * DuplicateRoadObject builds a travelling copy from a model, and the copy's own first frame
 * measures it, picks its lane and puts it at its entry edge. From then on OnFrame steps it while
 * ACTIVE; HitAction turns that into FADE_OUT, where it stands still until its play object's
 * animations are over and HideObject ends it. Models go straight to ENDED in their first frame, so
 * OnFrame leaves them alone. Positions go through RunnerParts together with the play object, so
 * that both stay in step.
 */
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
#include "templates/play/runner_parts.h"
#include "templates/play/template50_player.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template50RoadObject);

using Kestrova::Particles::ParticlePresetController;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;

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

// Runs at creation and again in the first frame, because DuplicateRoadObject adds this component
// before the renderer, play object and animations, so a lookup at creation can miss them.
// References that are already set are kept.
void Template50RoadObject::FindComponents() {
  const engine::Object& self = object();
  RunnerParts::FindIfUnset(self, spriteRenderer);
  RunnerParts::FindIfUnset(self, playObj);
  RunnerParts::FindIfUnset(self, skeAnimation);
  RunnerParts::FindIfUnset(self, animationController);
}

void Template50RoadObject::OnCreate() {
  FindComponents();
  // Every road object makes its own source here, which is why DuplicateRoadObject copies the sound
  // record but no audio source.
  audioSource = object().AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
}

float Template50RoadObject::GetLinePos(int lane) const {
  // Sideways travel runs along the rows the players of UP_AND_DOWN stand on, so that a player on a
  // row meets the objects of that row.
  return Template50Player::GetLinePos(lane, !horizontal);
}

engine::Vector3 Template50RoadObject::LogicalPosition() const {
  return RunnerParts::LogicalPosition(playObj.get(), transform());
}

void Template50RoadObject::SetLogicalPosition(const engine::Vector3& at) {
  RunnerParts::SetLogicalPosition(playObj.get(), transform(), at);
}

void Template50RoadObject::OnFirstFrame() {
  FindComponents();
  // The sprite decides the size and the collider stands in for objects drawn as a skeleton. With
  // neither, the size stays zero. The size has to be known before SetStartPos, which uses it to
  // find the entry point.
  engine::Vector3 bounds(0, 0, 0);
  if (const engine::SpriteRenderer* sprite = spriteRenderer.get())
    bounds = sprite->bounds().size();
  else if (const auto* collider = GetComponent<engine::PolygonCollider2D>())
    bounds = collider->bounds().size();
  const engine::Vector3 scale = transform().localScale();
  size = engine::Vector2(bounds.x * scale.x * 100, bounds.y * scale.y * 100);

  // The remainder picks the axis and the exact angle picks the sign: 90 gives vertical with side
  // -1 (down), 270 vertical with side 1 (up), 0 sideways with side 1 (right) and 180 sideways with
  // side -1 (left). Both values must be set before GetLinePos and SetStartPos read them.
  if (angle % 180 != 0) {
    horizontal = false;
    side = angle == 90 ? -1 : 1;
  } else {
    horizontal = true;
    side = angle == 0 ? 1 : -1;
  }
  SetStartPos(GetLinePos(engine::Engine::Current().random().Range(0, LINE_COUNT)));

  // A model ends up in ENDED with its renderer off but stays available for copying; a copy starts
  // to travel.
  if (isRoadObjectData)
    HideObject();
  else
    state = GameState::ACTIVE;

  engine::AudioSource* source = audioSource.get();
  if (hitSound && hitSound->audioClip) {
    if (source) source->clip = hitSound->audioClip;
    return;
  }
  // Without a clip of its own the object gets a new record instead of having the old one filled
  // in, since a record may be shared between a model and its copies. The default clip depends on
  // correctObject.
  hitSound = std::make_shared<PlayObj::ApixSound>();
  if (const AudioPlayerSounds* sounds = AudioPlayerSounds::instance.get())
    hitSound->audioClip = correctObject ? sounds->vantorCorrect : sounds->vantorWrong;
  hitSound->soundEndCheck = false;
  hitSound->audioVoulme = 1;
  if (source) source->clip = hitSound->audioClip;
}

void Template50RoadObject::SetStartPos(float lane) {
  // Both coordinates start as the lane, then the one along the travel is replaced by the entry
  // edge. A sideways object thus keeps y as its row and gets x from EntryScreenCoordinate.
  float x = lane, y = lane;
  (horizontal ? x : y) = RunnerParts::EntryScreenCoordinate(horizontal, side, size);
  startPosition = RunnerParts::WorldOfScreen(x, y, transform().position().z);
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
      // Without a play object there is no animation to wait for, so the object hides at once.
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
  // Speed is in tenths of a unit: with speed 50, side -1 and a frame of 0.02 s the step is 0.02 *
  // 50 * -1 / 10 = -0.1 units.
  const float step = engine::GetTime().deltaTime * static_cast<float>(speed) * static_cast<float>(side) / 10;
  engine::Vector3 at = LogicalPosition();
  // A hit object stays where it was touched while its animations play, though the exit test below
  // still applies to it.
  if (state != GameState::FADE_OUT) (horizontal ? at.x : at.y) += step;
  if (RunnerParts::PastExit(at, horizontal, side, size)) state = GameState::ENDED;
  SetLogicalPosition(at);
}

// Changing the state first stops the travel from the next update on. The sound relies on
// OnFirstFrame having put the clip on the source.
void Template50RoadObject::HitAction() {
  state = GameState::FADE_OUT;
  if (PlayObj* obj = playObj.get()) {
    obj->TriggerEvent(PlayObj::Event::END);
    obj->TriggerEvent(PlayObj::Event::CLICK);
  }
  if (engine::AudioSource* source = audioSource.get()) source->Play();
}

// Switches off the drawing and the particles but leaves the object itself active. A sprite takes
// precedence over a mesh renderer.
void Template50RoadObject::HideObject() {
  if (engine::SpriteRenderer* sprite = spriteRenderer.get())
    sprite->SetEnabled(false);
  else if (engine::Renderer* mesh = RunnerParts::MeshRendererOf(object()))
    mesh->SetEnabled(false);
  // FindComponents does not cover this reference, so it is looked up here and in
  // DuplicateRoadObject just before use.
  RunnerParts::FindIfUnset(object(), particlePresetController);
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
  // Must be cleared before the copy's first frame, or the copy would hide itself like a model.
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

  // The copy needs a collider of its own to be touched by the player, and a copy without a sprite
  // also takes its size from it.
  o.AddComponent<engine::PolygonCollider2D>();

  auto* obj = o.AddComponent<PlayObj>();
  copy->playObj = obj->HandleAs<PlayObj>();
  if (const PlayObj* source = playObj.get()) {
    RunnerParts::ShareSounds(*source, *obj);
    obj->imgID = source->imgID;
  }

  if (ScriptedAnimationController* animations = animationController.get()) {
    auto* controller = o.AddComponent<ScriptedAnimationController>();
    // Each filled slot gets its own copy of the animation, so that the model and its copies do not
    // share one animation's progress. Empty slots are skipped.
    for (const auto& slot : animations->animationsSlots())
      if (slot.animation()) controller->SetAnimation(slot.key(), slot.animation()->Copy());
    copy->animationController = controller->HandleAs<ScriptedAnimationController>();
  }

  RunnerParts::FindIfUnset(object(), particlePresetController);
  if (const ParticlePresetController* particles = particlePresetController.get())
    copy->particlePresetController = RunnerParts::CopyParticleSlots(*particles, o);
  return copy;
}

void Template50RoadObject::DuplicateSkeletonComponent(Template50RoadObject& copy) {
  copy.skeAnimation = RunnerParts::CopySkeleton(skeAnimation.get(), copy.object());
}

}  // namespace Vantor
