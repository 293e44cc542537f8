#pragma once

#include <vector>

#include "engine/handle.h"

namespace engine {
class Object;
}

namespace engine::slicing {

// What a slicer tells after it has cut its object: implemented by the component that stands for
// the object's cuttable layer. Called once per cut with the new piece objects.
class SliceableLayer {
 public:
  virtual ~SliceableLayer() = default;
  virtual void InvokeOnSliced(const std::vector<Handle<Object>>& pieces) = 0;
};

}  // namespace engine::slicing
