/*
 * Runs the detail screen, which shows one released game at a time and steps to its neighbours. The
 * game shown is static state: OpenScreen sets it while requesting the scene, and the screen reads
 * it on its first frame. SetupCurrentGameDataUI fills the texts, shows pictures in memory and
 * subscribes for the others, which come in through PictureArrived. A step sets the new game, fades
 * the content out, refills it and fades it back in. Removal ends the subscriptions before it
 * unloads the pictures.
 */
#include "club/catalogue/subscription_games_screen_manager.h"

#include <algorithm>
#include <cctype>

#include "club/catalogue/catalogue_layout.h"
#include "club/catalogue/fullscreen_video_popup.h"
#include "club/catalogue/subscription_game_data.h"
#include "club/catalogue/subscription_game_data_manager.h"
#include "club/config/subscription_localization_manager.h"
#include "club/screens/screen_tweens.h"
#include "club/screens/special_content_image_popup.h"
#include "club/screens/subscription_manager.h"
#include "club/screens/subscription_screen_root.h"
#include "club/screens/warning_header_popup.h"
#include "club/ui/is_android_condition.h"
#include "core/iabrowser/ovik_in_app_browser.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/texture2d.h"
#include "engine/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::Catalogue {

ENGINE_REGISTER_COMPONENT(SubscriptionGamesScreenManager);

using Scenes = SubscriptionManager::SubscriptionManager;

// Static, so that OpenScreen can set the game without having a screen instance at hand.
SubscriptionGamesScreenManager::Entry SubscriptionGamesScreenManager::currentGameData;
Utils::Event<const SubscriptionGamesScreenManager::Entry&> SubscriptionGamesScreenManager::OnCurrentGameDataChanged{
    "SubscriptionGamesScreenManager.OnCurrentGameDataChanged"};
ENGINE_ON_STARTUP_RESET(&SubscriptionGamesScreenManager::ResetForTests);

