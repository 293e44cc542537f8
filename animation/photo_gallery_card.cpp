/*
 * Drives a card's slides with a small state machine: Move and Remove only set the state and the
 * target, and OnFrame shifts the anchored position a little each frame until the end is reached. A
 * removal first has the gallery grow its strip, then slides the card down, and finally hands it to
 * the gallery's DeletePhoto. The gallery is looked up once in OnCreate; without one the slides
 * still run, but nothing deletes the card.
 */
#include "animation/photo_gallery_card.h"

#include "animation/photo_gallery.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"

ENGINE_REGISTER_COMPONENT(PhotoGalleryCard);

namespace {
constexpr float kFlashSeconds = 2.6f;
}

void PhotoGalleryCard::OnCreate() {
  if (auto* a = object().GetComponent<engine::Animator>()) animator = a->HandleAs<engine::Animator>();
  if (auto* f = object().GetComponent<engine::Image>()) frame = f->HandleAs<engine::Image>();
  if (auto* g = engine::Engine::Current().FindComponentOfType<PhotoGallery>(true))
    photoGallery = g->HandleAs<PhotoGallery>();
}

void PhotoGalleryCard::OnFirstFrame() { state = PhotoState::ENABLED; }

engine::RectTransform* PhotoGalleryCard::Rect() const {
  if (engine::RectTransform* r = rectTransform.get()) return r;
  return object().GetComponent<engine::RectTransform>();
}

void PhotoGalleryCard::Move(float x) {
  posX = x;
  state = PhotoState::MOVE;
}

void PhotoGalleryCard::Remove() {
  engine::GetLog().Log("remove");
  if (PhotoGallery* gallery = photoGallery.get()) gallery->SetMaxContSize();
  state = PhotoState::REMOVE;
}

void PhotoGalleryCard::PlayAnimation(const std::string& name) {
  if (engine::Animator* a = animator.get()) {
    // StopAnimator leaves the animator disabled, so it is enabled again before playing.
    a->SetEnabled(true);
    a->Play(name);
  }
  if (!flashlights) return;
  engine::Handle<engine::Object> flash = engine::Instantiate(*flashlights, &object());
  // The flash becomes a sibling of the card. Rotation, scale and position are set afterwards
  // because they are relative to the new parent; only x comes from the card.
  flash->SetParent(object().parent());
  engine::Transform& t = flash->transform();
  t.SetLocalRotation(engine::Quaternion::Identity());
  t.SetLocalScale(engine::Vector3(9, 9, 1));
  const engine::Vector3 at = t.localPosition();
  t.SetLocalPosition(engine::Vector3(transform().localPosition().x, at.y, at.z));
  engine::Remove(flash.get(), kFlashSeconds);
}

void PhotoGalleryCard::StopAnimator() {
  if (engine::Animator* a = animator.get()) a->SetEnabled(false);
}

void PhotoGalleryCard::Load() { engine::GetLog().Log("Photo card: Load()"); }

void PhotoGalleryCard::OnFrame() {
  engine::RectTransform* r = Rect();
  if (!r) return;
  const float step = SPEED * engine::GetTime().deltaTime;
  engine::Vector2 at = r->anchoredPosition();
  if (state == PhotoState::REMOVE) {
    // One and a half scaled heights below the anchor: height 200 at scale 0.5 ends at -150.
    const float bottom = -1.5f * r->rect().height * transform().localScale().y;
    if (at.y > bottom) {
      r->SetAnchoredPosition(engine::Vector2(at.x, at.y - step));
    } else {
      // Set before the call because the gallery removes this card; DELETE matches neither branch,
      // so DeletePhoto is not called again on a later frame.
      state = PhotoState::DELETE;
      if (PhotoGallery* gallery = photoGallery.get()) gallery->DeletePhoto(*this);
    }
  } else if (state == PhotoState::MOVE) {
    // Works to the right only: a target at or left of the card ends the move at once. The card may
    // stop past posX by less than one step, about 42 units at 60 frames per second.
    if (at.x < posX) {
      r->SetAnchoredPosition(engine::Vector2(at.x + step, at.y));
    } else {
      state = PhotoState::ENABLED;
    }
  }
}
