#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reads a JSON file; throws std::runtime_error naming the file when it cannot be read or parsed.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

// The resource name of a data file: its file name up to the first dot ("hero.skeleton.json" → "hero").
std::string ResourceNameOf(const std::filesystem::path& file);
// The resource name of a data file of a loader's extension: its file name without that extension
// ("door.big.prefab.json" with ".prefab.json" → "door.big"); the name up to the first dot when the
// file does not end with it.
std::string ResourceNameOf(const std::filesystem::path& file, std::string_view extension);

}  // namespace engine
