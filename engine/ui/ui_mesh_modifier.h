#pragma once

namespace engine {

struct UiMesh;

// Implemented by components that change the vertices of the graphic on their object (shadows,
// gradients, skews...). Called in component order each time the graphic is drawn.
class UiMeshModifier {
 public:
  virtual ~UiMeshModifier() = default;
  virtual void ModifyMesh(UiMesh& mesh) = 0;
};

}  // namespace engine
