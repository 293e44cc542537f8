/*
 * Locates the data folder of an earlier installation and reads shared objects and picture paths
 * out of it. Init must run first, because the lookups build their paths from the static main_path,
 * bundle_id and vantor_app_id it fills; without a main_path they return empty results. The picture
 * lookups all end in GetFilesByPattern, which does the listing, filtering and sorting. File system
 * queries use error codes, so a missing or unreadable folder leads to a shorter or empty result
 * instead of an exception.
 */
#include "framework/saved_assets.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "core/app_config.h"
#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "framework/shared_object_parser.h"

namespace Vantor {

namespace fs = std::filesystem;

std::string SavedAssets::bundle_id;
std::string SavedAssets::vantor_app_id;
std::optional<std::string> SavedAssets::main_path;

namespace {

bool AllDigits(const std::string& text) {
  // Empty text is refused, so a folder named just "Template" does not count as a photo folder.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

}  // namespace

void SavedAssets::Init(const std::string& _bundle_id, const std::string& _vantor_app_id) {
  static const std::string kAirPrefix = "air.";
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test.
  const bool air_named = _bundle_id.rfind(kAirPrefix, 0) == 0;
  bundle_id = air_named ? _bundle_id.substr(kAirPrefix.size()) : _bundle_id;
  vantor_app_id = _vantor_app_id;

  const std::string& platform = Kestrova::AppConfig::platform_name;
  // The identifier appears twice: "air.com.a.b" on android gives
  // "/data/user/0/air.com.a.b/com.a.b/Local Store/", with the prefix on the outer folder only.
  const std::string tail = bundle_id + "/" + bundle_id + "/Local Store/";
  if (platform == "android") {
    main_path = (air_named ? "/data/user/0/air." : "/data/user/0/") + tail;
  } else if (platform == "amazon") {
    main_path = (air_named ? "/data/data/air." : "/data/data/") + tail;
  } else if (platform == "ios") {
    // Library is a sibling of the persistent data folder, so the path starts from that folder's
    // parent.
    const fs::path data = engine::Engine::Current().application().persistentDataPath;
    main_path = data.parent_path().string() + "/Library/Application Support/" + bundle_id + "/Local Store/";
  } else {
    main_path.reset();
  }
}

SharedObject SavedAssets::GetSharedObject() {
  SharedObject so;
  if (!main_path || !IsFolder(*main_path)) {
    Kestrova::SavedData::SetString("Dir main_path not exist", main_path.value_or(""));
    // With a path whose folder is missing the method goes on, so the two absent files are noted as
    // well.
    if (!main_path) return so;
  }
  std::error_code error;
  const std::string global_so_path = *main_path + "#SharedObjects/global.sol";
  if (fs::is_regular_file(global_so_path, error))
    SharedObjectParser::Parse(global_so_path, so);
  else
    Kestrova::SavedData::SetString("file in global_so_path not exist", global_so_path);

  std::string id = bundle_id;
  // The dots become folders: "com.a.b" leads to "#SharedObjects/#com/a/b.sol".
  std::replace(id.begin(), id.end(), '.', '/');
  const std::string local_so_path = *main_path + "#SharedObjects/#" + id + ".sol";
  if (fs::is_regular_file(local_so_path, error))
    SharedObjectParser::Parse(local_so_path, so);
  else
    Kestrova::SavedData::SetString("file in local_so_path not exist", local_so_path);
  return so;
}

std::vector<std::string> SavedAssets::GetFilesByPattern(const std::string& dir, const std::string& pattern) {
  std::vector<std::string> files;
  if (!IsFolder(dir)) return files;
  const std::regex expression(pattern);
  std::vector<fs::path> found;
  std::error_code error;
  // A read error ends the loop and keeps the names found up to then.
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    std::error_code type_error;
    if (!it->is_regular_file(type_error)) continue;
    // A search, not a full match, so "old_photo_3.png" passes too. Only the bare name is kept, and
    // the folder is put back in front after sorting.
    if (std::regex_search(it->path().filename().string(), expression)) found.push_back(it->path().filename());
  }
  // Text order, not number order: "photo_10.png" comes before "photo_2.png".
  std::sort(found.begin(), found.end());
  const std::string folder = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  for (const auto& name : found) files.push_back(folder + name.string());
  return files;
}

std::vector<std::string> SavedAssets::GetSmarts() {
  if (!main_path) return {};
  return GetFilesByPattern(*main_path + "content/SmartObj/", SMART_PATTERN);
}

std::vector<std::string> SavedAssets::GetScenePhotos(const std::string& scene_id) {
  // With digits only, the id cannot bring a path separator into the folder name.
  if (!main_path || !AllDigits(scene_id)) return {};
  return GetFilesByPattern(*main_path + "Game_" + vantor_app_id + "/" + PHOTO_FOLDER_PREFIX + scene_id + "/",
                           PHOTO_PATTERN);
}

std::vector<std::string> SavedAssets::GetAllPhotos() {
  std::vector<std::string> files;
  if (!main_path) return files;
  const std::string game_folder = *main_path + "Game_" + vantor_app_id + "/";
  if (!IsFolder(game_folder)) {
    Kestrova::SavedData::SetString("GetAllPhotos dir not exist", game_folder);
    return files;
  }
  std::vector<std::string> folders;
  std::error_code error;
  for (fs::directory_iterator it(game_folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code type_error;
    const std::string name = it->path().filename().string();
    if (it->is_directory(type_error) && IsPhotoFolderName(name)) folders.push_back(name);
  }
  // Directory iteration has no fixed order, so sorting makes the result repeatable; here too
  // "Template10" precedes "Template2".
  std::sort(folders.begin(), folders.end());
  for (const auto& folder : folders) {
    auto photos = GetFilesByPattern(game_folder + folder + "/", PHOTO_PATTERN);
    files.insert(files.end(), photos.begin(), photos.end());
  }
  return files;
}

bool SavedAssets::IsPhotoFolderName(const std::string& name, std::string* scene_id) {
  const std::string prefix = PHOTO_FOLDER_PREFIX;
  if (name.rfind(prefix, 0) != 0 || !AllDigits(name.substr(prefix.size()))) return false;
  // Written only on success; after a false result the caller's string is unchanged.
  if (scene_id) *scene_id = name.substr(prefix.size());
  return true;
}

void SavedAssets::ResetForTests() {
  bundle_id.clear();
  vantor_app_id.clear();
  main_path.reset();
}

ENGINE_ON_STARTUP_RESET(&SavedAssets::ResetForTests);

}  // namespace Vantor
