#pragma once

#include <functional>
#include <string>

#include "engine/callback_list.h"
#include "engine/component.h"

namespace engine {

// Plays a video in frame time without decoding it. The length, size and frame rate come from the
// metadata file next to the video ("<url>.json": {"length": 12.5, "width": 640, "height": 360,
// "frameRate": 30}; a relative url is under the streaming assets folder, "file://" is stripped) or, for
// a url "test:length=2;width=64;height=32;frameRate=10", from the url itself ("test:error" fails).
// Prepare finishes in the next frame step; Play prepares first when needed. Events, in order:
// prepareCompleted, started (on the first step that plays), loopPointReached (each time the end is
// reached; the player stops there unless looping), errorReceived (preparation failed).
// The target is told of every new frame index while playing (until render textures exist).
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

  // The frame sink: told of each new frame's index.
  std::function<void(VideoPlayer&, long long frame)> target;

  CallbackList<VideoPlayer&> prepareCompleted, started, loopPointReached;
  CallbackList<VideoPlayer&, const std::string&> errorReceived;

  // Called by the video module once per frame.
  void Step(double seconds, long long frameNumber);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool ReadMetadata(std::string& error);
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
