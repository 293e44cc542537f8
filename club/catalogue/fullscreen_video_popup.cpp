/*
 * Carries a video popup from opening to removal, for its own player or a borrowed one. Both ways
 * in create the template, let Setup attach the player and put the screen in its loading state,
 * then start playback through a fade or take over a running video at once. The picture appears in
 * Started, called by the player's event or directly when the video is already running. Buttons and
 * the frame update work through one shared VideoControls, refreshed from the popup's fields.
 * Removal restores the game's audio and returns a texture made for the popup's own player.
 */
#include "club/catalogue/fullscreen_video_popup.h"

#include "club/catalogue/progress_bar_view.h"
#include "club/catalogue/render_texture_extensions.h"
#include "club/catalogue/video_controls_bar.h"
#include "club/screens/screen_tweens.h"
#include "club/ui/loading_indicator_controller.h"
#include "club/ui/toggle_sprite.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/render_texture.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"

namespace Kestrova::Subscription::Catalogue {

ENGINE_REGISTER_COMPONENT(FullscreenVideoPopup);

void FullscreenVideoPopup::Describe(engine::ComponentBuilder<FullscreenVideoPopup>& d) {
  d.Field("videoPlayer", &FullscreenVideoPopup::videoPlayer)
      .Field("videoRawImage", &FullscreenVideoPopup::videoRawImage)
      .Field("videoRawImageFitter", &FullscreenVideoPopup::videoRawImageFitter)
      .Field("timeText", &FullscreenVideoPopup::timeText)
      .Field("playButtonToggleSprite", &FullscreenVideoPopup::playButtonToggleSprite)
      .Field("soundButtonToggleSprite", &FullscreenVideoPopup::soundButtonToggleSprite)
      .Field("fullscreenButtonToggleSprite", &FullscreenVideoPopup::fullscreenButtonToggleSprite)
      .Field("centerPlayButtonToggleSprite", &FullscreenVideoPopup::centerPlayButtonToggleSprite)
      .Field("progressBarView", &FullscreenVideoPopup::progressBarView)
      .Field("videoControlsBar", &FullscreenVideoPopup::videoControlsBar)
      .Field("loadingIndicatorController", &FullscreenVideoPopup::loadingIndicatorController)
      .Field("hideVideoControlsBarAfter", &FullscreenVideoPopup::hideVideoControlsBarAfter)
      .Method("OnClickableAreaClicked", &FullscreenVideoPopup::OnClickableAreaClicked)
      .Method("TogglePlayVideo", &FullscreenVideoPopup::TogglePlayVideo)
      .Method("ToggleMuteAudio", &FullscreenVideoPopup::ToggleMuteAudio)
      .Method("ToggleFullscreen", &FullscreenVideoPopup::ToggleFullscreen);
}

FullscreenVideoPopup* FullscreenVideoPopup::Instantiate() {
  engine::Handle<engine::Object> object = InstantiateTemplate(GetPopupName(kTemplateName));
  if (!object) return nullptr;
  FullscreenVideoPopup* popup = object->GetComponentInChildren<FullscreenVideoPopup>(true);
  if (!popup) engine::GetLog().Error("FullscreenVideoPopup.Open: the template has no FullscreenVideoPopup");
  return popup;
}

engine::Handle<FullscreenVideoPopup> FullscreenVideoPopup::Open(const std::string& videoURL) {
  FullscreenVideoPopup* popup = Instantiate();
  if (!popup) return {};
  // Only this mode needs the template's player; the other overload has Setup replace the handle
  // with the caller's player.
  engine::VideoPlayer* own = popup->videoPlayer.get();
  if (!own) {
    engine::GetLog().Error("FullscreenVideoPopup.Open: the template has no video player");
    return {};
  }
  // Setup comes first: ShowWithURL uses the player through the handle stored there without a null
  // check, and the listeners must be in place before playback starts.
  popup->Setup(*own);
  popup->ShowWithURL(videoURL);
  return popup->HandleAs<FullscreenVideoPopup>();
}

engine::Handle<FullscreenVideoPopup> FullscreenVideoPopup::Open(engine::VideoPlayer& existingPlayer) {
  FullscreenVideoPopup* popup = Instantiate();
  if (!popup) return {};
  popup->Setup(existingPlayer);
  popup->ShowWithExistingPlayer();
  return popup->HandleAs<FullscreenVideoPopup>();
}

// The parts are copied from the fields again on each call, so a player exchanged in Setup or a
// changed hide delay takes effect at once. What else `controls_` holds, such as the remembered
// audio, carries over because the same member is returned. Callers therefore go through here
// rather than use `controls_` directly when they need the parts.
VideoControls& FullscreenVideoPopup::Controls() {
  controls_.parts = {videoPlayer,
                     timeText,
                     playButtonToggleSprite,
                     soundButtonToggleSprite,
                     fullscreenButtonToggleSprite,
                     centerPlayButtonToggleSprite,
                     progressBarView,
                     videoControlsBar};
  controls_.fullscreenFace = true;
  controls_.hideVideoControlsBarAfter = hideVideoControlsBarAfter;
  return controls_;
}

void FullscreenVideoPopup::OnCreate() { controls_.RememberGameAudio(); }

void FullscreenVideoPopup::Setup(engine::VideoPlayer& player) {
  // From here on the frame update, the buttons and OnRemoved all work on this player, be it the
  // popup's own or a borrowed one.
  videoPlayer = player.HandleAs<engine::VideoPlayer>();
  playerEvents_.Listen(
      player, [this](engine::VideoPlayer& p) { Started(p); }, [this](engine::VideoPlayer& p) { LoopPointReached(p); });
  // The picture and the centre button stay hidden behind the loading indicator until Started
  // reverses all three steps.
  if (engine::RawImage* raw = videoRawImage.get()) raw->object().SetActive(false);
  if (UI::LoadingIndicatorController* loading = loadingIndicatorController.get()) loading->Enable();
  if (UI::ToggleSprite* centre = centerPlayButtonToggleSprite.get()) centre->object().SetActive(false);
  VideoControls& controls = Controls();
  controls.UpdateButtonsUI();
  controls.UpdateVideoTimeText(false);
  controls.UpdateVideoProgressBarView(false);
}

void FullscreenVideoPopup::Unsubscribe() { playerEvents_.Stop(); }

void FullscreenVideoPopup::ShowWithURL(const std::string& videoURL) {
  VideoControls& controls = Controls();
  controls.parts.player->url = videoURL;
  // Preparation is requested before the fade begins, while Play waits for the fade to end.
  controls.parts.player->Prepare();
  controls.ResetShowTimer();
  controls.SetVideoSoundState(false);
  FadeInThenPlay();
}

void FullscreenVideoPopup::ShowWithExistingPlayer() {
  // Tells OnRemoved to leave the player's texture alone.
  existingVP = true;
  VideoControls& controls = Controls();
  controls.ResetShowTimer();
  controls.SetVideoSoundState(false);
  // A borrowed player that is paused takes the same path as a new video; one that is running needs
  // no fade and no Play.
  if (!controls.Playing()) {
    FadeInThenPlay();
    return;
  }
  if (engine::CanvasGroup* group = rootCanvasGroup.get()) {
    group->interactable = true;
    group->blocksRaycasts = true;
    group->alpha = 1;
  }
  // The start of this video has already passed, so the reveal is done by hand; otherwise the
  // picture would stay hidden behind the loading indicator.
  Started(*controls.parts.player);
}

// Without a canvas group there is nothing to fade, so playback starts immediately instead of
// waiting for a completion that would never come.
void FullscreenVideoPopup::FadeInThenPlay() {
  engine::CanvasGroup* group = rootCanvasGroup.get();
  if (!group) {
    PlayVideo();
    return;
  }
  group->alpha = 0;
  // Input is accepted from the start of the fade, so the play button can start the video early;
  // the check in PlayVideo then turns the fade's own call into a no-op.
  group->interactable = true;
  group->blocksRaycasts = true;
  // The popup may be gone before the fade ends, so the callback holds a handle and looks it up
  // again instead of keeping `this`.
  UI::FadeGroup(*group, 1, kFadeTime).OnComplete([self = HandleAs<FullscreenVideoPopup>()] {
    if (FullscreenVideoPopup* popup = self.get()) popup->PlayVideo();
  });
}

void FullscreenVideoPopup::PlayVideo() {
  VideoControls& controls = Controls();
  if (!controls.parts.player || controls.Playing()) return;
  controls.parts.player->Play();
  controls.UpdateButtonsUI();
  controls.UpdateAudioListenerState();
}

void FullscreenVideoPopup::Started(engine::VideoPlayer& player) {
  // A texture the player already has is reused, which lets a borrowed player go on drawing into
  // the picture it had. A new one is made only here because the video's size is needed for it.
  if (!player.targetTexture) {
    ownTexture_ = RenderTextureExtensions::CreateNewOptimalRenderTexture(player.width(), player.height());
    ownTexture_->name = kTextureName;
    player.targetTexture = ownTexture_;
  }
  if (engine::RawImage* raw = videoRawImage.get()) {
    raw->texture = player.targetTexture;
    raw->object().SetActive(true);
  }
  if (UI::LoadingIndicatorController* loading = loadingIndicatorController.get()) loading->InstantDisable();
  if (UI::ToggleSprite* centre = centerPlayButtonToggleSprite.get()) centre->object().SetActive(true);
  VideoControls& controls = Controls();
  controls.UpdateButtonsUI();
  controls.UpdateAudioListenerState();
}

void FullscreenVideoPopup::LoopPointReached(engine::VideoPlayer&) {
  // The parts hold the very player that was lent, so in shared-player mode this acts on the
  // caller's video as well.
  Controls().StopVideo();
  Close();
}

void FullscreenVideoPopup::OnClickableAreaClicked() {
  if (Controls().TapTogglesPlay()) TogglePlayVideo();
}

void FullscreenVideoPopup::TogglePlayVideo() {
  VideoControls& controls = Controls();
  if (controls.Playing())
    controls.PauseVideo();
  else
    PlayVideo();
}

void FullscreenVideoPopup::ToggleMuteAudio() { Controls().ToggleMuteAudio(); }

void FullscreenVideoPopup::ToggleFullscreen() {
  Controls().StopVideo();
  Close();
}

void FullscreenVideoPopup::OnFrame() {
  VideoControls& controls = Controls();
  controls.UpdateVideoTimeText(true);
  controls.UpdateVideoProgressBarView(true);
  controls.DetermineControlsBarShowState(engine::GetTime().deltaTime);
  UpdateImageWithVideoAspectRatio();
}

void FullscreenVideoPopup::UpdateImageWithVideoAspectRatio() {
  engine::VideoPlayer* player = videoPlayer.get();
  engine::AspectRatioFitter* fitter = videoRawImageFitter.get();
  // Before the video tells its size the ratio would be NaN or infinite: the fitter keeps its own.
  if (!player || !fitter || player->width() <= 0 || player->height() <= 0) return;
  const float ratio = static_cast<float>(player->width()) / static_cast<float>(player->height());
  // Exact comparison works because the stored value came from the same division: 1920 by 1080
  // gives the same float each frame. The fitter is thus written only when the ratio changes, not
  // on every frame.
  if (ratio == fitter->aspectRatio) return;
  fitter->aspectRatio = ratio;
  fitter->aspectMode = engine::AspectMode::FitInParent;
}

void FullscreenVideoPopup::OnDisabled() {
  SubscriptionPopup::OnDisabled();
  // Only Setup starts the listening, so a popup that has been disabled hears no more starts or
  // ends unless it is set up again.
  Unsubscribe();
}

void FullscreenVideoPopup::OnRemoved() {
  // The image lets go of the texture before it can return to the pool.
  if (engine::RawImage* raw = videoRawImage.get()) raw->texture = nullptr;
  // Stands before the early return below, since the audio has to be restored in both modes.
  controls_.RestoreGameAudio();
  if (existingVP || !ownTexture_) return;
  // The pool may hand a released texture to another user, so the player and the active render
  // target must both drop it first. The comparison spares a different texture that the player may
  // have been given since.
  if (engine::VideoPlayer* player = videoPlayer.get(); player && player->targetTexture == ownTexture_)
    player->targetTexture = nullptr;
  if (engine::RenderTexture::active() == ownTexture_) engine::RenderTexture::SetActive(nullptr);
  engine::RenderTexture::ReleaseTemporary(ownTexture_);
  ownTexture_ = nullptr;
}

}  // namespace Kestrova::Subscription::Catalogue
