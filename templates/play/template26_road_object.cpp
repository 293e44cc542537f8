/*
 * Gives one component two roles. A data object switches itself off at its first frame and serves
 * as the pattern for DuplicateRoadObject; a copy enters at one edge of the screen, crosses along a
 * single axis and leaves. A copy goes from active to disappearing, by a hit or by passing the
 * exit, and then to deleted, after which the scene template removes it. Direction and size are
 * worked out at the first frame, and the entry and exit tests rest on them.
 */
#include "templates/play/template26_road_object.h"

#include "animation/scripted_animations/scripted_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/transform.h"
#include "framework/audio_player_sounds.h"
#include "framework/object_sub_type.h"
#include "templates/play/runner_parts.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template26RoadObject);

using Kestrova::Particles::ParticlePresetController;
using Kestrova::ScriptedAnimations::ScriptedAnimation;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;

void Template26RoadObject::Describe(engine::ComponentBuilder<Template26RoadObject>& d) {
  d.Field("angle", &Template26RoadObject::angle)
      .Field("speed", &Template26RoadObject::speed)
      .Field("coinsValue", &Template26RoadObject::coinsValue)
      .Field("expValue", &Template26RoadObject::expValue)
      .Field("randomPos", &Template26RoadObject::randomPos)
      .Field("adaptToScreen", &Template26RoadObject::adaptToScreen)
      .Field("addLive", &Template26RoadObject::addLive)
      .Field("liveObject", &Template26RoadObject::liveObject)
      .Field("correctObject", &Template26RoadObject::correctObject)
      .Field("hitSound", &Template26RoadObject::hitSound)
      .Field("state", &Template26RoadObject::state)
      .Field("disappeared", &Template26RoadObject::disappeared)
      .Field("playObj", &Template26RoadObject::playObj)
      .Field("collected", &Template26RoadObject::collected);
}

void Template26RoadObject::FindComponents() {
  const engine::Object& self = object();
  RunnerParts::FindIfUnset(self, spriteRenderer);
  RunnerParts::FindIfUnset(self, playObj);
  RunnerParts::FindIfUnset(self, skeAnimation);
  RunnerParts::FindIfUnset(self, animationController);
  RunnerParts::FindIfUnset(self, particlePresetController);
}

void Template26RoadObject::OnFirstFrame() {
  FindComponents();
  // The size stays zero when there is neither a sprite nor a skeleton mesh to measure.
  engine::Vector3 bounds(0, 0, 0);
  if (const engine::SpriteRenderer* sprite = spriteRenderer.get())
    bounds = sprite->bounds().size();
  else if (skeAnimation)
    if (const engine::Renderer* mesh = RunnerParts::MeshRendererOf(object())) bounds = mesh->bounds().size();
  const engine::Vector3 scale = transform().localScale();
  // The factor of 100 turns world units into screen units: bounds 1.5 wide at scale 1 give 150.
  size = engine::Vector2(bounds.x * scale.x * 100, bounds.y * scale.y * 100);

  // Angle 0 moves toward greater x, 180 toward smaller x, 90 toward greater y and 270 toward
  // smaller y. An angle between these, such as 45, is not a multiple of 180 and counts as vertical
  // with side -1.
  horizontal = angle % 180 == 0;
  if (horizontal)
    side = angle == 0 ? 1 : -1;
  else
    side = angle == 90 ? 1 : -1;
  if (isRoadObjectData) object().SetActive(false);
  // Must come after the size, the axis and the side are set, since the entry point is computed
  // from all three.
  SetStartPos();
  state = STAT_ACTIVE;

  // Objects without a clip of their own take the default one of their kind; the record is shared with
  // every copy, so the data objects fill it before any copy exists.
  if (hitSound && !hitSound->audioClip)
    if (const AudioPlayerSounds* sounds = AudioPlayerSounds::instance.get())
      if (const PlayObj* obj = playObj.get()) {
        if (obj->subtype == ObjectSubType::TYPE_WRONG_OBJECT)
          hitSound->audioClip = sounds->vantorWrong;
        else if (obj->subtype == ObjectSubType::TYPE_CORRECT_OBJECT)
          hitSound->audioClip = sounds->vantorCorrect;
      }
}

void Template26RoadObject::SetStartPos() {
  const float entry = RunnerParts::EntryScreenCoordinate(horizontal, side, size);
  // Only the coordinate along the path is replaced; the other one keeps the place given in the
  // scene, which sets the lane of the object.
  engine::Vector3 at = transform().position();
  if (horizontal)
    at.x = RunnerParts::WorldOfScreen(entry, 0, at.z).x;
  else
    at.y = RunnerParts::WorldOfScreen(0, entry, at.z).y;
  transform().SetPosition(at);
  // The play object gets the position as well, because UpdateMovement reads and writes through it
  // when there is one.
  if (PlayObj* obj = playObj.get()) obj->SetPosition(at);
}

void Template26RoadObject::SetVisible(bool visible) {
  if (engine::SpriteRenderer* sprite = spriteRenderer.get()) sprite->SetEnabled(visible);
}

