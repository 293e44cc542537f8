/*
 * Builds clips that describe a sound by name, length, sample rate and channels, taken from its
 * header information. At startup a loader for both file types is registered with the engine's
 * resources, and it logs what LoadFromFile reports on failure.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/ogg_info.h"
#include "engine/audio/wav_header.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

// A negative length is raised to 0, so later code can rely on a length that is not below zero.
AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : name_(std::move(name)), length_(std::max(lengthSeconds, 0.0f)), frequency_(frequency), channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, float lengthSeconds) {
  return std::make_shared<AudioClip>(name, lengthSeconds);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& file, std::string* error) {
  std::string ext = file.extension().string();
  // Lowered so that "Hit.WAV" is accepted like "hit.wav"; the clip's name keeps its case.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string name = file.stem().string();
  if (ext == ".wav") {
    auto header = WavHeader::Read(file, error);
    if (!header) return nullptr;
    return std::make_shared<AudioClip>(name, static_cast<float>(header->lengthSeconds()), header->sampleRate,
                                       header->channels);
  }
  if (ext == ".ogg") {
    auto info = OggInfo::Read(file, error);
    if (!info) return nullptr;
    return std::make_shared<AudioClip>(name, static_cast<float>(info->lengthSeconds), info->sampleRate, info->channels);
  }
  // `error` may be null when the caller wants no message.
  if (error) *error = file.string() + ": not a sound file";
  return nullptr;
}

namespace {
void RegisterAudioClipLoader(Engine& engine) {
  // The loader keeps this pointer after the function returns, so the engine's logger must outlive
  // any use of the loader.
  Logger* log = &engine.log();
  engine.resources().RegisterLoader<AudioClip>({".wav", ".ogg"}, [log](const std::filesystem::path& file) {
    std::string error;
    auto clip = AudioClip::LoadFromFile(file, &error);
    if (!clip) log->Error("AudioClip: " + error);
    return clip;
  });
}
}  // namespace

ENGINE_ON_STARTUP(&RegisterAudioClipLoader);

}  // namespace engine
