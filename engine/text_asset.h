#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A text or binary file of the resources: its name (file name without extension), its content as
// text and as bytes.
struct TextAsset {
  std::string name;
  std::string text;
  std::vector<std::uint8_t> bytes;

  // Reads the whole file; null when it cannot be read.
  static std::shared_ptr<TextAsset> LoadFromFile(const std::filesystem::path& path);
};

}  // namespace engine
