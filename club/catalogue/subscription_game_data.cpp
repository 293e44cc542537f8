/*
 * Keeps a game's catalogue values and moves its five pictures between the loader, memory and the
 * listeners. Each picture is a slot made of a URL, an event and a texture, so one set of private
 * methods serves all five. Load and Unload both end in Set, which stores the new state and then
 * raises the slot's event.
 */
#include "club/catalogue/subscription_game_data.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "club/catalogue/subscription_image_loader.h"

namespace Kestrova::Subscription::Catalogue {

// The slots point at this object's own strings and events, which is why it must stay at its
// address. Their order must match the Image enum, as Slot uses the enum value as index: Promo is 3
// and finds the fourth row.
SubscriptionGameData::SubscriptionGameData(std::string popup_title, std::string popup_subtitle, std::string card_title,
                                           std::string card_subtitle, std::string description, std::string store_url,
                                           bool display_new_notification, engine::Color card_color_light,
                                           engine::Color card_color_dark, engine::Color popup_color,
                                           std::string card_icon_url, std::string main_image_url, std::string video_url,
                                           std::string video_thumbnail_url, bool coming_soon,
                                           std::string promo_image_url, std::string special_image_url,
                                           std::string special_description)
    : popup_title_(std::move(popup_title)),
      popup_subtitle_(std::move(popup_subtitle)),
      card_title_(std::move(card_title)),
      card_subtitle_(std::move(card_subtitle)),
      description_(std::move(description)),
      store_url_(std::move(store_url)),
      display_new_notification_(display_new_notification),
      card_color_light_(card_color_light),
      card_color_dark_(card_color_dark),
      popup_color_(popup_color),
      card_icon_url_(std::move(card_icon_url)),
      main_image_url_(std::move(main_image_url)),
      video_url_(std::move(video_url)),
      video_thumbnail_url_(std::move(video_thumbnail_url)),
      coming_soon_(coming_soon),
      promo_image_url_(std::move(promo_image_url)),
      special_image_url_(std::move(special_image_url)),
      special_description_(std::move(special_description)),
      images_{{{&card_icon_url_, &OnCardIconImageLoaded, nullptr},
               {&main_image_url_, &OnMainImageLoaded, nullptr},
               {&video_thumbnail_url_, &OnVideoThumbnailImageLoaded, nullptr},
               {&promo_image_url_, &OnPromoImageLoaded, nullptr},
               {&special_image_url_, &OnSpecialImageLoaded, nullptr}}} {}

// An empty URL and one of blanks alone both give false. The cast matters because isspace is
// undefined for negative char values.
bool SubscriptionGameData::HasSpecialContent() const {
  return std::any_of(special_image_url_.begin(), special_image_url_.end(),
                     [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
}

void SubscriptionGameData::Set(Image image, Texture texture) {
  ImageSlot& slot = Slot(image);
  // Stored before the event is raised, so listeners that read the picture through its getter see
  // the new one.
  slot.texture = std::move(texture);
  if (slot.loaded->size() > 0) slot.loaded->Invoke(*this);
}

void SubscriptionGameData::Preload(Image image) {
  const ImageSlot& slot = Slot(image);
  if (slot.url->empty() || slot.texture) return;
  if (std::filesystem::exists(SubscriptionImageLoader::GetFilePath(*slot.url, FOLDER_NAME))) return;
  SubscriptionImageLoader::PreloadTexture(*slot.url, FOLDER_NAME);
}

void SubscriptionGameData::Load(Image image) {
  const ImageSlot& slot = Slot(image);
  if (slot.url->empty() || slot.texture) return;
  // A stored texture is what stops a repeated request: two calls made before the first answer both
  // reach the loader, and each answer raises the event. The callback tests alive before it touches
  // this, which may be gone by then.
  SubscriptionImageLoader::GetTextureAsync(
      *slot.url,
      [this, image, alive = std::weak_ptr<int>(alive_)](Texture texture) {
        // An entry dropped meanwhile has nobody to show the picture to.
        if (alive.expired()) return;
        Set(image, std::move(texture));
      },
      FOLDER_NAME, false);
}

void SubscriptionGameData::Unload(Image image) {
  // With nothing in memory no event is raised. Otherwise the slot gives up its share, and the
  // texture itself lives on while somebody else holds it.
  if (!Slot(image).texture) return;
  Set(image, nullptr);
}

}  // namespace Kestrova::Subscription::Catalogue
