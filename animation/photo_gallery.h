#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "animation/photo_gallery_card.h"
#include "engine/component.h"
#include "engine/date_time.h"
#include "engine/handle.h"
#include "engine/math/color32.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/ui/rect_transform.h"
#include "framework/bars_container.h"
#include "framework/play_obj.h"

// The photos of a decorated scene: takes a photo of the main camera's view without the interface,
// keeps it as a PNG file per scene and shows the photos as tilted cards in a horizontal strip that
// bounces at its end. Under the photo album's main camera it shows the photos of every scene.
class PhotoGallery : public engine::Component {
  ENGINE_CLASS(PhotoGallery, engine::Component)

 public:
  // DELETING and SHARING are declared and not entered.
  enum class PhotoGalleryState { DISABLED = 0, ENABLED = 1, DELETING = 2, SHARING = 3, BOUNCING = 4 };

  // Photos are this many pixels high before the square is cut.
  static constexpr int kPhotoHeight = 768;

  PhotoGalleryState state = PhotoGalleryState::DISABLED;
  // The card frame colours.
  std::vector<engine::Color32> colors{
      {255, 220, 255, 255}, {220, 255, 255, 255}, {220, 220, 255, 255}, {230, 230, 230, 255}, {255, 255, 255, 255}};
  engine::Handle<engine::RectTransform> scrollView;
  // The strip that holds the cards.
  engine::Handle<engine::RectTransform> cont;
  engine::Handle<engine::SpriteRenderer> bgMask;
  std::shared_ptr<engine::Prefab> photoCardObj;
  std::vector<std::shared_ptr<engine::Sprite>> images;  // not used
  // The cards in strip order, left to right.
  std::vector<engine::Handle<PhotoGalleryCard>> photos;
  engine::Handle<engine::Object> canvas;
  int spacingBetweenPhotos = 10;
  engine::Vector2 originalScrollViewSize;
  engine::Vector2 originalContSize;
  float bouncedPositionX = 0;
  float bounceSpeed = 0;
  engine::Handle<Vantor::BarsContainer> barsContainer;
  // The objects of the scene's scroll arrows and category lists.
  std::vector<engine::Handle<engine::Object>> scrollArrows;
  std::vector<engine::Handle<engine::Object>> catControllers;
  std::vector<engine::Handle<Vantor::PlayObj>> playObjectsToHide;
  // Raised when the last card of a scene is deleted.
  engine::SceneEvent deletedLastPhoto;
  // The object whose x centres the photo; without it "smart_obj", else world x 0.
  engine::Handle<engine::Object> photoTarget;
  int paddingX = 400;

  static void Describe(engine::ComponentBuilder<PhotoGallery>& d) {
    d.Field("colors", &PhotoGallery::colors)
        .Field("scrollView", &PhotoGallery::scrollView)
        .Field("cont", &PhotoGallery::cont)
        .Field("bgMask", &PhotoGallery::bgMask)
        .Field("photoCardObj", &PhotoGallery::photoCardObj)
        .Field("images", &PhotoGallery::images)
        .Field("photos", &PhotoGallery::photos)
        .Field("spacingBetweenPhotos", &PhotoGallery::spacingBetweenPhotos)
        .Field("deletedLastPhoto", &PhotoGallery::deletedLastPhoto)
        .Field("photoTarget", &PhotoGallery::photoTarget)
        .Field("paddingX", &PhotoGallery::paddingX)
        .Method("TakePhoto", &PhotoGallery::TakePhoto)
        .Method("LoadPhotos", &PhotoGallery::LoadPhotos)
        .Method("ShowAllPhotos", &PhotoGallery::ShowAllPhotos)
        .Method("SetStateEnabled", &PhotoGallery::SetStateEnabled);
  }

  // One card per saved photo: of this scene, or of every scene in album mode.
  void LoadPhotos();
  // Photographs the main camera's view around the target, saves it and adds its card at the end.
  void TakePhoto();
  // Writes the picture as "<persistent data>/all_photos/<scene id>/<fileName>.png"; false (logged)
  // when it cannot.
  bool SaveToFile(const engine::Texture2D& texture, const std::string& fileName);
  void ShowAllPhotos() { DisplayPhotos(); }
  // Lays the cards out along the strip and scrolls to its end.
  void DisplayPhotos();
  void ScrollToGalleryEnd();
  // The strip and its view grow to the full photo height, remembering their sizes.
  void SetMaxContSize();
  void SetOriginalContSize();
  // Closes the gap of a card that slid off, removes it and its file.
  void DeletePhoto(PhotoGalleryCard& card);
  void HideNotPhotogenicObjects(bool hide);
  void SetStateEnabled() { state = PhotoGalleryState::ENABLED; }
  engine::Routine PlayPhotoTakenAnimation();

  // Whether the main camera carries the photo album.
  static bool IsAlbumMode();
  // "photo_" + month, day, hour, minute and second of the local time, without leading zeros.
  static std::string PhotoNameAt(const engine::DateTime& localTime);
  // `baseName`, or with "_2", "_3", … when a photo of that name already lies in `folder`.
  static std::string UnusedPhotoName(const std::filesystem::path& folder, const std::string& baseName);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The first card's width times its x scale; 0 without cards.
  float CardWidth() const;
  void HideCardsNotLaidOut();
  PhotoGalleryCard* AddCard(const std::shared_ptr<engine::Sprite>& sprite);
  void ClearCards();
};
