#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/render/color_bytes.h"

namespace engine {

class RenderTexture;

// Plays a video in frame time without decoding it. The length, size and frame rate come from the
// metadata file next to the video ("<url>.json": {"length": 12.5, "width": 640, "height": 360,
// "frameRate": 30}; a relative url is under the streaming assets folder, "file://" is stripped) or, for
// a url "test:length=2;width=64;height=32;frameRate=10", from the url itself ("test:error" fails).
// Prepare finishes in the next frame step; Play prepares first when needed. Events, in order:
// prepareCompleted, started (on the first step that plays, and again on the first one after each
// Pause or Stop), loopPointReached (each time the end is reached; the player stops there unless
// looping), errorReceived (preparation failed).
// Each new frame (frame 0 when playback starts, then each time the frame index moves on) is drawn into
// `targetTexture` when set and handed to `frameReady`. There is no decoder: a frame is the test
// pattern of its index (see TestPattern) stretched over the whole target.
class VideoPlayer : public Component {
  ENGINE_BUILTIN_CLASS(VideoPlayer, Component)

 public:
  std::string url;
  bool isLooping = false;
  bool playOnAwake = false;
  bool audioMute = false;
  float playbackSpeed = 1;

  static void Describe(ComponentBuilder<VideoPlayer>& d) {
    d.Field("url", &VideoPlayer::url)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("audioMute", &VideoPlayer::audioMute)
        .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
  }

  void Prepare();
  void Play();
  void Pause();
  // Stops and forgets the preparation; time goes back to 0.
  void Stop();

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return prepared_ && !playing_ && wantPlay_; }
  double time() const { return time_; }
  void SetTime(double seconds);
  double length() const { return length_; }
  int width() const { return width_; }
  int height() const { return height_; }
  float frameRate() const { return frameRate_; }
  long long frame() const { return frame_; }
  long long frameCount() const { return static_cast<long long>(length_ * frameRate_ + 0.5); }
  const std::string& lastError() const { return error_; }

  // Filled with each new frame.
  std::shared_ptr<RenderTexture> targetTexture;
  // Told of each new frame's index, after the target texture was filled.
  std::function<void(VideoPlayer&, long long frame)> frameReady;

  // The stand-in picture of a frame at video pixel (x, y): red x, green y (both mod 256), blue the
  // frame index mod 256, opaque.
  static Color32 TestPattern(long long frame, int x, int y);

  CallbackList<VideoPlayer&> prepareCompleted, started, loopPointReached;
  CallbackList<VideoPlayer&, const std::string&> errorReceived;

  // Called by the video module once per frame.
  void Step(double seconds, long long frameNumber);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool ReadMetadata(std::string& error);
  void ShowFrame(long long frame);
  bool preparing_ = false;
  bool prepared_ = false;
  bool wantPlay_ = false;
  bool playing_ = false;
  bool startedRaised_ = false;
  long long requestFrame_ = -1;
  double time_ = 0;
  double length_ = 0;
  int width_ = 0, height_ = 0;
  float frameRate_ = 30;
  long long frame_ = -1;
  std::string error_;
};

}  // namespace engine
