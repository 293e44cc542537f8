#include "framework/data_manager.h"

#include <stdexcept>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace Kestrova::DataManager {

namespace fs = std::filesystem;

fs::path DataManager::SavedPath(const std::string& type, const std::string& key) {
  return fs::path(engine::Engine::Current().application().persistentDataPath) /
         (std::string(DATA_LOCATION) + "/" + type + "/" + key + "." + JSON_EXTENSION);
}

fs::path DataManager::DefaultPath(const std::string& type, const std::string& key) {
  return fs::path(engine::Engine::Current().application().streamingAssetsPath) /
         (type + "/" + key + "." + JSON_EXTENSION);
}

fs::path DataManager::SaveTarget(const std::string& type, const std::string& key) {
  const auto platform = engine::Engine::Current().application().platform;
  const bool makes_defaults =
      platform == engine::RuntimePlatform::WindowsEditor || platform == engine::RuntimePlatform::OSXEditor;
  return makes_defaults ? DefaultPath(type, key) : SavedPath(type, key);
}

std::optional<std::string> DataManager::TryLoadDefault(const std::string& type, const std::string& key) {
  const fs::path file = DefaultPath(type, key);
  std::error_code error;
  if (!fs::exists(file, error)) return std::nullopt;
  switch (engine::Engine::Current().application().platform) {
    case engine::RuntimePlatform::Android:
    case engine::RuntimePlatform::WindowsEditor:
    case engine::RuntimePlatform::IPhonePlayer:
    case engine::RuntimePlatform::OSXEditor:
      break;
    default:
      return std::nullopt;
  }
  auto text = ReadText(file);
  if (!text)
    LogError("DataManager.TryLoadDefault::Unable to load default data for " + key + " of type " + type + ".");
  return text;
}

std::optional<std::string> DataManager::ReadText(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

void DataManager::WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void DataManager::LogError(const std::string& message) { engine::Engine::Current().log().Error(message); }

void DataManager::LogWarning(const std::string& message) { engine::Engine::Current().log().Warning(message); }

}  // namespace Kestrova::DataManager
