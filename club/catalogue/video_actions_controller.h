#pragma once

#include <memory>

#include "club/catalogue/video_controls.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class Canvas;
class Image;
class RawImage;
class RectTransform;
class RenderTexture;
class ScrollRect;
class Text;
class VideoPlayer;
}  // namespace engine

namespace Kestrova::Subscription::UI {
class ToggleSprite;
}

namespace Kestrova::Subscription::Catalogue {

class ProgressBarView;
class VideoControlsBar;

// The club screen's promo video, inside its scrolling content: a thumbnail until the first picture,
// the controls bar, the watched-fraction analytics, and the hand-over of its player to the
// full-screen popup. It starts muted and only on a tap; any scene load pauses it.
class VideoActionsController : public engine::Component {
  ENGINE_CLASS(VideoActionsController, engine::Component)

 public:
  static constexpr const char* kTextureName = "VideoRT";
  static constexpr float kScrollTime = 0.35f;

  engine::Handle<engine::Canvas> rootCanvas;
  engine::Handle<engine::ScrollRect> rootScrollRect;
  engine::Handle<engine::RectTransform> groupRootRT;
  engine::Handle<engine::VideoPlayer> videoPlayer;
  engine::Handle<engine::RawImage> videoRawImage;
  engine::Handle<engine::Text> timeText;
  engine::Handle<UI::ToggleSprite> playButtonToggleSprite;
  engine::Handle<UI::ToggleSprite> soundButtonToggleSprite;
  engine::Handle<UI::ToggleSprite> fullscreenButtonToggleSprite;
  engine::Handle<UI::ToggleSprite> centerPlayButtonToggleSprite;
  engine::Handle<ProgressBarView> progressBarView;
  engine::Handle<VideoControlsBar> videoControlsBar;
  engine::Handle<engine::Image> thumbnail;
  float hideVideoControlsBarAfter = 3;
  // The video group's height over its width.
  float videoGroupAspectRatio = 1;

  // Made on the first start, kept for later plays, released on removal.
  std::shared_ptr<engine::RenderTexture> videoRT;
  engine::Handle<engine::RectTransform> rootCanvasRT;
  bool watched_25 = false;
  bool watched_50 = false;
  bool watched_75 = false;
  bool watched_100 = false;

  static void Describe(engine::ComponentBuilder<VideoActionsController>& d);

  void OnClickableAreaClicked();
  void TogglePlayVideo();
  void ToggleMuteAudio();
  void ToggleFullscreen();

  // The scroll content's y that brings the video group's anchor to the middle of the canvas, within
  // the content's scroll range.
  float GetScrollToElementYPos() const;

  const VideoControls& controls() const { return controls_; }

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;
  void OnRemoved() override;

 private:
  VideoControls& Controls();
  void PlayVideo();
  void PauseVideo() { Controls().PauseVideo(); }
  void StopVideo() { Controls().StopVideo(); }
  void SetVideoSoundState(bool muted) { Controls().SetVideoSoundState(muted); }
  bool UpdateURL();
  void Started(engine::VideoPlayer& player);
  void LoopPointReached(engine::VideoPlayer&);
  void ScrollToVideo();
  void ShowPicture(bool picture);
  void UpdateVideoGroupHeight();
  void CheckIfEventsNeedToBeSent();

  VideoControls controls_;
  VideoPlayerListening playerEvents_;
  int sceneLoadedListener_ = 0;
};

}  // namespace Kestrova::Subscription::Catalogue
