#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A sound clip: its name and length. Loaded by name from the resources (".wav" and ".ogg" files are
// read for their length only), or declared with a length. No samples are kept: nothing is heard.
class AudioClip {
 public:
  using IsAsset = void;

  AudioClip() = default;
  AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 1);

  // A clip that exists only by its length.
  static std::shared_ptr<AudioClip> Create(const std::string& name, float lengthSeconds);
  // Reads the file's header; null (with `error` set) when it is no readable WAV or OGG file.
  static std::shared_ptr<AudioClip> LoadFromFile(const std::filesystem::path& file, std::string* error = nullptr);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  long long samples() const { return static_cast<long long>(static_cast<double>(length_) * frequency_ + 0.5); }

 private:
  std::string name_;
  float length_ = 0;
  int frequency_ = 44100;
  int channels_ = 1;
};

}  // namespace engine
