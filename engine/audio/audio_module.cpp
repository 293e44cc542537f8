/*
 * Keeps handles to the audio sources that signed on through Add and moves their playback clocks on
 * once per frame update, in list order, removing one-off objects whose sound is over.
 */
#include "engine/audio/audio_module.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace engine {

void AudioModule::Add(AudioSource& source) {
  for (auto& h : sources_)
    if (h.get() == &source) return;
  sources_.push_back(source.HandleAs<AudioSource>());
}

void AudioModule::Drop(AudioSource& source) {
  std::erase_if(sources_, [&](const Handle<AudioSource>& h) { return !h || h.get() == &source; });
}

std::vector<AudioSource*> AudioModule::sources() const {
  std::vector<AudioSource*> out;
  for (const auto& h : sources_)
    if (h) out.push_back(h.get());
  return out;
}

void AudioModule::OnFrameUpdate() {
  const double dt = engine_.time().unscaledDeltaTime;
  const bool listenerPaused = engine_.audioListener().pause;
  const long long frame = engine_.time().frameCount;
  // Loops over a copy, because removing an object can disable its source, which then calls Drop
  // and would change sources_ in mid-loop.
  auto current = sources_;
  for (auto& h : current) {
    AudioSource* source = h.get();
    if (!source) continue;
    if (listenerPaused && !source->ignoreListenerPause) continue;
    source->Advance(dt, frame);
    if (source->removeWhenDone() && !source->isPlaying() && !source->isPaused()) Remove(&source->object());
  }
  // Sweeps out handles that went dead without a Drop.
  std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
}

}  // namespace engine
