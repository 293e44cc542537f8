/*
 * Tests the catalogue that is built from the raw game records, and the loading of each game's
 * pictures. Init replaces the static list with new entries and starts warming the disk cache,
 * while an entry's own Load and Unload methods fill and clear a picture in memory and raise an
 * event. Pictures come from a local server that counts requests per name, so a test can tell a
 * fetch from a cache hit. Downloads advance with Step, which is why the tests wait for a condition
 * first and call Settle before asserting that something did not happen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue_pictures_fixture.h"
#include "club/catalogue/subscription_game_data_manager.h"
#include "club/config/subscription_screen_raw_game_data.h"
#include "engine/render/texture2d.h"

namespace {

using Kestrova::Subscription::Catalogue::SubscriptionGameDataManager;
using Kestrova::Subscription::Config::SubscriptionScreenRawGameData;
using Texture = std::shared_ptr<engine::Texture2D>;

class SubscriptionGameDataTest : public CataloguePicturesTest {
 protected:
  static SubscriptionScreenRawGameData Game(const std::string& title, bool coming_soon = false) {
    SubscriptionScreenRawGameData raw;
    raw.card_title = title;
    raw.coming_soon = coming_soon;
    return raw;
  }
  // A picture served under `name`; its URL.
  std::string Picture(const std::string& name) {
    Serve(name, {200, Png(Plain(2, 2, {10, 20, 30}))});
    return Url(name);
  }
  // Steps first, so that downloads can finish and queue their files, then waits until the queued
  // file work is done. After this, request counts and cache files can be compared.
  void Settle(int frames = 10) {
    for (int i = 0; i < frames; ++i) Step();
    Kestrova::FileOperationQueue::WaitIdle();
  }
};

TEST_F(SubscriptionGameDataTest, InitMapsEveryMemberOfTheRecordInCatalogueOrder) {
  // Each text member gets a different value, so two members swapped in the mapping would show.
  SubscriptionScreenRawGameData raw;
  raw.popup_title = "Popup title";
  raw.popup_subtitle = "Popup subtitle";
  raw.card_title = "Card title";
  raw.card_subtitle = "Card subtitle";
  raw.description = "Description";
  raw.store_url = "https://store.test/game";
  raw.display_new_notification = true;
  // The three colours cover eight hex digits with alpha last, a colour name, and a text that is
  // neither. They give red with alpha 128/255 (hex 80), blue at 128/255, and white as the
  // fallback.
  raw.card_color_light = "#FF000080";
  raw.card_color_dark = "navy";
  raw.popup_color = "not a colour";
  raw.card_icon_url = "https://pictures.test/icon.png";
  raw.main_image_url = "https://pictures.test/main.png";
  raw.video_url = "https://videos.test/game.mp4";
  raw.thumbnail_url = "https://pictures.test/thumbnail.png";
  raw.promo_image_url = "https://pictures.test/promo.png";
  raw.special_image_url = "https://pictures.test/special.png";
  raw.special_description = "Special description";
  SubscriptionScreenRawGameData soon = Game("Soon", true);
  // The coming-soon game stands between the two released ones, so the filtered lists below also
  // show that the catalogue order is kept.
  SubscriptionGameDataManager::Init({raw, soon, Game("Last")});

  ASSERT_EQ(SubscriptionGameDataManager::Data.size(), 3u);
  const SubscriptionGameData& game = *SubscriptionGameDataManager::Data[0];
  EXPECT_EQ(game.PopupTitle(), "Popup title");
  EXPECT_EQ(game.PopupSubtitle(), "Popup subtitle");
  EXPECT_EQ(game.CardTitle(), "Card title");
  EXPECT_EQ(game.CardSubtitle(), "Card subtitle");
  EXPECT_EQ(game.Description(), "Description");
  EXPECT_EQ(game.StoreUrl(), "https://store.test/game");
  EXPECT_TRUE(game.DisplayNewNotification());
  EXPECT_EQ(game.LightCardColor(), engine::Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(game.DarkCardColor(), engine::Color(0, 0, 128 / 255.0f, 1));
  EXPECT_EQ(game.PopupColor(), engine::Color::White());
  EXPECT_EQ(game.CardIconUrl(), "https://pictures.test/icon.png");
  EXPECT_EQ(game.MainImageUrl(), "https://pictures.test/main.png");
  EXPECT_EQ(game.VideoUrl(), "https://videos.test/game.mp4");
  EXPECT_EQ(game.VideoThumbnailUrl(), "https://pictures.test/thumbnail.png");
  EXPECT_FALSE(game.ComingSoon());
  EXPECT_EQ(game.PromoImageUrl(), "https://pictures.test/promo.png");
  EXPECT_EQ(game.SpecialImageUrl(), "https://pictures.test/special.png");
  EXPECT_EQ(game.SpecialDescription(), "Special description");

  const auto released = SubscriptionGameDataManager::GetReleasedGamesData();
  ASSERT_EQ(released.size(), 2u);
  EXPECT_EQ(released[0]->CardTitle(), "Card title");
  EXPECT_EQ(released[1]->CardTitle(), "Last");
  const auto comingSoon = SubscriptionGameDataManager::GetComingSoonGamesData();
  ASSERT_EQ(comingSoon.size(), 1u);
  EXPECT_EQ(comingSoon[0]->CardTitle(), "Soon");

  // A new list replaces the catalogue whole.
  SubscriptionGameDataManager::Init({Game("Only")});
  ASSERT_EQ(SubscriptionGameDataManager::Data.size(), 1u);
  EXPECT_EQ(SubscriptionGameDataManager::Data[0]->CardTitle(), "Only");
  // This record sets no colour at all and ends up white, like the unreadable one above.
  EXPECT_EQ(SubscriptionGameDataManager::Data[0]->LightCardColor(), engine::Color::White());
}

TEST_F(SubscriptionGameDataTest, SpecialContentNeedsMoreThanWhiteSpace) {
  struct Case {
    std::string url;
    bool special;
  };
  // The last row has a leading blank: white space around an address does no harm, it just does not
  // count as one by itself.
  const Case cases[] = {{"", false}, {"   ", false}, {" \t\n", false}, {" https://pictures.test/s.png", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.url + "'");
    SubscriptionScreenRawGameData raw = Game("Game");
    raw.special_image_url = c.url;
    SubscriptionGameDataManager::Init({raw});
    EXPECT_EQ(SubscriptionGameDataManager::Data[0]->HasSpecialContent(), c.special);
  }
}

TEST_F(SubscriptionGameDataTest, InitWarmsTheCacheForThePictureTheClubScreenShowsFirst) {
  SubscriptionScreenRawGameData released = Game("Released");
  released.card_icon_url = Picture("released_icon.png");
  released.promo_image_url = Picture("released_promo.png");
  SubscriptionScreenRawGameData soon = Game("Soon", true);
  soon.card_icon_url = Picture("soon_icon.png");
  soon.promo_image_url = Picture("soon_promo.png");
  // A released game needs its icon first and a coming-soon game its promo picture, so one picture
  // of each record is fetched and the other is left alone.
  SubscriptionGameDataManager::Init({released, soon});
  // Once the two wanted files are on disk, Settle gives an unwanted request time to reach the
  // server before the zeros are checked.
  ASSERT_TRUE(StepUntil(
      [&] { return !CacheFile(released.card_icon_url).empty() && !CacheFile(soon.promo_image_url).empty(); }));
  Settle();
  EXPECT_EQ(Requests("released_icon.png"), 1);
  EXPECT_EQ(Requests("soon_promo.png"), 1);
  EXPECT_EQ(Requests("released_promo.png"), 0);
  EXPECT_EQ(Requests("soon_icon.png"), 0);
  // Preloading keeps no picture in memory.
  EXPECT_EQ(SubscriptionGameDataManager::Data[0]->CardIcon(), nullptr);

  // The same catalogue again: the cached pictures are not fetched again.
  SubscriptionGameDataManager::Init({released, soon});
  // Init has made new entries, so it is the file on disk, not an earlier entry, that spares the
  // second request.
  Settle();
  EXPECT_EQ(Requests("released_icon.png"), 1);
  EXPECT_EQ(Requests("soon_promo.png"), 1);
}

TEST_F(SubscriptionGameDataTest, DetailScreenPreloadWarmsMainAndSpecialOrThumbnailOfReleasedGames) {
  SubscriptionScreenRawGameData special = Game("Special");
  special.main_image_url = Picture("special_main.png");
  special.special_image_url = Picture("special_special.png");
  special.thumbnail_url = Picture("special_thumb.png");
  SubscriptionScreenRawGameData plain = Game("Plain");
  plain.main_image_url = Picture("plain_main.png");
  // Blank text counts as no special picture, so this game falls back to its thumbnail, whereas the
  // game above has a real one and its thumbnail stays unfetched.
  plain.special_image_url = "   ";
  plain.thumbnail_url = Picture("plain_thumb.png");
  SubscriptionScreenRawGameData soon = Game("Soon", true);
  soon.main_image_url = Picture("soon_main.png");
  soon.thumbnail_url = Picture("soon_thumb.png");
  // None of these records has an icon or a promo picture, so Init fetches nothing and the requests
  // counted below come from the detail screen preload.
  SubscriptionGameDataManager::Init({special, plain, soon});
  SubscriptionGameDataManager::PreloadSubscriptionGamesScreenImages();
  ASSERT_TRUE(StepUntil([&] {
    return !CacheFile(special.special_image_url).empty() && !CacheFile(plain.thumbnail_url).empty() &&
           !CacheFile(special.main_image_url).empty() && !CacheFile(plain.main_image_url).empty();
  }));
  Settle();
  // Both released games fetch their main picture plus one more. The coming-soon game fetches
  // neither, although both of its addresses are served.
  const std::pair<const char*, int> expected[] = {
      {"special_main.png", 1}, {"special_special.png", 1}, {"special_thumb.png", 0}, {"plain_main.png", 1},
      {"plain_thumb.png", 1},  {"soon_main.png", 0},       {"soon_thumb.png", 0}};
  for (const auto& [name, count] : expected) EXPECT_EQ(Requests(name), count) << name;
}

// The five pictures share one implementation; each must reach its own URL, property and event.
TEST_F(SubscriptionGameDataTest, EachPictureLoadsAndUnloadsThroughItsOwnUrlPropertyAndEvent) {
  using Data = SubscriptionGameData;
  // Member pointers let one loop run the same checks on the five pictures. A row names the raw
  // record's address field and the entry's methods, property and event that belong together.
  struct Case {
    const char* name;
    std::string SubscriptionScreenRawGameData::*url;
    void (Data::*load)();
    void (Data::*unload)();
    void (Data::*preload)();
    const Texture& (Data::*image)() const;
    Data::ImageEvent Data::*event;
  };
  const Case cases[] = {
      {"icon.png", &SubscriptionScreenRawGameData::card_icon_url, &Data::LoadCardIconImage, &Data::UnloadCardIconImage,
       &Data::PreloadCardIconImage, &Data::CardIcon, &Data::OnCardIconImageLoaded},
      {"main.png", &SubscriptionScreenRawGameData::main_image_url, &Data::LoadMainImage, &Data::UnloadMainImage,
       &Data::PreloadMainImage, &Data::MainImage, &Data::OnMainImageLoaded},
      {"thumbnail.png", &SubscriptionScreenRawGameData::thumbnail_url, &Data::LoadVideoThumbnailImage,
       &Data::UnloadVideoThumbnailImage, &Data::PreloadVideoThumbnailImage, &Data::VideoThumbnailImage,
       &Data::OnVideoThumbnailImageLoaded},
      {"promo.png", &SubscriptionScreenRawGameData::promo_image_url, &Data::LoadPromoImage, &Data::UnloadPromoImage,
       &Data::PreloadPromoImage, &Data::PromoImage, &Data::OnPromoImageLoaded},
      {"special.png", &SubscriptionScreenRawGameData::special_image_url, &Data::LoadSpecialImage,
       &Data::UnloadSpecialImage, &Data::PreloadSpecialImage, &Data::SpecialImage, &Data::OnSpecialImageLoaded},
  };
  SubscriptionScreenRawGameData raw = Game("Game", true);  // coming soon: Init preloads the promo picture
  for (const Case& c : cases) raw.*c.url = Url(c.name);
  // The position in the table sets the height, from 3x1 for the icon to 3x5 for the special
  // picture. A picture that lands in the wrong property is then recognised by its size.
  for (const Case& c : cases) Serve(c.name, {200, Png(Plain(3, 1 + static_cast<int>(&c - cases), {5, 6, 7}))});
  SubscriptionGameDataManager::Init({raw});
  // Lets the promo preload started by Init finish, so that it cannot change a request count in the
  // middle of a case.
  Settle();
  const std::shared_ptr<Data> game = SubscriptionGameDataManager::Data[0];

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int height = 1 + static_cast<int>(&c - cases);
    // Every event of the entry, with the picture its own property held when it was raised.
    std::vector<std::pair<std::string, Texture>> heard;
    std::vector<int> ids;
    // Listens to all five events, not just the one under test, so a load that raises a neighbour's
    // event adds an entry with the wrong name. The property is read inside the handler, which
    // proves that it is set before the event is raised.
    for (const Case& other : cases)
      ids.push_back((game.get()->*other.event).Add([&heard, &other](Data& entry) {
        heard.emplace_back(other.name, (entry.*other.image)());
      }));

    (game.get()->*c.load)();
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, c.name);
    ASSERT_NE(heard[0].second, nullptr);
    EXPECT_EQ(heard[0].second->height(), height);
    EXPECT_EQ((game.get()->*c.image)(), heard[0].second);

    // Loaded already: neither a request nor an event; a preload does nothing either.
    const int requests = Requests(c.name);
    (game.get()->*c.load)();
    (game.get()->*c.preload)();
    // Five more frames let a request or event that should not happen show itself.
    Settle(5);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(Requests(c.name), requests);

    (game.get()->*c.unload)();
    // No frame passes between the unload and this check: the picture is dropped and the event
    // raised within the call. A second unload has nothing to drop and stays silent.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, c.name);
    EXPECT_EQ(heard[1].second, nullptr);
    (game.get()->*c.unload)();
    EXPECT_EQ(heard.size(), 2u);

    // The listeners refer to heard, which ends with this pass of the loop, so they must be gone
    // before the next case raises events on the same entry. The ids were stored in table order,
    // which pairs each with its event.
    for (std::size_t i = 0; i < ids.size(); ++i) (game.get()->*cases[i].event).Remove(ids[i]);
  }
}

TEST_F(SubscriptionGameDataTest, LoadsWithoutAPictureAndLateAnswers) {
  SubscriptionScreenRawGameData raw = Game("Game");
  raw.main_image_url = Url("missing.png");
  // A released game's promo picture is not preloaded by Init, so the later load has to go to the
  // server instead of finding a cached file.
  raw.promo_image_url = Picture("late.png");
  SubscriptionGameDataManager::Init({raw});
  std::shared_ptr<SubscriptionGameData> game = SubscriptionGameDataManager::Data[0];
  int iconEvents = 0;
  std::vector<Texture> mainEvents;
  game->OnCardIconImageLoaded.Add([&](SubscriptionGameData&) { ++iconEvents; });
  // A listener added twice hears every change twice.
  for (int i = 0; i < 2; ++i)
    game->OnMainImageLoaded.Add([&](SubscriptionGameData& entry) { mainEvents.push_back(entry.MainImage()); });

  // No URL: nothing is asked and nothing is raised.
  game->LoadCardIconImage();
  game->PreloadCardIconImage();
  // A download that fails still sets the picture (to none), which is raised.
  game->LoadMainImage();
  // One event reaches two listeners, which gives 2 entries. Both are null because nothing is
  // served under missing.png.
  ASSERT_TRUE(StepUntil([&] { return mainEvents.size() == 2; }));
  EXPECT_EQ(mainEvents, (std::vector<Texture>{nullptr, nullptr}));
  EXPECT_EQ(iconEvents, 0);
  // A failed download must also take its address off the loading list, or it would look as if it
  // were still running.
  EXPECT_TRUE(SubscriptionImageLoader::loading_images.empty());

  // An entry dropped by a new catalogue before its picture arrives is left alone by the answer.
  game->LoadPromoImage();
  // The weak pointer watches the entry without keeping it alive. The test's own reference goes
  // with reset and the catalogue's with Init, so expired also shows that the pending download
  // holds no owning reference.
  std::weak_ptr<SubscriptionGameData> dropped = game;
  game.reset();
  SubscriptionGameDataManager::Init({Game("Other")});
  EXPECT_TRUE(dropped.expired());
  // Waits until the request has been made and has ended, so the answer really arrives after the
  // entry is gone. The catalogue's new first entry must not receive that picture.
  ASSERT_TRUE(StepUntil([&] { return SubscriptionImageLoader::loading_images.empty() && Requests("late.png") == 1; }));
  Settle();
  EXPECT_EQ(SubscriptionGameDataManager::Data[0]->PromoImage(), nullptr);
}

}  // namespace
