/*
 * Drives the inline video: it keeps the player's address, render texture and button faces in step
 * and reports how much was watched. OnCreate notes the game's audio state and prepares the player,
 * OnEnabled attaches the player events and shows the thumbnail, and a tap leads through
 * TogglePlayVideo to PlayVideo or a pause. The player's start event then creates the texture and
 * swaps the thumbnail for it. OnFrame refreshes the time, the bars and the analytics, while
 * OnRemoved gives back the texture and the game's audio state. The control work goes through
 * Controls(), which refills the shared VideoControls first.
 */
#include "club/catalogue/video_actions_controller.h"

#include <algorithm>

#include "club/catalogue/fullscreen_video_popup.h"
#include "club/catalogue/progress_bar_view.h"
#include "club/catalogue/render_texture_extensions.h"
#include "club/catalogue/video_controls_bar.h"
#include "club/config/subscription_firebase_analytics.h"
#include "club/config/subscription_localization_manager.h"
#include "club/screens/screen_tweens.h"
#include "club/screens/warning_header_popup.h"
#include "club/ui/toggle_sprite.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/render_texture.h"
#include "engine/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"

namespace Kestrova::Subscription::Catalogue {

ENGINE_REGISTER_COMPONENT(VideoActionsController);

using Analytics = Config::SubscriptionFirebaseAnalytics;

void VideoActionsController::Describe(engine::ComponentBuilder<VideoActionsController>& d) {
  d.Field("rootCanvas", &VideoActionsController::rootCanvas)
      .Field("rootScrollRect", &VideoActionsController::rootScrollRect)
      .Field("groupRootRT", &VideoActionsController::groupRootRT)
      .Field("videoPlayer", &VideoActionsController::videoPlayer)
      .Field("videoRawImage", &VideoActionsController::videoRawImage)
      .Field("timeText", &VideoActionsController::timeText)
      .Field("playButtonToggleSprite", &VideoActionsController::playButtonToggleSprite)
      .Field("soundButtonToggleSprite", &VideoActionsController::soundButtonToggleSprite)
      .Field("fullscreenButtonToggleSprite", &VideoActionsController::fullscreenButtonToggleSprite)
      .Field("centerPlayButtonToggleSprite", &VideoActionsController::centerPlayButtonToggleSprite)
      .Field("progressBarView", &VideoActionsController::progressBarView)
      .Field("videoControlsBar", &VideoActionsController::videoControlsBar)
      .Field("thumbnail", &VideoActionsController::thumbnail)
      .Field("hideVideoControlsBarAfter", &VideoActionsController::hideVideoControlsBarAfter)
      .Field("videoGroupAspectRatio", &VideoActionsController::videoGroupAspectRatio)
      .Method("OnClickableAreaClicked", &VideoActionsController::OnClickableAreaClicked)
      .Method("TogglePlayVideo", &VideoActionsController::TogglePlayVideo)
      .Method("ToggleMuteAudio", &VideoActionsController::ToggleMuteAudio)
      .Method("ToggleFullscreen", &VideoActionsController::ToggleFullscreen);
}

// Copies the component's current handles and hide delay into controls_ on each call, so a changed
// field takes effect at the next use. Only these settings are overwritten; the countdown, the last
// written time and the remembered audio pause in controls_ survive.
VideoControls& VideoActionsController::Controls() {
  controls_.parts = {videoPlayer,
                     timeText,
                     playButtonToggleSprite,
                     soundButtonToggleSprite,
                     fullscreenButtonToggleSprite,
                     centerPlayButtonToggleSprite,
                     progressBarView,
                     videoControlsBar};
  controls_.fullscreenFace = false;
  controls_.hideVideoControlsBarAfter = hideVideoControlsBarAfter;
  return controls_;
}

void VideoActionsController::OnCreate() {
  VideoControls& controls = Controls();
  // Must come before SetVideoSoundState below, which writes the remembered pause back to the
  // listener; without it the game's own pause would be replaced by the default false.
  controls.RememberGameAudio();
  if (engine::VideoPlayer* player = videoPlayer.get()) player->Prepare();
  controls.ResetShowTimer();
  if (engine::Canvas* canvas = rootCanvas.get())
    if (auto* rect = canvas->object().GetComponent<engine::RectTransform>())
      rootCanvasRT = rect->HandleAs<engine::RectTransform>();
  SetVideoSoundState(true);
  // The callback holds a handle instead of `this`, so a scene load after the controller is gone
  // does nothing. The id is kept for OnRemoved.
  sceneLoadedListener_ = engine::GetScenes().AddSceneLoadedListener(
      [self = HandleAs<VideoActionsController>()](engine::Scene&, engine::LoadSceneMode) {
        if (VideoActionsController* controller = self.get()) controller->PauseVideo();
      });
}

void VideoActionsController::OnEnabled() {
  // These handlers capture a bare `this`, so they must not outlast the enabled time; OnDisabled
  // takes them off.
  if (engine::VideoPlayer* player = videoPlayer.get())
    playerEvents_.Listen(
        *player, [this](engine::VideoPlayer& p) { Started(p); },
        [this](engine::VideoPlayer& p) { LoopPointReached(p); });
  ShowPicture(false);
  UpdateURL();
  VideoControls& controls = Controls();
  controls.UpdateButtonsUI();
  // False makes the text and the bar refresh although nothing is playing yet.
  controls.UpdateVideoTimeText(false);
  controls.UpdateVideoProgressBarView(false);
}

void VideoActionsController::OnDisabled() { playerEvents_.Stop(); }

void VideoActionsController::OnRemoved() {
  // The image and the player let go of the texture before it is released, so neither is left
  // pointing at one that the pool may hand out again.
  if (engine::RawImage* raw = videoRawImage.get()) raw->texture = nullptr;
  if (engine::VideoPlayer* player = videoPlayer.get()) player->targetTexture = nullptr;
  if (videoRT) {
    // The active render target is cleared only if it is this texture; another one in use stays as
    // it is.
    if (engine::RenderTexture::active() == videoRT) engine::RenderTexture::SetActive(nullptr);
    engine::RenderTexture::ReleaseTemporary(videoRT);
    videoRT = nullptr;
  }
  controls_.RestoreGameAudio();
  engine::GetScenes().RemoveSceneLoadedListener(sceneLoadedListener_);
}

void VideoActionsController::OnFrame() {
  UpdateVideoGroupHeight();
  VideoControls& controls = Controls();
  controls.UpdateVideoTimeText(true);
  controls.UpdateVideoProgressBarView(true);
  controls.DetermineControlsBarShowState(engine::GetTime().deltaTime);
  CheckIfEventsNeedToBeSent();
}

// With the controls bar hidden, the first tap only brings it up, and the next one toggles play.
// Both scroll to the video and are reported as clicks.
void VideoActionsController::OnClickableAreaClicked() {
  if (Controls().TapTogglesPlay()) TogglePlayVideo();
  ScrollToVideo();
  Analytics::ClickedOnVideo();
}

void VideoActionsController::ScrollToVideo() {
  engine::ScrollRect* scroll = rootScrollRect.get();
  if (!scroll || !scroll->content) return;
  const float target = GetScrollToElementYPos();
  // The scroll rect is off during the tween and its leftover speed is zeroed, so that it does not
  // pull the content away from the target. The completion callback turns it on again.
  scroll->SetEnabled(false);
  scroll->SetVelocity(engine::Vector2(0, 0));
  engine::RectTransform& content = *scroll->content;
  UI::MoveAnchored(content, engine::Vector2(content.anchoredPosition().x, target), kScrollTime)
      .OnComplete([view = rootScrollRect] {
        if (engine::ScrollRect* s = view.get()) s->SetEnabled(true);
      });
}

// With the anchor at y -1200, a canvas height of 800 and a content height of 3000, y + H/2 is
// -800, inside the range -2200..0, so the result is 800. An anchor at -200 gives +200, which is
// clamped to 0: the top of the content. Missing parts also give 0.
float VideoActionsController::GetScrollToElementYPos() const {
  engine::ScrollRect* scroll = rootScrollRect.get();
  engine::RectTransform* element = groupRootRT.get();
  if (!scroll || !scroll->content || !element || !rootCanvasRT) return 0;
  const engine::Object* content = &scroll->content->object();
  // Climbs to the direct child of the content, because an anchored position is relative to the
  // parent and only that child's is measured in the content. For a nested group the ancestor's
  // position is therefore used.
  while (element->object().parent() && element->object().parent() != content) {
    element = element->object().parent()->GetComponent<engine::RectTransform>();
    if (!element) return 0;
  }
  if (!element->object().parent()) return 0;  // not inside the content at all
  const float y = element->anchoredPosition().y;
  const float H = rootCanvasRT->rect().height;
  const float C = scroll->content->sizeDelta().y;
  // The inner min keeps the lower bound at or below 0 when the content is shorter than the canvas:
  // heights of 600 and 800 would otherwise give a bound of +200, and std::clamp needs its bounds
  // in order.
  return -std::clamp(y + H * 0.5f, std::min(-(C - H), 0.0f), 0.0f);
}

void VideoActionsController::TogglePlayVideo() {
  if (Controls().Playing())
    PauseVideo();
  else
    PlayVideo();
}

void VideoActionsController::ToggleMuteAudio() { Controls().ToggleMuteAudio(); }

void VideoActionsController::PlayVideo() {
  VideoControls& controls = Controls();
  engine::VideoPlayer* player = controls.parts.player.get();
  if (!player || player->isPlaying()) return;
  // The player's address is plain text with no unset state: an empty one is no address at all.
  if (player->url.empty() && !UpdateURL()) {
    // Reached only when neither the player nor the translations hold an address. A missing message
    // text still opens the popup, with an empty string.
    const std::optional<std::string> message =
        Config::SubscriptionLocalizationManager::Instance().GetUIValue("failed_loading_video");
    UI::WarningHeaderPopup::Open(message.value_or(""));
    return;
  }
  player->Play();
  // Started repeats these two updates when the player reports its start.
  controls.UpdateButtonsUI();
  controls.UpdateAudioListenerState();
}

// Returns false and leaves the player's address untouched when the translations, the entry or its
// text are missing. PlayVideo calls it again, so translations that arrive after OnEnabled are
// still picked up.
bool VideoActionsController::UpdateURL() {
  const auto& texts = Config::SubscriptionLocalizationManager::Instance().current_translations();
  if (!texts || !texts->subscription_video_url_v2 || texts->subscription_video_url_v2->empty()) return false;
  if (engine::VideoPlayer* player = videoPlayer.get()) player->url = *texts->subscription_video_url_v2;
  return true;
}

void VideoActionsController::ShowPicture(bool picture) {
  if (engine::RawImage* raw = videoRawImage.get()) raw->SetEnabled(picture);
  if (engine::Image* thumb = thumbnail.get()) thumb->SetEnabled(!picture);
}

void VideoActionsController::Started(engine::VideoPlayer& player) {
  // The texture takes its size from the player's width and height, so it is made at the start
  // event and not earlier. Later starts reuse it.
  if (!videoRT) {
    videoRT = RenderTextureExtensions::CreateNewOptimalRenderTexture(player.width(), player.height());
    videoRT->name = kTextureName;
    player.targetTexture = videoRT;
    if (engine::RawImage* raw = videoRawImage.get()) raw->texture = videoRT;
    ShowPicture(true);
  }
  VideoControls& controls = Controls();
  controls.UpdateButtonsUI();
  controls.UpdateAudioListenerState();
}

void VideoActionsController::LoopPointReached(engine::VideoPlayer&) {
  // The stop puts the time back to 0 before the next frame's look, so the end is counted here.
  CheckIfEventsNeedToBeSent();
  // Also refreshes the button faces and the game's audio pause for the stopped player.
  StopVideo();
}

void VideoActionsController::ToggleFullscreen() {
  engine::VideoPlayer* player = videoPlayer.get();
  // Before the first start there is no texture, so full screen is not offered.
  if (!videoRT || !player) return;
  engine::Handle<FullscreenVideoPopup> popup = FullscreenVideoPopup::Open(*player);
  if (!popup) return;
  // The thumbnail stands in for the inline picture while the popup has the player; closing the
  // popup brings the picture back, if this controller still exists.
  ShowPicture(false);
  popup->OnClosed.Add([self = HandleAs<VideoActionsController>()] {
    if (VideoActionsController* controller = self.get()) controller->ShowPicture(true);
  });
}

void VideoActionsController::UpdateVideoGroupHeight() {
  engine::RectTransform* group = groupRootRT.get();
  if (!group) return;
  const engine::Rect r = group->rect();
  const float height = r.width * videoGroupAspectRatio;
  // The size is set only when it differs, which avoids a layout change on each frame. A width of
  // 400 with a ratio of 0.5 gives a height of 200; axis 1 is the vertical one.
  if (r.height != height) group->SetSizeWithCurrentAnchors(1, height);
}

// Reports the band the position is in now, once per band, as nothing in this class clears the
// flags. At 0.6 only the 50 event is sent, and a jump from 0.2 to 0.8 sends 75 without 25 or 50.
void VideoActionsController::CheckIfEventsNeedToBeSent() {
  VideoControls& controls = Controls();
  // A video not prepared yet has no length: nothing is watched of it.
  if (!controls.HasLength()) return;
  // HasLength has already ruled out a null player and a zero length, so the division is defined.
  const double p = controls.parts.player->time() / controls.parts.player->length();
  if (p >= 1) {
    if (!watched_100) {
      Analytics::CompletedVideo();
      watched_100 = true;
    }
  } else if (p >= 0.75) {
    if (!watched_75) {
      Analytics::WatchedVideo75();
      watched_75 = true;
    }
  } else if (p >= 0.5) {
    if (!watched_50) {
      Analytics::WatchedVideo50();
      watched_50 = true;
    }
  } else if (p >= 0.25) {
    if (!watched_25) {
      Analytics::WatchedVideo25();
      watched_25 = true;
    }
  }
}

}  // namespace Kestrova::Subscription::Catalogue
