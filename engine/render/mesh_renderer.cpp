/*
 * Turns a mesh into tinted triangles in pixel coordinates and adds them to the view's draw list.
 * Render reads the mesh afresh each time and checks it with Problem before touching the per-vertex
 * arrays. It draws with sharedMaterial(), so changes made through the copy that material() creates
 * show up too.
 */
#include "engine/render/mesh_renderer.h"

#include <vector>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/render/color_bytes.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_log.h"
#include "engine/render/render_view.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Describe(ComponentBuilder<MeshRenderer>& d) {
  d.Field("mesh", &MeshRenderer::mesh).Field("color", &MeshRenderer::color);
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
  // One instance serves all renderers without a material, so material() copies it before handing
  // out write access.
  static const std::shared_ptr<Material> standard = std::make_shared<Material>("Sprites/Default");
  return material_ ? material_ : standard;
}

Material& MeshRenderer::material() {
  if (!ownMaterial_) {
    material_ = std::make_shared<Material>(*sharedMaterial());
    ownMaterial_ = true;
  }
  return *material_;
}

Bounds MeshRenderer::bounds() const {
  const Transform& t = object().transform();
  if (!mesh || mesh->vertices.empty()) return Bounds(t.position(), Vector3(0, 0, 0));
  const Matrix4x4& m = t.localToWorldMatrix();
  // The vertices themselves are transformed, not the corners of a local box, so the result stays
  // tight under rotation.
  Bounds out(m.MultiplyPoint3x4(mesh->vertices[0]), Vector3(0, 0, 0));
  for (const Vector3& v : mesh->vertices) out.Encapsulate(m.MultiplyPoint3x4(v));
  return out;
}

void MeshRenderer::Render(RenderView& view) {
  if (!mesh || !view.list || mesh->triangles.empty()) return;
  const std::string problem = mesh->Problem();
  if (!problem.empty()) {
    if (!reported_) RenderLog::Error("MeshRenderer on " + object().name() + ": " + problem);
    reported_ = true;
    return;
  }
  // A mesh that passes rearms the log, so a later problem is reported again.
  reported_ = false;
  const Material& mat = *sharedMaterial();
  const Matrix4x4 toPixels = view.worldToPixels * object().transform().localToWorldMatrix();
  const Color32 tint = ToColor32(color);
  std::vector<RasterVertex> vertices(mesh->vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 p = toPixels.MultiplyPoint3x4(mesh->vertices[i]);
    RasterVertex& v = vertices[i];
    v.x = p.x;
    v.y = p.y;
    if (!mesh->uv.empty()) v.u = mesh->uv[i].x, v.v = mesh->uv[i].y;
    v.color = mesh->colors.empty() ? tint : Multiply(ToColor32(mesh->colors[i]), tint);
  }
  // Problem() has ruled out negative indices, so the conversion to unsigned keeps their values.
  indices_.assign(mesh->triangles.begin(), mesh->triangles.end());
  view.list->AddTriangles(vertices, indices_, mat, mat.mainTexture().get());
}

}  // namespace engine
