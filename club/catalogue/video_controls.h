#pragma once

#include <functional>
#include <string>

#include "club/catalogue/time_formatter.h"
#include "engine/handle.h"

namespace engine {
class Text;
class VideoPlayer;
}  // namespace engine

namespace Kestrova::Subscription::UI {
class ToggleSprite;
}

namespace Kestrova::Subscription::Catalogue {

class ProgressBarView;
class VideoControlsBar;

// A player's start and end events, listened to from `Listen` until `Stop` (or another `Listen`).
class VideoPlayerListening {
 public:
  using Handler = std::function<void(engine::VideoPlayer&)>;
  void Listen(engine::VideoPlayer& player, Handler started, Handler loopPointReached);
  void Stop();

 private:
  engine::Handle<engine::VideoPlayer> player_;
  int started_ = 0;
  int loopPointReached_ = 0;
};

// What the inline video player and the full-screen video popup do alike with their controls: the
// time text, the progress bar, the controls bar that hides itself while the video plays, the button
// faces, the sound and the game's global audio pause. The owner hands over its parts before each use
// (the popup's player may be a borrowed one).
class VideoControls {
 public:
  using TimeSpan = TimeFormatter::TimeSpan;

  struct Parts {
    engine::Handle<engine::VideoPlayer> player;
    engine::Handle<engine::Text> timeText;
    engine::Handle<UI::ToggleSprite> playButton, soundButton, fullscreenButton, centerPlayButton;
    engine::Handle<ProgressBarView> progressBar;
    engine::Handle<VideoControlsBar> controlsBar;
  };

  Parts parts;
  // The full-screen button's face: on in the popup (it leaves full screen), off inline.
  bool fullscreenFace = false;
  float hideVideoControlsBarAfter = 3;

  // The last position written to the time text; the smallest span at first, so the first write
  // always happens.
  TimeSpan previousTime = TimeSpan::min();
  float videoControlsBarShowTimer = 0;
  // The engine's global audio pause as the game had it.
  bool audioListenerPausedFromGame = false;

  static TimeSpan ToTimeSpan(double seconds);
  // "mm:ss" of the minutes (0..59) and seconds components.
  static std::string FormatMinutesSeconds(TimeSpan span);

  void RememberGameAudio();
  bool Playing() const;
  bool Muted() const;
  // Whether the video has told its length and size yet.
  bool HasLength() const;

  void UpdateVideoTimeText(bool checkIfPlaying);
  void UpdateVideoProgressBarView(bool checkIfPlaying);
  // Shows the bar while the video does not play; hides it once the timer runs out while it plays.
  void DetermineControlsBarShowState(float deltaSeconds);
  void ResetShowTimer() { videoControlsBarShowTimer = hideVideoControlsBarAfter; }
  void UpdateButtonsUI();
  // The game's sounds pause while the video plays with sound, and are as the game had them otherwise.
  void UpdateAudioListenerState();
  void RestoreGameAudio();
  void SetVideoSoundState(bool muted);
  void ToggleMuteAudio() { SetVideoSoundState(!Muted()); }
  void PauseVideo();
  void StopVideo();
  // A tap on the picture: true when the bar is shown (the owner toggles play); else the bar is shown.
  bool TapTogglesPlay();
};

}  // namespace Kestrova::Subscription::Catalogue