namespace {

constexpr float kStepColourTime = 0.4f;
constexpr float kStepFadeTime = 0.2f;

// Empty text counts as blank, since all_of is true for an empty range.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

void SubscriptionGamesScreenManager::ResetForTests() {
  currentGameData = nullptr;
  OnCurrentGameDataChanged.Clear();
}

void SubscriptionGamesScreenManager::Describe(engine::ComponentBuilder<SubscriptionGamesScreenManager>& d) {
  d.Field("gameContentCanvasGroup", &SubscriptionGamesScreenManager::gameContentCanvasGroup)
      .Field("holderRectTransform", &SubscriptionGamesScreenManager::holderRectTransform)
      .Field("rightInfoHolderRectTransform", &SubscriptionGamesScreenManager::rightInfoHolderRectTransform)
      .Field("roundedBackground", &SubscriptionGamesScreenManager::roundedBackground)
      .Field("titleText", &SubscriptionGamesScreenManager::titleText)
      .Field("subtitleText", &SubscriptionGamesScreenManager::subtitleText)
      .Field("descriptionText", &SubscriptionGamesScreenManager::descriptionText)
      .Field("heroImage", &SubscriptionGamesScreenManager::heroImage)
      .Field("videoThumbnailImage", &SubscriptionGamesScreenManager::videoThumbnailImage)
      .Field("videoThumbnailImageGroup", &SubscriptionGamesScreenManager::videoThumbnailImageGroup)
      .Field("specialContentImage", &SubscriptionGamesScreenManager::specialContentImage)
      .Field("specialContentImageGroup", &SubscriptionGamesScreenManager::specialContentImageGroup)
      .Field("specialContentTextGroup", &SubscriptionGamesScreenManager::specialContentTextGroup)
      .Field("specialContentSubtitleText", &SubscriptionGamesScreenManager::specialContentSubtitleText)
      .Field("specialContentDescriptionText", &SubscriptionGamesScreenManager::specialContentDescriptionText)
      .Method("DownloadButtonClicked", &SubscriptionGamesScreenManager::DownloadButtonClicked)
      .Method("VideoThumbnailButtonClicked", &SubscriptionGamesScreenManager::VideoThumbnailButtonClicked)
      .Method("SpecialContentButtonClicked", &SubscriptionGamesScreenManager::SpecialContentButtonClicked)
      .Method("NextGameButtonClicked", &SubscriptionGamesScreenManager::NextGameButtonClicked)
      .Method("PreviousGameButtonClicked", &SubscriptionGamesScreenManager::PreviousGameButtonClicked)
      .Method("Close", &SubscriptionGamesScreenManager::Close);
}

void SubscriptionGamesScreenManager::OpenScreen(Entry initialGameData) {
  const std::string scene = Scenes::SUBSCRIPTION_GAMES_SCENE_NAME();
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  // With the scene already there the whole call is dropped, the passed game included, so the open
  // screen keeps its current one.
  if (scenes.GetSceneByName(scene)) return;
  scenes.LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
  // Set in the same call as the scene request, because the first frame fills nothing while the
  // current game is null.
  SetCurrentGameData(std::move(initialGameData));
}

void SubscriptionGamesScreenManager::SetCurrentGameData(Entry gameData) {
  // Stored before the event, so a listener reading currentGameData finds the same game it is
  // handed.
  currentGameData = std::move(gameData);
  OnCurrentGameDataChanged.Invoke(currentGameData);
}

std::string SubscriptionGamesScreenManager::SceneName() const { return Scenes::SUBSCRIPTION_GAMES_SCENE_NAME(); }

// The list is taken once and kept, so positions stay valid for this screen even if the catalogue
// is rebuilt meanwhile. A flag marks it as taken, as an empty list is a valid result too.
const std::vector<SubscriptionGamesScreenManager::Entry>& SubscriptionGamesScreenManager::GameData() {
  if (!gameDataTaken_) {
    gameData_ = SubscriptionGameDataManager::GetReleasedGamesData();
    gameDataTaken_ = true;
  }
  return gameData_;
}

// Compares the pointers, not the contents: with games A, B and C and B current the result is 1. A
// game outside the list, such as an entry of an earlier catalogue, gives -1.
int SubscriptionGamesScreenManager::CurrentPosition() {
  const auto& games = GameData();
  const auto found = std::find(games.begin(), games.end(), currentGameData);
  return found == games.end() ? -1 : static_cast<int>(found - games.begin());
}

void SubscriptionGamesScreenManager::OnFirstFrame() {
  // The club screen is switched off once the slide has finished, so it remains behind the holder
  // while that moves. Filling the content below does not wait for the slide.
  if (engine::RectTransform* holder = holderRectTransform.get())
    UI::SlideInFromBelow(*holder).OnComplete([] { UI::SubscriptionScreenRoot::SetEnabled(false); });
  if (engine::Image* background = roundedBackground.get()) background->color = engine::Color::White();
  SetupCurrentGameDataUI();
}

void SubscriptionGamesScreenManager::SetupCurrentGameDataUI() {
  // A copy of the shared pointer keeps this game alive and the same to the end of the method, even
  // if a listener called on the way changes currentGameData.
  const Entry g = currentGameData;
  if (!g) return;
  if (engine::Text* text = titleText.get()) text->SetText(g->PopupTitle());
  if (engine::Text* text = subtitleText.get()) text->SetText(g->PopupSubtitle());
  if (engine::Text* text = descriptionText.get()) text->SetText(g->Description());
  // Clears the previous game's pictures first; otherwise they would stay up while the new ones
  // load, and for good where a load brings nothing.
  for (const auto& image : {videoThumbnailImage, specialContentImage, heroImage})
    if (engine::RawImage* picture = image.get()) picture->texture = nullptr;
  // The hero is fully transparent until ShowOrLoad or PictureArrived gives it a texture and turns
  // its colour white.
  if (engine::RawImage* hero = heroImage.get()) hero->color = engine::Color(0, 0, 0, 0);
  ShowOrLoad(g, Picture::Main);
  // Special content and the video thumbnail exclude each other, so one of the two groups is shown
  // and one picture is requested for it.
  const bool special = g->HasSpecialContent();
  if (engine::Object* group = specialContentTextGroup.get()) group->SetActive(special);
  if (engine::Object* group = specialContentImageGroup.get()) group->SetActive(special);
  if (engine::Object* group = videoThumbnailImageGroup.get()) group->SetActive(!special);
  if (special) {
    if (engine::Text* text = specialContentDescriptionText.get()) text->SetText(g->SpecialDescription());
    if (engine::Text* text = specialContentSubtitleText.get()) text->color = g->DarkCardColor();
    ShowOrLoad(g, Picture::Special);
  } else {
    ShowOrLoad(g, Picture::VideoThumbnail);
  }

  const auto& games = GameData();
  // Loading the neighbours ahead lets a step find their pictures in memory, and unloading the far
  // positions keeps memory from growing with each game visited.
  const RingAround ring = RingAround::For(CurrentPosition(), static_cast<int>(games.size()));
  for (int position : ring.neighbours) {
    SubscriptionGameData& neighbour = *games[static_cast<std::size_t>(position)];
    neighbour.LoadMainImage();
    if (neighbour.HasSpecialContent())
      neighbour.LoadSpecialImage();
    else
      neighbour.LoadVideoThumbnailImage();
  }
  for (int position : ring.far) {
    SubscriptionGameData& far = *games[static_cast<std::size_t>(position)];
    // No need to ask which kind of content the game has: unloading a picture that is not in memory
    // does nothing.
    far.UnloadMainImage();
    far.UnloadSpecialImage();
    far.UnloadVideoThumbnailImage();
  }

  if (engine::Image* background = roundedBackground.get()) background->CrossFadeColor(g->PopupColor(), 0, false, true);
  // Done after the texts are set and the groups switched, since both change what the column has to
  // lay out.
  if (engine::RectTransform* column = rightInfoHolderRectTransform.get())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
}

namespace {

// The number is a Picture cast to int, so the cases must follow that enum's order: 0 main, 1 video
// thumbnail, otherwise special. The reference points into the game's slot and changes with it.
const SubscriptionGameData::Texture& TextureOf(const SubscriptionGameData& game, int picture) {
  switch (picture) {
    case 0:
      return game.MainImage();
    case 1:
      return game.VideoThumbnailImage();
    default:
      return game.SpecialImage();
  }
}

// Uses the same numbering as TextureOf; the two must change together, or a picture would wait on
// another one's event.
SubscriptionGameData::ImageEvent& EventOf(SubscriptionGameData& game, int picture) {
  switch (picture) {
    case 0:
      return game.OnMainImageLoaded;
    case 1:
      return game.OnVideoThumbnailImageLoaded;
    default:
      return game.OnSpecialImageLoaded;
  }
}

}  // namespace

// The result is null when the image's handle is empty, so callers test it before use.
engine::RawImage* SubscriptionGamesScreenManager::ImageFor(Picture picture) const {
  switch (picture) {
    case Picture::Main:
      return heroImage.get();
    case Picture::VideoThumbnail:
      return videoThumbnailImage.get();
    case Picture::Special:
      break;
  }
  return specialContentImage.get();
}

// Takes the picture from memory when it is there, without subscribing. Otherwise it listens for
// the picture's event and starts the load, and PictureArrived finishes the work.
void SubscriptionGamesScreenManager::ShowOrLoad(const Entry& game, Picture picture) {
  const int index = static_cast<int>(picture);
  engine::RawImage* image = ImageFor(picture);
  if (const auto& texture = TextureOf(*game, index)) {
    if (image) {
      image->texture = texture;
      image->color = engine::Color::White();
    }
    return;
  }
  // Coming back to a game whose load is still pending would otherwise leave two listeners, and the
  // older one's id would be overwritten below and could no longer be removed.
  Unsubscribe(*game, picture);
  Listeners& listeners = listeners_[game.get()];
  // The record shares the game, so the raw pointer used as its key stays valid until OnRemoved
  // clears the map.
  listeners.game = game;
  // Subscribed before the load starts, so an answer within the load call is still heard. The
  // handle covers the other end: the game can outlive this screen, and the listener then does
  // nothing.
  listeners.ids[static_cast<std::size_t>(index)] =
      EventOf(*game, index)
          .Add([self = HandleAs<SubscriptionGamesScreenManager>(), picture](SubscriptionGameData& entry) {
            if (SubscriptionGamesScreenManager* screen = self.get()) screen->PictureArrived(entry, picture);
          });
  // For an empty URL the load returns without raising the event, so the listener simply waits
  // until it is removed.
  switch (picture) {
    case Picture::Main:
      game->LoadMainImage();
      break;
    case Picture::VideoThumbnail:
      game->LoadVideoThumbnailImage();
      break;
    case Picture::Special:
      game->LoadSpecialImage();
      break;
  }
}

void SubscriptionGamesScreenManager::Unsubscribe(SubscriptionGameData& game, Picture picture) {
  // Uses find, which adds no record, and leaves a found one in place with its id at 0. OnRemoved
  // depends on this, as it calls here while walking the map.
  const auto found = listeners_.find(&game);
  if (found == listeners_.end()) return;
  int& id = found->second.ids[static_cast<std::size_t>(picture)];
  if (id) EventOf(game, static_cast<int>(picture)).Remove(id);
  id = 0;
}

void SubscriptionGamesScreenManager::PictureArrived(SubscriptionGameData& game, Picture picture) {
  // Comes before the checks, so each subscription serves one event, also for a game left behind or
  // a load without result. A later unload raises the event again but no longer reaches this
  // screen.
  Unsubscribe(game, picture);
  // A late picture of a game already left behind is not shown.
  if (currentGameData.get() != &game) return;
  const auto& texture = TextureOf(game, static_cast<int>(picture));
  // A load that brought nothing leaves the image as the setup cleared it.
  if (!texture) return;
  engine::RawImage* image = ImageFor(picture);
  if (!image) return;
  image->texture = texture;
  image->color = engine::Color::White();
}

void SubscriptionGamesScreenManager::NextGameButtonClicked() {
  StepTo(RingAround::Next(CurrentPosition(), static_cast<int>(GameData().size())));
}

void SubscriptionGamesScreenManager::PreviousGameButtonClicked() {
  StepTo(RingAround::Previous(CurrentPosition(), static_cast<int>(GameData().size())));
}

void SubscriptionGamesScreenManager::StepTo(int position) {
  // No released games: the screen keeps the game it shows.
  if (position < 0) return;
  // The game changes before the fade-out begins, so a late picture of the old game is already
  // turned away by PictureArrived while the old texts are still fading.
  SetCurrentGameData(GameData()[static_cast<std::size_t>(position)]);
  engine::CanvasGroup* group = gameContentCanvasGroup.get();
  if (engine::Image* background = roundedBackground.get())
    background->CrossFadeColor(currentGameData->PopupColor(), kStepColourTime, false, true);
  // Without a group there is nothing to fade, and the content is replaced at once.
  if (!group) {
    SetupCurrentGameDataUI();
    return;
  }
  // Stays off until the fade-in has finished, so the group's own controls cannot act while the
  // content is being exchanged.
  group->interactable = false;
  // Both fades hold handles, since the screen may be removed while they run; the chain then ends
  // quietly.
  UI::FadeGroup(*group, 0, kStepFadeTime).OnComplete([self = HandleAs<SubscriptionGamesScreenManager>()] {
    SubscriptionGamesScreenManager* screen = self.get();
    engine::CanvasGroup* content = screen ? screen->gameContentCanvasGroup.get() : nullptr;
    if (!content) return;
    // Runs at alpha 0, so the exchange of texts and pictures is not seen. It reads currentGameData
    // now, not the position the step began with.
    screen->SetupCurrentGameDataUI();
    UI::FadeGroup(*content, 1, kStepFadeTime).OnComplete([held = content->HandleAs<engine::CanvasGroup>()] {
      if (engine::CanvasGroup* shown = held.get()) shown->interactable = true;
    });
  });
}

void SubscriptionGamesScreenManager::DownloadButtonClicked() {
  if (!currentGameData) return;
  const std::string& url = currentGameData->StoreUrl();
  const bool android = UI::IsAndroidCondition::GetValue();
  // The https prefix is accepted on both branches, "market:" on Android alone, both in upper or
  // lower case. Plain http and an empty address match neither and end in the warning.
  if (!StartsWithNoCase(url, "https://") && !(android && StartsWithNoCase(url, "market:"))) {
    engine::GetLog().Warning("SubscriptionGamesScreenManager.DownloadButtonClicked: not a store address: " + url);
    return;
  }
  if (android) {
    IABrowser::DisplayOptions options;
    options.navigation_enabled = true;
    options.input_html_tags_enabled = false;
    IABrowser::OvikInAppBrowser::instance().OpenURL(url, options);
  } else {
    engine::GetApplication().OpenURL(url);
  }
}

void SubscriptionGamesScreenManager::VideoThumbnailButtonClicked() {
  if (!currentGameData || Blank(currentGameData->VideoUrl())) {
    // If the text for this key is missing, the popup opens with an empty message instead of
    // failing on the empty optional.
    UI::WarningHeaderPopup::Open(
        Config::SubscriptionLocalizationManager::Instance().GetUIValue("failed_loading_video").value_or(""));
    return;
  }
  FullscreenVideoPopup::Open(currentGameData->VideoUrl());
}

void SubscriptionGamesScreenManager::SpecialContentButtonClicked() {
  // Until the special picture is in memory a click has no effect, because the popup is handed the
  // texture itself.
  if (currentGameData && currentGameData->SpecialImage())
    UI::SpecialContentImagePopup::Open(currentGameData->SpecialImage());
}

void SubscriptionGamesScreenManager::Close() {
  // Input is cut first, so a second tap during the fade cannot act on a screen that is already
  // closing.
  if (engine::CanvasGroup* group = allAreaCanvasGroup.get()) {
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  // Switched back on before the fade starts, so the club screen is there to be seen as this one
  // disappears.
  UI::SubscriptionScreenRoot::SetEnabled(true);
  FadeOutAndUnload();
}

void SubscriptionGamesScreenManager::OnRemoved() {
  // The listeners go before the unloading below, because each unload of a picture in memory raises
  // its event. The bound of 3 is the number of pictures a record keeps ids for.
  for (auto& entry : listeners_)
    for (int picture = 0; picture < 3; ++picture) Unsubscribe(*entry.second.game, static_cast<Picture>(picture));
  listeners_.clear();
  // Walks the screen's own list, so its entries are unloaded even if the catalogue has been
  // replaced since. The card icons are left alone, as the grid's cards look after those.
  for (const auto& game : GameData()) {
    game->UnloadMainImage();
    game->UnloadVideoThumbnailImage();
    game->UnloadSpecialImage();
  }
}

}  // namespace Kestrova::Subscription::Catalogue
