/*
 * Recolours a UI mesh by giving each index its own vertex and then painting the first six.
 */
#include "club/ui/image_gradient.h"

#include <array>
#include <vector>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/ui_mesh.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(ImageGradient);

void ImageGradient::Describe(engine::ComponentBuilder<ImageGradient>& d) {
  d.Field("topLeftColor", &ImageGradient::topLeftColor)
      .Field("topRightColor", &ImageGradient::topRightColor)
      .Field("bottomLeftColor", &ImageGradient::bottomLeftColor)
      .Field("bottomRightColor", &ImageGradient::bottomRightColor);
}

void ImageGradient::ModifyMesh(engine::UiMesh& mesh) {
  std::vector<engine::UiVertex> stream;
  stream.reserve(mesh.indices.size());
  // Vertices shared between triangles are copied: a quad with 4 vertices and 6 indices becomes 6
  // vertices. Indices beyond the vertex list are dropped.
  for (const std::uint32_t index : mesh.indices)
    if (index < mesh.vertices.size()) stream.push_back(mesh.vertices[index]);
  const std::array<engine::Color32, 6> corners{bottomLeftColor, topLeftColor,     topRightColor,
                                               topRightColor,   bottomRightColor, bottomLeftColor};
  // Replaces the vertex colour outright, alpha included, and stops early if the mesh has fewer
  // than six entries.
  for (std::size_t i = 0; i < corners.size() && i < stream.size(); ++i) stream[i].color = corners[i];
  mesh.vertices = std::move(stream);
  mesh.indices.resize(mesh.vertices.size());
  // Each vertex is now used once and in order, so the indices simply count up from 0.
  for (std::size_t i = 0; i < mesh.indices.size(); ++i) mesh.indices[i] = static_cast<std::uint32_t>(i);
}

}  // namespace Kestrova::Subscription::UI
