/*
 * Brings the earlier version's images and values into the present storage, once.
 * CopyAIRVersionData checks and sets a mark, prepares SavedAssets, copies both image groups and
 * then stores the shared values one by one. Problems with single images are logged and skipped,
 * while exceptions end the import without reaching the caller.
 */
#include "framework/legacy_data_import.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/math_utils.h"
#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/culture_info.h"
#include "engine/durable_file.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/number_formatter.h"
#include "framework/plain_name.h"
#include "framework/saved_assets.h"

namespace Vantor {

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Gives no value for a missing, irregular or unreadable file; an empty file gives an empty string,
// which is still copied.
std::optional<std::string> ReadBytes(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The old file's name after its last "/", every ".png" removed.
std::string ImageName(const std::string& path) {
  // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  // "a/cat.png" becomes "cat".
  std::string name = path.substr(path.rfind('/') + 1);
  for (std::size_t at; (at = name.find(".png")) != std::string::npos;) name.erase(at, 4);
  return name;
}

}  // namespace

void LegacyDataImport::CopyAIRVersionData(int game_id) {
  using Kestrova::SavedData;
  auto& engine = engine::Engine::Current();
  try {
    if (SavedData::HasKey(DONE_KEY)) return;
    // Marked before the work starts, so an import that fails halfway isn't repeated over newer
    // data.
    SavedData::SetInt(DONE_KEY, 1);
    // Must come before the getters below, which read what is set up here for this identifier and
    // game id.
    SavedAssets::Init(engine.application().identifier, std::to_string(game_id));
    CopyAIRVersionSavedImages(SMART_FOLDER, SavedAssets::GetSmarts());
    CopyAIRVersionSavedImages(PHOTOS_FOLDER, SavedAssets::GetAllPhotos());
    for (const auto& value : SavedAssets::GetSharedObject().values) StoreValue(value);
  } catch (const std::exception& e) {
    engine.log().Error(std::string("GameManager.CopyAIRVersionData - ") + e.what());
  } catch (...) {
    engine.log().Error("GameManager.CopyAIRVersionData - unknown error");
  }
}

void LegacyDataImport::CopyAIRVersionSavedImages(const std::string& title, const std::vector<std::string>& files) {
  auto& engine = engine::Engine::Current();
  auto& log = engine.log();
  // The title becomes part of a path, so anything but a plain name is refused before a folder is
  // made.
  if (!IsPlainName(title)) {
    log.Error("GameManager.CopyAIRVersionSavedImages - not a folder name: " + title);
    return;
  }
  const fs::path folder = fs::path(engine.application().persistentDataPath) / title;
  if (const auto made = engine::DurableFile::CreateFolders(folder); !made) {
    log.Warning(title + ": " + made.message);
    return;
  }
  for (const auto& path : files) {
    const std::string name = ImageName(path);
    fs::path target_folder = folder;
    if (title == PHOTOS_FOLDER) {
      // Old photo folders are "Template" + the scene id; nothing else names a target folder.
      const std::string parent = fs::path(path).parent_path().filename().string();
      std::string scene;
      // A successful check also fills `scene`, which becomes the subfolder for the photo.
      if (!SavedAssets::IsPhotoFolderName(parent, &scene)) {
        log.Warning(title + " " + path + ": not in a photo folder, skipped");
        continue;
      }
      target_folder /= scene;
    }
    if (!IsPlainName(name)) {
      log.Warning(title + " " + path + ": not an image name, skipped");
      continue;
    }
    const auto bytes = ReadBytes(path);
    if (!bytes) {
      log.Log(title + " " + path + ": bytes is null");
      continue;
    }
    // The folder is made only once the bytes are read, so an unreadable image leaves no empty
    // scene folder behind.
    if (const auto made = engine::DurableFile::CreateFolders(target_folder); !made) {
      log.Warning(title + " " + path + ": " + made.message);
      continue;
    }
    const fs::path target = target_folder / (name + COPY_SUFFIX);
    if (const auto written = engine::DurableFile::Write(target, *bytes); !written)
      log.Warning(title + " " + path + ": " + written.message);
  }
}

void LegacyDataImport::StoreValue(const SOValue& value) {
  using Kestrova::SavedData;
  const auto& culture = engine::CultureInfo::CurrentCulture();
  // Offsets end up as strings whatever their old type; other values keep theirs.
  if (Contains(value.key, "offset_")) {
    float f = 0;
    switch (value.type) {
      case SOValue::TYPE_STRING:
        // Missing text counts as 0, and 0 is also the fallback handed to the parser.
        f = value.string_val ? Kestrova::MathUtils::ParseFloat(*value.string_val, 0) : 0;
        break;
      case SOValue::TYPE_DOUBLE:
        f = static_cast<float>(value.double_val);
        break;
      case SOValue::TYPE_INTEGER:
        f = static_cast<float>(value.int_val);
        break;
      default:
        break;
    }
    // Old pixel offsets, y downwards, become world units, y upwards.
    if (Contains(value.key, "offset_y")) f = -f;
    // An "offset_y" of 100 becomes -100 / 200 = -0.5. Adding 0.0f turns the negative zero of a
    // flipped 0 into plain 0, so no "-0" is stored.
    SavedData::SetString(value.key, engine::NumberFormatter::RoundTrip(f / 200.0f + 0.0f, culture));
    return;
  }
  switch (value.type) {
    case SOValue::TYPE_STRING:
      // An empty purchase list carries nothing over, so the key is left as it is.
      if (Contains(value.key, "_Purchased_Items") && value.string_val == "{\"bought_items\":[]}") return;
      // A string entry without text writes nothing.
      if (value.string_val) SavedData::SetString(value.key, *value.string_val);
      return;
    case SOValue::TYPE_DOUBLE:
      SavedData::SetDouble(value.key, value.double_val);
      return;
    case SOValue::TYPE_INTEGER:
      SavedData::SetInt(value.key, value.int_val);
      return;
    default:
      return;
  }
}

}  // namespace Vantor
