#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"

namespace engine {

// Plays audio clips in frame time (no sound device): a source plays its clip from the start, pauses and
// resumes, and stops being played when the clip's length (scaled by the pitch) has passed in unscaled
// frame time. Paused time does not count, nor time while the engine's listener is paused (unless the
// source ignores that). A source stops when it is disabled. One-shots play over the main clip and
// keep the source playing until they end.
class AudioSource : public Component {
  ENGINE_BUILTIN_CLASS(AudioSource, Component)

 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1;
  float pitch = 1;
  bool mute = false;
  bool playOnAwake = false;
  bool ignoreListenerPause = false;
  // 0: heard everywhere alike; 1: placed at the object's position.
  float spatialBlend = 0;

  static void Describe(ComponentBuilder<AudioSource>& d) {
    d.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("Stop", &AudioSource::Stop);
  }

  // Plays `clip` from the start (a disabled source or one without a clip logs a warning and plays nothing).
  void Play();
  void Pause();
  void UnPause();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays a clip once over whatever the source plays; the source's clip and time are left alone.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

  // True while the clip or a one-shot plays and the source is not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Playback position in the clip, in seconds.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);
  int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }
  // What the source would be heard at: volume × listener volume, 0 when it or the listener is muted.
  float effectiveVolume() const;

  // Plays a clip once at a world position on a new object that is removed when the clip has ended.
  static Handle<AudioSource> PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                             float volume = 1);

  // Moves playback on by `seconds` of frame time. Called by the audio module once per frame.
  void Advance(double seconds, long long frame);
  bool removeWhenDone() const { return removeWhenDone_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale;
    double time;
    long long startFrame;
  };
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  long long startFrame_ = -1;
  bool removeWhenDone_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
