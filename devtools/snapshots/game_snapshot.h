#pragma once

#include <string>

#include "devtools/snapshots/snapshot_storage_type.h"
#include "engine/date_time.h"

namespace Kestrova::SavedDataManager {

// One listed snapshot. A local one: its folder's creation time (local time), the folder's name and
// its absolute path without a trailing separator.
class GameSnapshot {
 public:
  SnapshotStorageType storage_type = SnapshotStorageType::Local;
  engine::DateTime creation_date;
  std::string name;
  std::string path;
};

}  // namespace Kestrova::SavedDataManager
