#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

class Material;
class Mesh;

// Draws a mesh at its object under the object's full transform with a material (its "_MainTex" and
// "_Color"), the vertex colours multiplied by `color`. A mesh that cannot be drawn (see
// Mesh::Problem) is skipped and logged once per renderer until it is fixed.
class MeshRenderer : public Renderer {
  ENGINE_BUILTIN_CLASS(MeshRenderer, Renderer)

 public:
  std::shared_ptr<Mesh> mesh;
  Color color = Color::White();

  static void Describe(ComponentBuilder<MeshRenderer>& d);

  // The shared standard sprite material unless one was set.
  const std::shared_ptr<Material>& sharedMaterial() const;
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
  // This renderer's own copy of its material, made on first use; changing it changes only this one.
  Material& material();

  Bounds bounds() const override;
  void Render(RenderView& view) override;

 private:
  std::shared_ptr<Material> material_;
  bool ownMaterial_ = false;
  bool reported_ = false;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
