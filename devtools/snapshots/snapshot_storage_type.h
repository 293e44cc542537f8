#pragma once

#include <cstdint>

namespace Kestrova::SavedDataManager {

// Where a game snapshot lives: a folder on the device, or an archive on the snapshot server.
enum class SnapshotStorageType : std::int32_t { Local = 0, Online = 1 };

}  // namespace Kestrova::SavedDataManager
