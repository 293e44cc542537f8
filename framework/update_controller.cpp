#include "framework/update_controller.h"

#include <optional>
#include <string>

#include "core/saved_data.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "framework/legacy_data_import.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(UpdateController);

void UpdateController::OnFirstFrame() {
  using Kestrova::SavedData;
  if (SavedData::GetInt(DONE_KEY, 0) == 1) return;
  coins = SavedData::GetInt(COINS_KEY, 0);
  nextDay = SavedData::GetInt(NEXT_DAY_KEY, 0);
  daysInRow = SavedData::GetInt(DAYS_IN_ROW_KEY, 0);
  // The import mark survives too: without it the earlier version's data would be imported again
  // over the current data at the next start.
  const std::optional<std::string> imported = SavedData::GetString(LegacyDataImport::DONE_KEY, std::nullopt);

  SavedData::Clear();

  SavedData::SetInt(COINS_KEY, coins);
  SavedData::SetInt(DONE_KEY, 1);
  SavedData::SetInt(NEXT_DAY_KEY, nextDay);
  SavedData::SetInt(DAYS_IN_ROW_KEY, daysInRow);
  if (imported) SavedData::SetString(LegacyDataImport::DONE_KEY, *imported);
}

}  // namespace Vantor
