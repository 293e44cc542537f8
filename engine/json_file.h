#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Reads a JSON file; throws std::runtime_error naming the file when it cannot be read or parsed.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

// The resource name of a data file: its file name up to the first dot ("hero.skeleton.json" → "hero").
std::string ResourceNameOf(const std::filesystem::path& file);

}  // namespace engine
