#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What the header of a RIFF/WAVE file tells: format, rate, channels and the length of its data.
struct WavHeader {
  int formatTag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
  unsigned long long dataBytes = 0;

  double lengthSeconds() const;

  // Empty (with `error` set) when the file is no WAVE file or lacks its "fmt " or "data" chunk.
  static std::optional<WavHeader> Read(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace engine
