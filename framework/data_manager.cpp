/*
 * Supplies the path rules and raw text access behind the SaveData and LoadData templates. A save
 * goes through SaveTarget to WriteText, which throws on failure so that SaveData can log it in one
 * place. A load tries SavedPath first and turns to TryLoadDefault when no saved text can be read;
 * read failures come back as an empty optional, not as exceptions.
 */
#include "framework/data_manager.h"

#include <stdexcept>

#include "engine/application.h"
#include "engine/durable_file.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "framework/plain_name.h"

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

// In the editors a save goes to the default's path, yet LoadData still reads SavedPath first, so a
// saved file there hides the new default.
fs::path DataManager::SaveTarget(const std::string& type, const std::string& key) {
  const auto platform = engine::Engine::Current().application().platform;
  const bool makes_defaults =
      platform == engine::RuntimePlatform::WindowsEditor || platform == engine::RuntimePlatform::OSXEditor;
  return makes_defaults ? DefaultPath(type, key) : SavedPath(type, key);
}

std::optional<std::string> DataManager::TryLoadDefault(const std::string& type, const std::string& key) {
  // Checked here as well because this method is public and can be called without going through
  // LoadData.
  if (!IsRecordName(type, key)) return std::nullopt;
  const fs::path file = DefaultPath(type, key);
  std::error_code error;
  // The error_code overload does not throw; a failed check counts as no file and returns without a
  // log line.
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
  std::string text;
  if (!engine::DurableFile::Read(file, text)) return std::nullopt;
  return text;
}

void DataManager::WriteText(const fs::path& file, const std::string& text) {
  // The folders come first, since the first record of a type may have no folder yet.
  if (auto made = engine::DurableFile::CreateFolders(file.parent_path()); !made) throw std::runtime_error(made.message);
  if (auto written = engine::DurableFile::Write(file, text); !written) throw std::runtime_error(written.message);
}

bool DataManager::IsRecordName(const std::string& type, const std::string& key) {
  return Vantor::IsPlainName(type) && Vantor::IsPlainName(key);
}

void DataManager::LogError(const std::string& message) { engine::Engine::Current().log().Error(message); }

void DataManager::LogWarning(const std::string& message) { engine::Engine::Current().log().Warning(message); }

}  // namespace Kestrova::DataManager
