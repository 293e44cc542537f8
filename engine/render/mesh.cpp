/*
 * Builds, measures and checks triangle meshes held in plain public arrays. Nothing is validated
 * when the arrays change, so Problem has to be asked before indices or per-vertex data are relied
 * on.
 */
#include "engine/render/mesh.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Quad";
  // Half sizes centre the rectangle: Quad(2, 1) spans x -1..1 and y -0.5..0.5.
  const float w = width * 0.5f, h = height * 0.5f;
  mesh->vertices = {Vector3(-w, -h, 0), Vector3(w, -h, 0), Vector3(w, h, 0), Vector3(-w, h, 0)};
  mesh->uv = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  return mesh;
}

void Mesh::Clear() {
  vertices.clear();
  colors.clear();
  uv.clear();
  triangles.clear();
}

Bounds Mesh::bounds() const {
  if (vertices.empty()) return Bounds(Vector3(0, 0, 0), Vector3(0, 0, 0));
  // Starting at a vertex instead of the origin keeps the origin from stretching the box.
  Bounds b(vertices[0], Vector3(0, 0, 0));
  for (const Vector3& v : vertices) b.Encapsulate(v);
  return b;
}

std::string Mesh::Problem() const {
  if (triangles.size() % 3 != 0) return "the triangle list does not hold whole triangles";
  if (!colors.empty() && colors.size() != vertices.size()) return "the colours are not one per vertex";
  if (!uv.empty() && uv.size() != vertices.size()) return "the texture coordinates are not one per vertex";
  for (int index : triangles)
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) return "a triangle index is out of range";
  return {};
}

}  // namespace engine
