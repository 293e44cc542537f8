#pragma once

#include <memory>

#include "engine/render/texture2d.h"

namespace Vantor {

// One kept stroke texture of the persistent draw materials: the tool relation of the drawing layer
// it came from (0 for a combined mask) and a CPU-side copy of its pixels.
class SavedMaterial {
 public:
  SavedMaterial(int id, std::shared_ptr<engine::Texture2D> rt) : id(id), rt(std::move(rt)) {}

  int id;
  std::shared_ptr<engine::Texture2D> rt;
};

}  // namespace Vantor
