/*
 * Runs its clean-up in OnCreate unless the done key exists: it zeroes the stored offsets, deletes
 * the picture files unless `onlyClearOffsets` is set, and writes the key last.
 */
#include "framework/one_time_dressup_clear.h"

#include <string>
#include <system_error>

#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace Vantor {

using Kestrova::SavedData;

ENGINE_REGISTER_COMPONENT(OneTimeDressupClear);

std::vector<std::filesystem::path> OneTimeDressupClear::PictureFiles() const {
  const std::filesystem::path folder = engine::Engine::Current().application().persistentDataPath;
  const std::string file = "smartObj_" + std::to_string(dressupKey) + ".png";
  return {folder / "smart" / file, folder / file};
}

void OneTimeDressupClear::OnCreate() {
  if (SavedData::HasKey(DONE_KEY)) return;
  auto& log = engine::Engine::Current().log();

  const std::string prefix = "resource_" + std::to_string(dressupKey);
  // Only existing entries are overwritten, as text, so no new keys appear. The default key gives
  // "resource_227779_offset_x".
  if (SavedData::HasKey(prefix + "_offset_x")) {
    SavedData::SetString(prefix + "_offset_x", "0");
    log.Log("Removed old dressup x offset");
  }
  if (SavedData::HasKey(prefix + "_offset_y")) {
    SavedData::SetString(prefix + "_offset_y", "0");
    log.Log("Removed old dressup y offset");
  }

  if (!onlyClearOffsets) {
    for (const auto& file : PictureFiles()) {
      // The error_code overloads report failure through `error` instead of throwing, so one
      // stubborn file does not stop the loop.
      std::error_code error;
      if (!std::filesystem::exists(file, error)) continue;
      if (!std::filesystem::remove(file, error) || error)
        log.Warning("Dressup file was not deleted: " + (error ? error.message() : std::string("no file removed")));
    }
  }

  // Also reached after a failed deletion, which is therefore not tried again.
  SavedData::SetInt(DONE_KEY, 1);
}

}  // namespace Vantor
