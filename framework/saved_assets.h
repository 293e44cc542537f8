#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/shared_object.h"

namespace Vantor {

// Where the earlier version of the game kept its data on this device, and which of its files are
// there. Static; Init computes the paths, which then stay for the run. Main thread.
class SavedAssets {
 public:
  static constexpr const char* SMART_PATTERN = "smartObj_[0-9]+(?=\\.png)";
  static constexpr const char* PHOTO_PATTERN = "photo_[0-9]+(?=\\.png)";
  // Old photos lie in folders named this prefix followed by the scene id in digits.
  static constexpr const char* PHOTO_FOLDER_PREFIX = "Template";

  // The application identifier without a leading "air.".
  static std::string bundle_id;
  // The old version's game number as text.
  static std::string vantor_app_id;
  // The old "Local Store" folder, ending with "/"; none on platforms without one.
  static std::optional<std::string> main_path;

  // Stores both and computes main_path for AppConfig::platform_name.
  static void Init(const std::string& _bundle_id, const std::string& _vantor_app_id);

  // The global shared object's values, then the game's own; missing folders and files are noted in
  // SavedData under the key of what was missing.
  static SharedObject GetSharedObject();

  // The full paths, in name order, of the regular files directly in `dir` whose name the pattern
  // finds a match in; empty when the folder does not exist.
  static std::vector<std::string> GetFilesByPattern(const std::string& dir, const std::string& pattern);
  static std::vector<std::string> GetSmarts();
  // The photos of one old scene folder; empty unless `scene_id` is digits.
  static std::vector<std::string> GetScenePhotos(const std::string& scene_id);
  // The photos of every old scene folder (only folders named "Template" + digits), folder after
  // folder in name order.
  static std::vector<std::string> GetAllPhotos();

  // Whether `name` is "Template" followed by one or more digits; `scene_id` gets the digits.
  static bool IsPhotoFolderName(const std::string& name, std::string* scene_id = nullptr);

  static void ResetForTests();
};

}  // namespace Vantor