void Template26RoadObject::OnFrame() {
  if (paused) return;
  if (state == STAT_ACTIVE) {
    UpdateMovement();
  } else if (state == STAT_DISAPPEARING) {
    // The object keeps travelling while its end animation and sounds play, and is released for
    // removal only when they are over. Without a play object there is nothing to wait for.
    UpdateMovement();
    if (PlayObj* obj = playObj.get(); !obj || obj->SoundAndAnimationsEnded()) state = STAT_DELETED;
  }
}

void Template26RoadObject::UpdateMovement() {
  const float step = engine::GetTime().deltaTime * static_cast<float>(speed / 10) * static_cast<float>(side);
  engine::Vector3 at = RunnerParts::LogicalPosition(playObj.get(), transform());
  (horizontal ? at.x : at.y) += step;
  RunnerParts::SetLogicalPosition(playObj.get(), transform(), at);
  // The state test lets the exit count once; a disappearing object is still past the edge on later
  // frames and would trigger its END event again.
  if (state == STAT_ACTIVE && RunnerParts::PastExit(at, horizontal, side, size)) Disappear();
}

void Template26RoadObject::PlayHitSound() {
  if (!hitSound || !hitSound->audioClip) return;
  const engine::Camera* camera = engine::Camera::main();
  // The clip sounds from the main camera's position, or from the origin without one, and not from
  // where the object was hit.
  const engine::Vector3 at = camera ? camera->transform().position() : engine::Vector3(0, 0, 0);
  engine::AudioSource::PlayClipAtPoint(hitSound->audioClip, at, hitSound->audioVoulme);
}

void Template26RoadObject::Disappear() {
  PlayObj* obj = playObj.get();
  state = STAT_DISAPPEARING;
  // With an END slot the object stays visible so that the animation can be seen; otherwise its
  // sprite goes at once.
  if (obj && obj->HasAnimationSlot(PlayObj::Event::END)) {
    obj->TriggerEvent(PlayObj::Event::END);
  } else {
    disappeared = true;
    SetVisible(false);
  }
  // Set on both paths, so the player ignores contacts with an object that is on its way out.
  collected = true;
}

Template26RoadObject* Template26RoadObject::DuplicateRoadObject() {
  // Repeated here so that a copy can be made even if the data object has not had its first frame.
  FindComponents();
  const engine::Transform& t = transform();
  engine::Handle<engine::Object> made = engine::Object::Create(object().name() + "(Copy)");
  // Active at once: the animation controller takes the animations given below as they are.
  engine::Object& o = *made;
  o.transform().SetPosition(t.position());
  o.transform().SetLocalScale(t.localScale());
  o.transform().SetEulerAngles(t.eulerAngles());

  auto* copy = o.AddComponent<Template26RoadObject>();
  // These values have to be in place before the copy's first frame, which derives its axis and
  // side from the angle.
  copy->angle = angle;
  copy->speed = speed;
  copy->correctObject = correctObject;
  copy->hitSound = hitSound;
  copy->coinsValue = coinsValue;
  copy->expValue = expValue;
  // A copy with this flag set would switch itself off at its first frame, as the data objects do.
  copy->isRoadObjectData = false;

  auto* obj = o.AddComponent<PlayObj>();
  copy->playObj = obj->HandleAs<PlayObj>();
  if (const PlayObj* source = playObj.get()) {
    RunnerParts::ShareSounds(*source, *obj);
    // The player compares this id with that of its life images to tell whether a correct object
    // gives a life back. The subtype is not carried over, so the copy relies on the clip already
    // in the shared hit sound.
    obj->imgID = source->imgID;
  }

  // A sprite takes precedence, as it does when the size is measured; the skeleton is copied only
  // without one.
  if (const engine::SpriteRenderer* sprite = spriteRenderer.get()) {
    auto* renderer = o.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite->sprite;
    renderer->sortingLayerName = sprite->sortingLayerName;
    renderer->sortingOrder = sprite->sortingOrder;
    copy->spriteRenderer = renderer->HandleAs<engine::SpriteRenderer>();
  } else if (skeAnimation) {
    copy->skeAnimation = RunnerParts::CopySkeleton(skeAnimation.get(), o);
  }

  // Each animation is made anew by its kind's class name and shares the data object's settings.
  if (ScriptedAnimationController* animations = animationController.get()) {
    auto* controller = o.AddComponent<ScriptedAnimationController>();
    for (const auto& slot : animations->animationsSlots()) {
      const auto& source = slot.animation();
      // The keyword names the class to create, so a slot lacking an animation, settings or keyword
      // cannot be rebuilt and is left out of the copy.
      if (!source || !source->settings() || source->settings()->keyword().empty()) continue;
      std::shared_ptr<ScriptedAnimation> animation =
          ScriptedAnimation::Create(ScriptedAnimation::QualifiedClassName(source->settings()->keyword()));
      if (!animation) continue;
      animation->SetSettings(source->settings());
      controller->SetAnimation(animation);
    }
    copy->animationController = controller->HandleAs<ScriptedAnimationController>();
  }

  if (const ParticlePresetController* particles = particlePresetController.get())
    copy->particlePresetController = RunnerParts::CopyParticleSlots(*particles, o);

  // Added once the renderer is in place; contacts with the player need this collider.
  o.AddComponent<engine::PolygonCollider2D>();
  return copy;
}

}  // namespace Vantor
