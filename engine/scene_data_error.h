#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A scene, prefab or data-asset file that cannot be turned into objects: the message names the file,
// the object and the field.
class SceneDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
