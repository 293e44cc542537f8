/*
 * Keeps a tool under the pointer while it is pressed and brings it back when released. The press
 * and release hooks set `active`, and OnFrame acts on it: it moves the play object's m_position
 * rather than the transform, so a tool without a PlayObj stays where it is. The scrub layers read
 * `active` and boxCollider from here to decide whether they are being rubbed.
 */
#include "templates/dressup/template34_tool.h"

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/transform.h"
#include "framework/audio_player.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template34Tool);

using Event = PlayObj::Event;

void Template34Tool::OnFirstFrame() {
  Tool::OnFirstFrame();
  auto& t = transform();
  engine::Vector3 p = t.position();
  p.z -= 1;
  t.SetPosition(p);
  // Taken after the shift in z, so a released tool returns to the shifted depth and not to the one
  // the scene gave it.
  startingPos = p;
  auto& self = object();
  if (auto* box = self.GetComponent<engine::BoxCollider2D>()) boxCollider = box->HandleAs<engine::BoxCollider2D>();
  if (auto* skeleton = self.GetComponent<engine::SkeletonAnimation>()) {
    skeletonAnimation = skeleton->HandleAs<engine::SkeletonAnimation>();
    skeleton->loop = true;
  }
  if (auto* item = self.GetComponent<PlayObj>()) playObj = item->HandleAs<PlayObj>();
  // The first renderer that is not a sprite renderer is kept; its bounds later size the collider
  // in OnFrame.
  for (auto* renderer : self.GetComponents<engine::Renderer>())
    if (!dynamic_cast<engine::SpriteRenderer*>(renderer)) {
      meshRenderer = renderer->HandleAs<engine::Renderer>();
      break;
    }
  engine::Engine::Current().input().multiTouchEnabled = false;
  if (holdSound) {
    // The hold sound needs a source of its own; the scene may give one, else the tool makes it.
    if (!audioSource) audioSource = self.AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
    audioSource->clip = holdSound;
    audioSource->Stop();
  }
}

void Template34Tool::SwitchSkeletonTo(const std::string& name) {
  auto* skeleton = skeletonAnimation.get();
  if (skeleton && skeleton->valid() && skeleton->FindAnimation(name)) skeleton->SetAnimationName(name);
}

void Template34Tool::OnColliderPressed() {
  active = true;
  // The base drag keeps the depth it takes here; the offset itself is the tool's own.
  TakeDragOffset();
  // Keeps the tool from jumping to the pointer: with the tool at x 3 and the pointer at 2.8 the
  // offset is 0.2, and OnFrame adds it back to give 3 again.
  offset = transform().position() - PointerWorldPoint();
  if (clickSound)
    if (engine::Camera* camera = engine::Camera::main())
      engine::AudioSource::PlayClipAtPoint(clickSound, camera->transform().position(), clickSoundVolume);
  if (holdSound) AudioPlayer::PlayAudioClip(holdSound, audioSource.get(), holdSoundVolume, false, false);
  SwitchSkeletonTo("on");
  if (auto* item = playObj.get()) item->TriggerEvent(Event::INTERACTIVE);
}

void Template34Tool::OnBeginDrag(engine::PointerEventData&) {
  auto* skeleton = skeletonAnimation.get();
  // Replaces the "on" animation of the press once the drag begins; a skeleton without "onHold"
  // keeps what it plays.
  if (skeleton && skeleton->valid() && skeleton->FindAnimation("onHold")) skeleton->SetAnimation(0, "onHold", true);
}

void Template34Tool::OnPointerUp(engine::PointerEventData&) {
  if (holdSound)
    if (auto* source = audioSource.get()) source->Stop();
  active = false;
  SwitchSkeletonTo("idle");
}

void Template34Tool::OnFrame() {
  auto* box = boxCollider.get();
  // A width below 0.01 or of exactly 1 is taken as a collider not yet sized. The world bounds are
  // divided by the local scale, so a mesh 3 units wide at scale 1.5 gives a width of 2.
  if (auto* mesh = meshRenderer.get(); mesh && box && (box->size().x < 0.01f || box->size().x == 1.0f)) {
    const engine::Vector3 size = mesh->bounds().size();
    const engine::Vector3 scale = transform().localScale();
    box->SetSize(engine::Vector2(size.x / scale.x, size.y / scale.y));
  }
  PlayObj* item = playObj.get();
  if (active) {
    if (item) {
      item->TriggerEvent(Event::INTERACTIVE);
      if (movable) item->m_position = PointerWorldPoint() + offset;
    }
  } else {
    // wasActive still holds the last frame's value here, so the particle is stopped once, on the
    // first frame after the release.
    if (wasActive && item) item->StopParticle(Event::INTERACTIVE);
    // The last step is cut short at the start position: from 1 unit away the tool takes steps of
    // 0.3, 0.3, 0.3 and 0.1.
    if (movable && item) item->m_position = engine::Vector3::MoveTowards(item->m_position, startingPos, HOMING_STEP);
  }
  wasActive = active;
}

}  // namespace Vantor
