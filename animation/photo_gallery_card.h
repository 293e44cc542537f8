#pragma once

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

class PhotoGallery;

// One photo of the gallery's strip: a tinted frame with the photo in it. It slides down off the strip
// when deleted and slides right to close a gap.
class PhotoGalleryCard : public engine::Component {
  ENGINE_CLASS(PhotoGalleryCard, engine::Component)

 public:
  // SHARING and LOADING are declared and not entered.
  enum class PhotoState { ENABLED = 0, MOVE = 1, REMOVE = 2, DELETE = 3, SHARING = 4, LOADING = 5 };

  // The slide speed, interface units per second.
  static constexpr float SPEED = 2500.0f;

  PhotoState state = PhotoState::ENABLED;
  engine::Handle<engine::Object> mc_photo;
  engine::Handle<engine::Object> btnDelete;
  engine::Handle<engine::Object> btnShare;
  // The flash effect played over a new photo.
  std::shared_ptr<engine::Prefab> flashlights;
  // Shows the photo.
  engine::Handle<engine::Image> image;
  // The card's own image, tinted by the gallery.
  engine::Handle<engine::Image> frame;
  engine::Handle<engine::RectTransform> rectTransform;
  // The photo's file name: with ".png" for a loaded card, without for a new one.
  std::string fileName;
  // The scene folder the photo lies in ("12"), so a deletion removes exactly this card's file.
  std::string folderName;
  engine::Handle<engine::Animator> animator;
  engine::Handle<PhotoGallery> photoGallery;
  // Where a slide to the right ends (anchored x).
  float posX = 0;

  static void Describe(engine::ComponentBuilder<PhotoGalleryCard>& d) {
    d.Field("mc_photo", &PhotoGalleryCard::mc_photo)
        .Field("btnDelete", &PhotoGalleryCard::btnDelete)
        .Field("btnShare", &PhotoGalleryCard::btnShare)
        .Field("flashlights", &PhotoGalleryCard::flashlights)
        .Field("image", &PhotoGalleryCard::image)
        .Field("rectTransform", &PhotoGalleryCard::rectTransform);
  }

  // Slides right until its anchored x reaches `x`.
  void Move(float x);
  // Starts the deletion: the strip grows to its full height and the card slides down.
  void Remove();
  // Plays an animator state and a flash over the card, which goes after 2.6 s.
  void PlayAnimation(const std::string& name);
  void StopAnimator();
  void Load();

  // The card's rectangle: `rectTransform`, else the object's own.
  engine::RectTransform* Rect() const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
};
