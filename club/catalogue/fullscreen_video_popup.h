#pragma once

#include <memory>
#include <string>

#include "club/catalogue/video_controls.h"
#include "club/screens/subscription_popup.h"

namespace engine {
class AspectRatioFitter;
class RawImage;
class RenderTexture;
class Text;
class VideoPlayer;
}  // namespace engine

namespace Kestrova::Subscription::UI {
class LoadingIndicatorController;
class ToggleSprite;
}  // namespace Kestrova::Subscription::UI

namespace Kestrova::Subscription::Catalogue {

class ProgressBarView;
class VideoControlsBar;

// A video over the whole screen, with the same controls as the club screen's inline video. It plays
// a catalogue game's video from its address with a player of its own (URL mode), or borrows the
// inline video's running player and picture (shared-player mode). It fades in by itself and closes
// at the end of the video, on its close button or on its full-screen button (which stops the video).
class FullscreenVideoPopup : public UI::SubscriptionPopup {
  ENGINE_CLASS(FullscreenVideoPopup, UI::SubscriptionPopup)

 public:
  static constexpr const char* kTemplateName = "FullscreenVideoPopup";
  static constexpr const char* kTextureName = "VideoRT";
  static constexpr float kFadeTime = 0.35f;

  engine::Handle<engine::VideoPlayer> videoPlayer;
  engine::Handle<engine::RawImage> videoRawImage;
  engine::Handle<engine::AspectRatioFitter> videoRawImageFitter;
  engine::Handle<engine::Text> timeText;
  engine::Handle<UI::ToggleSprite> playButtonToggleSprite;
  engine::Handle<UI::ToggleSprite> soundButtonToggleSprite;
  engine::Handle<UI::ToggleSprite> fullscreenButtonToggleSprite;
  engine::Handle<UI::ToggleSprite> centerPlayButtonToggleSprite;
  engine::Handle<ProgressBarView> progressBarView;
  engine::Handle<VideoControlsBar> videoControlsBar;
  engine::Handle<UI::LoadingIndicatorController> loadingIndicatorController;
  float hideVideoControlsBarAfter = 3;

  bool existingVP = false;

  static void Describe(engine::ComponentBuilder<FullscreenVideoPopup>& d);

  // URL mode: the orientation's template plays `videoURL` with its own player.
  static engine::Handle<FullscreenVideoPopup> Open(const std::string& videoURL);
  // Shared-player mode: the popup shows `existingPlayer` and its picture; the caller listens to
  // OnClosed.
  static engine::Handle<FullscreenVideoPopup> Open(engine::VideoPlayer& existingPlayer);

  void OnClickableAreaClicked();
  void TogglePlayVideo();
  void ToggleMuteAudio();
  void ToggleFullscreen();

  const VideoControls& controls() const { return controls_; }

 protected:
  void OnCreate() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnRemoved() override;

 private:
  static FullscreenVideoPopup* Instantiate();
  VideoControls& Controls();
  void Setup(engine::VideoPlayer& player);
  void Unsubscribe();
  void ShowWithURL(const std::string& videoURL);
  void ShowWithExistingPlayer();
  void FadeInThenPlay();
  void PlayVideo();
  void Started(engine::VideoPlayer& player);
  void LoopPointReached(engine::VideoPlayer& player);
  void UpdateImageWithVideoAspectRatio();

  VideoControls controls_;
  VideoPlayerListening playerEvents_;
  // The texture this popup made for its own player (URL mode), released on removal.
  std::shared_ptr<engine::RenderTexture> ownTexture_;
};

}  // namespace Kestrova::Subscription::Catalogue
