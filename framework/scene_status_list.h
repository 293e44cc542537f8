#pragma once

namespace Vantor {

// The stored list of scene statuses. Only the status values are declared here so far; the list itself
// (entries, lookups and storing) joins them with the scene progress.
class SceneStatusList {
 public:
  enum class SceneStatus : int { NONE = 0, COMPLETED = 1 };
};

}  // namespace Vantor
