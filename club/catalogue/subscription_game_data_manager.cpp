/*
 * Turns the configuration's raw games into shared entries and hands out filtered lists of them.
 * Init rebuilds the catalogue and requests the first picture of each game for the disk cache; the
 * two getters split the entries by their coming-soon flag. The screen preload then works on the
 * released ones.
 */
#include "club/catalogue/subscription_game_data_manager.h"

#include "engine/engine_startup.h"
#include "engine/html_color.h"

namespace Kestrova::Subscription::Catalogue {

std::vector<std::shared_ptr<SubscriptionGameData>> SubscriptionGameDataManager::Data;

ENGINE_ON_STARTUP_RESET(&SubscriptionGameDataManager::ResetForTests);

namespace {

// An unparsable colour stays white, as the parser leaves it.
engine::Color ParsedColor(const std::string& text) {
  engine::Color color = engine::Color::White();
  engine::HtmlColor::TryParseHtmlString(text, color);
  return color;
}

// The result shares the entries, so a list taken earlier stays usable after Init has cleared Data.
std::vector<std::shared_ptr<SubscriptionGameData>> Where(bool coming_soon) {
  std::vector<std::shared_ptr<SubscriptionGameData>> games;
  for (const auto& entry : SubscriptionGameDataManager::Data)
    if (entry->ComingSoon() == coming_soon) games.push_back(entry);
  return games;
}

}  // namespace

void SubscriptionGameDataManager::Init(const std::vector<Config::SubscriptionScreenRawGameData>& rawGameData) {
  // Gives up the catalogue's share alone; entries still held by a card or screen live on.
  Data.clear();
  for (const Config::SubscriptionScreenRawGameData& raw : rawGameData) {
    auto entry = std::make_shared<SubscriptionGameData>(
        raw.popup_title, raw.popup_subtitle, raw.card_title, raw.card_subtitle, raw.description, raw.store_url,
        raw.display_new_notification, ParsedColor(raw.card_color_light), ParsedColor(raw.card_color_dark),
        ParsedColor(raw.popup_color), raw.card_icon_url, raw.main_image_url, raw.video_url, raw.thumbnail_url,
        raw.coming_soon, raw.promo_image_url, raw.special_image_url, raw.special_description);
    if (entry->ComingSoon())
      entry->PreloadPromoImage();
    else
      entry->PreloadCardIconImage();
    // Comes last, because the move leaves entry empty and the preload calls above still need it.
    Data.push_back(std::move(entry));
  }
}

std::vector<std::shared_ptr<SubscriptionGameData>> SubscriptionGameDataManager::GetReleasedGamesData() {
  return Where(false);
}

std::vector<std::shared_ptr<SubscriptionGameData>> SubscriptionGameDataManager::GetComingSoonGamesData() {
  return Where(true);
}

void SubscriptionGameDataManager::PreloadSubscriptionGamesScreenImages() {
  // Coming-soon games are left out, as the detail screen steps through the released list.
  for (const auto& entry : GetReleasedGamesData()) {
    entry->PreloadMainImage();
    if (entry->HasSpecialContent())
      entry->PreloadSpecialImage();
    else
      entry->PreloadVideoThumbnailImage();
  }
}

}  // namespace Kestrova::Subscription::Catalogue
