#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Length, rate and channels of an Ogg Vorbis file.
struct OggInfo {
  int channels = 0;
  int sampleRate = 0;
  double lengthSeconds = 0;

  // Empty (with `error` set) when the file is no readable Ogg Vorbis stream.
  static std::optional<OggInfo> Read(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace engine
