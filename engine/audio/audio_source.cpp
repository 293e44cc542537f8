/*
 * Models playback as clocks rather than sound. Play and PlayOneShot only set up state; Advance,
 * driven by the audio module, then moves the main clip and the one-shots on and ends what has run
 * its length. Both kinds share one pause flag and one pitch. OnEnabled and OnDisabled join and
 * leave the module's list, which is what keeps the clocks running.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_module.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

namespace {
// Float lengths summed from float frame times: allow for the rounding of both.
constexpr double kEndSlack = 1e-6;
}  // namespace

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Engine::Current().log().Warning("AudioSource on '" + name() + "': cannot play a disabled audio source");
    return;
  }
  if (!clip) {
    Engine::Current().log().Warning("AudioSource on '" + name() + "': no clip to play");
    playing_ = false;
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
  // Advance skips the frame noted here, so a clip started during a step is not charged for time
  // that passed before it. Outside a step, -1 lets the next Advance count in full.
  startFrame_ = Engine::Current().inStep() ? Engine::Current().time().frameCount : -1;
}

void AudioSource::Pause() {
  // An idle source ignores the call: PlayOneShot does not clear paused_, so a flag set now would
  // hold back later one-shots.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) {
    Engine::Current().log().Warning("AudioSource on '" + name() + "': PlayOneShot without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Engine::Current().log().Warning("AudioSource on '" + name() + "': cannot play a disabled audio source");
    return;
  }
  const long long frame = Engine::Current().inStep() ? Engine::Current().time().frameCount : -1;
  oneShots_.push_back({oneShot, volumeScale, 0.0, frame});
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  const double length = clip ? clip->length() : 0.0;
  time_ = std::clamp(static_cast<double>(seconds), 0.0, length);
}

float AudioSource::effectiveVolume() const {
  const AudioListener& listener = Engine::Current().audioListener();
  if (mute || listener.mute) return 0;
  // Only the source's own volume is clamped: 1.5 with a listener volume of 0.5 gives 0.5.
  return std::clamp(volume, 0.0f, 1.0f) * listener.volume;
}

Handle<AudioSource> AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                                 float volume) {
  auto object = Object::Create("One shot audio");
  object->transform().SetPosition(position);
  auto* source = object->AddComponent<AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->spatialBlend = 1;
  source->removeWhenDone_ = true;
  source->Play();
  if (!source->isPlaying()) Remove(object.get());
  return source->HandleAs<AudioSource>();
}

void AudioSource::Advance(double seconds, long long frame) {
  if (paused_) return;
  // The sign is dropped, so a pitch of -2 runs forward at double speed, and 0 holds the position.
  const double rate = std::fabs(static_cast<double>(pitch));
  if (playing_ && startFrame_ != frame) {
    const double length = clip ? clip->length() : 0.0;
    time_ += seconds * rate;
    if (time_ + kEndSlack >= length) {
      if (loop && length > 0) {
        // Carries the overshoot into the next round: length 2 at time 2.1 goes on at 0.1. A time
        // just short of the end, within the slack, passes through fmod unchanged and is set to 0
        // below.
        time_ = std::fmod(time_, length);
        if (time_ + kEndSlack >= length) time_ = 0;
      } else {
        playing_ = false;
        time_ = 0;
      }
    }
  }
  for (auto& shot : oneShots_)
    if (shot.startFrame != frame) shot.time += seconds * rate;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.time + kEndSlack >= s.clip->length(); });
}

void AudioSource::OnEnabled() {
  Engine::Current().GetModule<AudioModule>().Add(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisabled() {
  Stop();
  if (auto* module = Engine::Current().FindModule<AudioModule>()) module->Drop(*this);
}

}  // namespace engine
