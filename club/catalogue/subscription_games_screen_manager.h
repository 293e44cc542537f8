#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "club/screens/club_scene_screen.h"
#include "core/utils/event.h"

namespace engine {
class CanvasGroup;
class Image;
class Object;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

namespace Kestrova::Subscription::Catalogue {

class SubscriptionGameData;

// A released game's detail screen over the club screen: its texts, hero picture, video still or
// special content, the store download, and previous and next through every released game in a
// ring. It keeps the pictures of the shown game and its two neighbours in memory and drops those
// two steps away; closing drops every picture it loaded (the cards' and promo pictures stay).
class SubscriptionGamesScreenManager : public UI::ClubSceneScreen {
  ENGINE_CLASS(SubscriptionGamesScreenManager, UI::ClubSceneScreen)

 public:
  using Entry = std::shared_ptr<SubscriptionGameData>;

  // The game shown; outlives the screen.
  static Entry currentGameData;
  static Utils::Event<const Entry&> OnCurrentGameDataChanged;

  engine::Handle<engine::CanvasGroup> gameContentCanvasGroup;
  engine::Handle<engine::RectTransform> holderRectTransform;
  engine::Handle<engine::RectTransform> rightInfoHolderRectTransform;
  engine::Handle<engine::Image> roundedBackground;
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::Text> subtitleText;
  engine::Handle<engine::Text> descriptionText;
  engine::Handle<engine::RawImage> heroImage;
  engine::Handle<engine::RawImage> videoThumbnailImage;
  engine::Handle<engine::Object> videoThumbnailImageGroup;
  engine::Handle<engine::RawImage> specialContentImage;
  engine::Handle<engine::Object> specialContentImageGroup;
  engine::Handle<engine::Object> specialContentTextGroup;
  engine::Handle<engine::Text> specialContentSubtitleText;
  engine::Handle<engine::Text> specialContentDescriptionText;

  static void Describe(engine::ComponentBuilder<SubscriptionGamesScreenManager>& d);

  // Loads the detail screen over the club screen on this game; nothing while it is loaded.
  static void OpenScreen(Entry initialGameData);
  static const Entry& CurrentGameData() { return currentGameData; }
  static void SetCurrentGameData(Entry gameData);

  // The released games, taken at first use by this screen.
  const std::vector<Entry>& GameData();

  void DownloadButtonClicked();
  void VideoThumbnailButtonClicked();
  void SpecialContentButtonClicked();
  void NextGameButtonClicked();
  void PreviousGameButtonClicked();
  void Close();

  static void ResetForTests();

 protected:
  std::string SceneName() const override;
  void OnFirstFrame() override;
  void OnRemoved() override;

 private:
  enum class Picture { Main, VideoThumbnail, Special };
  // Each entry's three listener ids, by picture.
  struct Listeners {
    Entry game;
    std::array<int, 3> ids{};
  };

  void SetupCurrentGameDataUI();
  engine::RawImage* ImageFor(Picture picture) const;
  void ShowOrLoad(const Entry& game, Picture picture);
  void PictureArrived(SubscriptionGameData& game, Picture picture);
  void Unsubscribe(SubscriptionGameData& game, Picture picture);
  void StepTo(int position);
  int CurrentPosition();

  std::vector<Entry> gameData_;
  bool gameDataTaken_ = false;
  std::map<SubscriptionGameData*, Listeners> listeners_;
};

}  // namespace Kestrova::Subscription::Catalogue
