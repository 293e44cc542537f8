/*
 * Loads JSON files, naming the file in its errors, and derives resource names from file names.
 */
#include "engine/json_file.h"

#include <fstream>
#include <stdexcept>

namespace engine {

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + " cannot be read");
  // With exceptions turned off, a syntax error gives a discarded value, which lets the message
  // below name the file.
  nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (data.is_discarded()) throw std::runtime_error(file.string() + " is not valid JSON");
  return data;
}

std::string ResourceNameOf(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  // Without a dot, find returns npos and the whole name is kept.
  return name.substr(0, name.find('.'));
}

std::string ResourceNameOf(const std::filesystem::path& file, std::string_view extension) {
  const std::string name = file.filename().string();
  if (!name.ends_with(extension)) return ResourceNameOf(file);
  return name.substr(0, name.size() - extension.size());
}

}  // namespace engine
