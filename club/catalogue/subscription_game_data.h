#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/utils/event.h"
#include "engine/math/color.h"

namespace engine {
class Texture2D;
}

namespace Kestrova::Subscription::Catalogue {

// One game of the club's catalogue: its texts, colours and links, fixed at construction, and its five
// pictures, loaded on demand through the picture cache. Each picture change (load and unload alike)
// raises the picture's event with the entry. Main thread.
class SubscriptionGameData {
 public:
  using Texture = std::shared_ptr<engine::Texture2D>;
  using ImageEvent = Utils::Event<SubscriptionGameData&>;

  // The cache folder of every catalogue picture, under the persistent data folder.
  static constexpr const char* FOLDER_NAME = "SubscriptionGameTextures";

  SubscriptionGameData(std::string popup_title, std::string popup_subtitle, std::string card_title,
                       std::string card_subtitle, std::string description, std::string store_url,
                       bool display_new_notification, engine::Color card_color_light, engine::Color card_color_dark,
                       engine::Color popup_color, std::string card_icon_url, std::string main_image_url,
                       std::string video_url, std::string video_thumbnail_url, bool coming_soon,
                       std::string promo_image_url, std::string special_image_url, std::string special_description);
  // A pending load's callback finds a destroyed entry gone, so entries are not copied.
  SubscriptionGameData(const SubscriptionGameData&) = delete;
  SubscriptionGameData& operator=(const SubscriptionGameData&) = delete;

  const std::string& PopupTitle() const { return popup_title_; }
  const std::string& PopupSubtitle() const { return popup_subtitle_; }
  const std::string& CardTitle() const { return card_title_; }
  const std::string& CardSubtitle() const { return card_subtitle_; }
  const std::string& Description() const { return description_; }
  const std::string& StoreUrl() const { return store_url_; }
  bool DisplayNewNotification() const { return display_new_notification_; }
  const engine::Color& LightCardColor() const { return card_color_light_; }
  const engine::Color& DarkCardColor() const { return card_color_dark_; }
  const engine::Color& PopupColor() const { return popup_color_; }
  const std::string& CardIconUrl() const { return card_icon_url_; }
  const std::string& MainImageUrl() const { return main_image_url_; }
  const std::string& VideoUrl() const { return video_url_; }
  const std::string& VideoThumbnailUrl() const { return video_thumbnail_url_; }
  bool ComingSoon() const { return coming_soon_; }
  const std::string& PromoImageUrl() const { return promo_image_url_; }
  const std::string& SpecialImageUrl() const { return special_image_url_; }
  const std::string& SpecialDescription() const { return special_description_; }

  // The special picture's URL holds more than white space.
  bool HasSpecialContent() const;

  // The pictures in memory (none until loaded). Setting one stores it and raises its event.
  const Texture& CardIcon() const { return Slot(Image::CardIcon).texture; }
  const Texture& MainImage() const { return Slot(Image::Main).texture; }
  const Texture& VideoThumbnailImage() const { return Slot(Image::VideoThumbnail).texture; }
  const Texture& PromoImage() const { return Slot(Image::Promo).texture; }
  const Texture& SpecialImage() const { return Slot(Image::Special).texture; }
  void SetCardIcon(Texture texture) { Set(Image::CardIcon, std::move(texture)); }
  void SetMainImage(Texture texture) { Set(Image::Main, std::move(texture)); }
  void SetVideoThumbnailImage(Texture texture) { Set(Image::VideoThumbnail, std::move(texture)); }
  void SetPromoImage(Texture texture) { Set(Image::Promo, std::move(texture)); }
  void SetSpecialImage(Texture texture) { Set(Image::Special, std::move(texture)); }

  ImageEvent OnCardIconImageLoaded{"SubscriptionGameData.OnCardIconImageLoaded"};
  ImageEvent OnMainImageLoaded{"SubscriptionGameData.OnMainImageLoaded"};
  ImageEvent OnVideoThumbnailImageLoaded{"SubscriptionGameData.OnVideoThumbnailImageLoaded"};
  ImageEvent OnPromoImageLoaded{"SubscriptionGameData.OnPromoImageLoaded"};
  ImageEvent OnSpecialImageLoaded{"SubscriptionGameData.OnSpecialImageLoaded"};

  // Preload: downloads the picture into the disk cache unless its URL is empty, it is in memory or
  // it is cached. Load: unless its URL is empty or it is in memory, reads it from the cache (or
  // downloads it) and sets it to whatever arrives, none included. Unload: when in memory, drops it
  // and sets it to none.
  void PreloadCardIconImage() { Preload(Image::CardIcon); }
  void LoadCardIconImage() { Load(Image::CardIcon); }
  void UnloadCardIconImage() { Unload(Image::CardIcon); }
  void PreloadMainImage() { Preload(Image::Main); }
  void LoadMainImage() { Load(Image::Main); }
  void UnloadMainImage() { Unload(Image::Main); }
  void PreloadVideoThumbnailImage() { Preload(Image::VideoThumbnail); }
  void LoadVideoThumbnailImage() { Load(Image::VideoThumbnail); }
  void UnloadVideoThumbnailImage() { Unload(Image::VideoThumbnail); }
  void PreloadPromoImage() { Preload(Image::Promo); }
  void LoadPromoImage() { Load(Image::Promo); }
  void UnloadPromoImage() { Unload(Image::Promo); }
  void PreloadSpecialImage() { Preload(Image::Special); }
  void LoadSpecialImage() { Load(Image::Special); }
  void UnloadSpecialImage() { Unload(Image::Special); }

 private:
  enum class Image { CardIcon, Main, VideoThumbnail, Promo, Special };
  struct ImageSlot {
    const std::string* url;
    ImageEvent* loaded;
    Texture texture;
  };

  ImageSlot& Slot(Image image) { return images_[static_cast<std::size_t>(image)]; }
  const ImageSlot& Slot(Image image) const { return images_[static_cast<std::size_t>(image)]; }
  void Set(Image image, Texture texture);
  void Preload(Image image);
  void Load(Image image);
  void Unload(Image image);

  std::string popup_title_;
  std::string popup_subtitle_;
  std::string card_title_;
  std::string card_subtitle_;
  std::string description_;
  std::string store_url_;
  bool display_new_notification_ = false;
  engine::Color card_color_light_ = engine::Color::White();
  engine::Color card_color_dark_ = engine::Color::White();
  engine::Color popup_color_ = engine::Color::White();
  std::string card_icon_url_;
  std::string main_image_url_;
  std::string video_url_;
  std::string video_thumbnail_url_;
  bool coming_soon_ = false;
  std::string promo_image_url_;
  std::string special_image_url_;
  std::string special_description_;

  std::array<ImageSlot, 5> images_;
  // Dies with the entry, so that a load answering later finds it gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Kestrova::Subscription::Catalogue
