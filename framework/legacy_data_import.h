#pragma once

#include <string>
#include <vector>

#include "framework/so_value.h"

namespace Vantor {

// The one-time import of the earlier version's data, run by the first game manager: its smart
// images and photos are copied into the present image folders and the values of its shared objects
// into SavedData. The old files are outside input: only photo folders named "Template" + digits are
// taken, and nothing is written outside the persistent data folder's image folders. Main thread.
class LegacyDataImport {
 public:
  static constexpr const char* DONE_KEY = "AIR_data_loaded";
  static constexpr const char* SMART_FOLDER = "smart";
  static constexpr const char* PHOTOS_FOLDER = "all_photos";
  static constexpr const char* COPY_SUFFIX = "_from_vantor.png";

  // Nothing once DONE_KEY is stored; otherwise marks the import done first, then copies what it
  // finds for the game number `game_id`. Failures are logged.
  static void CopyAIRVersionData(int game_id);

  // Copies the old images `files` into the folder `title` of the persistent data folder (for
  // "all_photos" into the sub-folder of each photo's scene id).
  static void CopyAIRVersionSavedImages(const std::string& title, const std::vector<std::string>& files);

  // Writes one old value into SavedData: offsets as world units, numbers and strings as they are;
  // booleans and empty lists of bought items are left out.
  static void StoreValue(const SOValue& value);
};

}  // namespace Vantor
