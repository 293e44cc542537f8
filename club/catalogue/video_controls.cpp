/*
 * Carries out the control work for whichever player is in `parts`, and keeps a player's event
 * subscriptions. Button faces and the global audio pause are derived afresh from the player's
 * playing and mute state, so each method that changes the player calls both updates afterwards.
 * RememberGameAudio has to run before those updates, because they and RestoreGameAudio write back
 * the pause it stored. The time text, progress bar and hide countdown are advanced by the owner's
 * calls.
 */
#include "club/catalogue/video_controls.h"

#include <chrono>
#include <cstdio>

#include "club/catalogue/progress_bar_view.h"
#include "club/catalogue/video_controls_bar.h"
#include "club/ui/toggle_sprite.h"
#include "engine/audio_listener.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"

namespace Kestrova::Subscription::Catalogue {

void VideoPlayerListening::Listen(engine::VideoPlayer& player, Handler started, Handler loopPointReached) {
  // Removes the earlier handlers first, while their ids and player are still known.
  Stop();
  player_ = player.HandleAs<engine::VideoPlayer>();
  started_ = player.started.Add(std::move(started));
  loopPointReached_ = player.loopPointReached.Add(std::move(loopPointReached));
}

void VideoPlayerListening::Stop() {
  // A player that is already gone took its events with it, so there is nothing to remove.
  if (engine::VideoPlayer* player = player_.get()) {
    player->started.Remove(started_);
    player->loopPointReached.Remove(loopPointReached_);
  }
  // Clearing the handle makes a second Stop do nothing.
  player_ = {};
}

namespace {

// Whole hours are dropped: 3725 seconds are 62 minutes, which gives 2 here and 5 in
// SecondsComponent, so the text reads "02:05".
long long MinutesComponent(VideoControls::TimeSpan span) {
  return std::chrono::duration_cast<std::chrono::minutes>(span).count() % 60;
}

long long SecondsComponent(VideoControls::TimeSpan span) {
  return std::chrono::duration_cast<std::chrono::seconds>(span).count() % 60;
}

}  // namespace

VideoControls::TimeSpan VideoControls::ToTimeSpan(double seconds) {
  return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(seconds));
}

std::string VideoControls::FormatMinutesSeconds(TimeSpan span) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", MinutesComponent(span), SecondsComponent(span));
  return text;
}

void VideoControls::RememberGameAudio() {
  audioListenerPausedFromGame = engine::Engine::Current().audioListener().pause;
}

bool VideoControls::Playing() const { return parts.player && parts.player->isPlaying(); }

bool VideoControls::Muted() const { return parts.player && parts.player->audioMute; }

bool VideoControls::HasLength() const {
  return parts.player && parts.player->length() > 0 && parts.player->height() > 0;
}

void VideoControls::UpdateVideoTimeText(bool checkIfPlaying) {
  engine::VideoPlayer* player = parts.player.get();
  if (!player || (checkIfPlaying && !player->isPlaying())) return;
  const TimeSpan current = ToTimeSpan(player->time());
  // The comparison is with the last accepted position, not the last frame's, so small steps add up
  // until the text is due.
  if (!TimeFormatter::ShouldUpdateTimeString(previousTime, current)) return;
  if (engine::Text* text = parts.timeText.get())
    text->SetText(FormatMinutesSeconds(current) + " / " + FormatMinutesSeconds(ToTimeSpan(player->length())));
  previousTime = current;
}

void VideoControls::UpdateVideoProgressBarView(bool checkIfPlaying) {
  engine::VideoPlayer* player = parts.player.get();
  if (!player || (checkIfPlaying && !player->isPlaying())) return;
  // A video not prepared yet has no length: the bar waits rather than showing a NaN fraction.
  if (!HasLength()) return;
  if (ProgressBarView* bar = parts.progressBar.get())
    bar->SetFillPercent(static_cast<float>(player->time() / player->length()));
}

void VideoControls::DetermineControlsBarShowState(float deltaSeconds) {
  VideoControlsBar* bar = parts.controlsBar.get();
  if (!bar) return;
  const bool playing = Playing();
  // While the video is paused with the bar shown, neither branch runs and the countdown keeps its
  // value.
  if (!playing && !bar->Shown()) {
    bar->Show(true);
    ResetShowTimer();
    return;
  }
  if (playing && bar->Shown()) {
    // From 3 seconds with frames of 0.5, the bar hides on the sixth playing frame; once hidden, it
    // stops the count.
    videoControlsBarShowTimer -= deltaSeconds;
    if (videoControlsBarShowTimer <= 0) bar->Show(false);
  }
}

void VideoControls::UpdateButtonsUI() {
  const bool playing = Playing();
  if (UI::ToggleSprite* face = parts.playButton.get()) face->SetState(playing);
  if (UI::ToggleSprite* face = parts.soundButton.get()) face->SetState(Muted());
  if (UI::ToggleSprite* face = parts.centerPlayButton.get()) face->SetState(playing);
  if (UI::ToggleSprite* face = parts.fullscreenButton.get()) face->SetState(fullscreenFace);
}

void VideoControls::UpdateAudioListenerState() {
  engine::AudioListener& listener = engine::Engine::Current().audioListener();
  // A muted or stopped video gives back the remembered value, which may itself be a pause.
  listener.pause = Playing() && !Muted() ? true : audioListenerPausedFromGame;
}

void VideoControls::RestoreGameAudio() {
  engine::Engine::Current().audioListener().pause = audioListenerPausedFromGame;
}

void VideoControls::SetVideoSoundState(bool muted) {
  // The mute is set first because both updates below read it from the player.
  if (engine::VideoPlayer* player = parts.player.get()) player->audioMute = muted;
  UpdateButtonsUI();
  UpdateAudioListenerState();
}

void VideoControls::PauseVideo() {
  // Playing() is true only with a live player, so the call below needs no check of its own.
  if (!Playing()) return;
  parts.player->Pause();
  UpdateButtonsUI();
  UpdateAudioListenerState();
}

void VideoControls::StopVideo() {
  // Unlike PauseVideo, this goes on when nothing plays, so the faces are also refreshed after the
  // clip has ended.
  if (engine::VideoPlayer* player = parts.player.get()) player->Stop();
  UpdateButtonsUI();
  UpdateAudioListenerState();
}

bool VideoControls::TapTogglesPlay() {
  VideoControlsBar* bar = parts.controlsBar.get();
  // Without a bar there is nothing to reveal, so each tap toggles play.
  if (!bar || bar->Shown()) return true;
  bar->Show(true);
  // Without a refill, the used-up countdown would hide the bar again on the next playing frame.
  ResetShowTimer();
  return false;
}

}  // namespace Kestrova::Subscription::Catalogue
