/*
 * Turns canvases into pixel-space triangles for the rasterizer. Camera canvases go into the camera
 * view's list through the callback set in the constructor; canvases without a camera are gathered
 * by OnRender into list_ and drawn to the screen. Both paths meet in DrawCanvas and the recursive
 * DrawObject, which passes alpha and clip down as arguments and reuses the shared mesh_ and
 * vertices_ from graphic to graphic.
 */
#include "engine/ui/ui_render_module.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/color_bytes.h"
#include "engine/render/material.h"
#include "engine/render/render_context.h"
#include "engine/render/render_module.h"
#include "engine/render/render_view.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {

UiRenderModule::UiRenderModule(Engine& engine) : engine_(engine) {
  engine.GetModule<RenderModule>().SetCameraOverlay([this](Camera& camera, RenderView& view) { DrawForCamera(camera, view); });
}

void UiRenderModule::DrawForCamera(Camera& camera, RenderView& view) {
  if (!view.list) return;
  for (Canvas* canvas : UiRaycaster::RootCanvases(engine_))
    if (canvas->renderCamera() == &camera) DrawCanvas(*canvas, view.worldToPixels, *view.list);
}

void UiRenderModule::OnRender() {
  std::vector<Canvas*> overlays;
  for (Canvas* canvas : UiRaycaster::RootCanvases(engine_))
    if (!canvas->renderCamera()) overlays.push_back(canvas);
  // Leaves before the clear below, so without overlays this method doesn't touch the screen.
  if (overlays.empty()) return;
  RenderContext& context = RenderContext::Current();
  context.SetScreenSize(engine_.screen().width, engine_.screen().height);
  ColorBuffer& screen = context.screen();
  bool cameraOnScreen = false;
  for (Camera* camera : Camera::allCameras())
    if (!camera->targetTexture()) cameraOnScreen = true;
  // Cameras with a target texture don't count, so the screen is filled black even when only those
  // exist.
  if (!cameraOnScreen) screen.Fill(Color32(0, 0, 0, 255));
  list_.Clear();
  for (Canvas* canvas : overlays) DrawCanvas(*canvas, Matrix4x4::Identity(), list_);
  Rasterizer raster(screen);
  raster.Draw(list_);
}

void UiRenderModule::DrawCanvas(Canvas& canvas, const Matrix4x4& worldToPixels, DrawList& list) {
  float alpha = 1.0f;
  // Starts from the parent because DrawObject itself multiplies in the canvas object's own group.
  if (Object* parent = canvas.object().parent()) alpha = CanvasGroup::EffectOn(*parent).alpha;
  DrawObject(canvas.object(), worldToPixels, alpha, list, nullptr);
}

namespace {

// The pixels a rect mask leaves visible, within the clip it is nested in.
PixelClip MaskClip(const RectTransform& rt, const Matrix4x4& worldToPixels, const PixelClip* outer) {
  // Inverted extremes, so the first corner replaces all four. The result is the axis-aligned box
  // around the corners: a rotated mask clips to that box, not to its own outline.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Vector3& corner : rt.GetWorldCorners()) {
    const Vector3 p = worldToPixels.MultiplyPoint3x4(corner);
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  PixelClip clip{static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)),
                 static_cast<int>(std::lround(maxX)), static_cast<int>(std::lround(maxY))};
  // Intersects with the outer clip: x from 10 to 50 inside 30 to 80 leaves 30 to 50. Clips that
  // lie apart give x0 above x1 or y0 above y1.
  if (outer) {
    clip.x0 = std::max(clip.x0, outer->x0);
    clip.y0 = std::max(clip.y0, outer->y0);
    clip.x1 = std::min(clip.x1, outer->x1);
    clip.y1 = std::min(clip.y1, outer->y1);
  }
  return clip;
}

}  // namespace

void UiRenderModule::DrawObject(Object& object, const Matrix4x4& worldToPixels, float alpha, DrawList& list,
                                const PixelClip* clip) {
  if (!object.activeInHierarchy()) return;
  // An inherited 0.5 and a group alpha of 0.5 give 0.25, or 0.5 when the group ignores its
  // parents.
  if (CanvasGroup* g = object.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled())
    alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
  for (Graphic* graphic : object.GetComponents<Graphic>()) {
    // Zero alpha skips the graphics but not the children, since a group below that ignores its
    // parents can be visible again.
    if (!graphic->isActiveAndEnabled() || alpha <= 0) continue;
    graphic->BuildMesh(mesh_);
    if (mesh_.indices.empty()) continue;
    const Matrix4x4 toPixels = worldToPixels * object.transform().localToWorldMatrix();
    Color tint = graphic->tint();
    tint.a *= alpha;
    vertices_.clear();
    for (const UiVertex& v : mesh_.vertices) {
      const Vector3 p = toPixels.MultiplyPoint3x4(Vector3(v.position.x, v.position.y, 0));
      vertices_.push_back({p.x, p.y, v.uv.x, v.uv.y, ToColor32(v.color * tint)});
    }
    list.AddTriangles(vertices_, mesh_.indices, *graphic->material(), graphic->mainTexture(), clip);
  }
  // Declared outside the if because forChildren may point at it during the recursion. The object's
  // own graphics above used the inherited clip; its mask applies only to children.
  PixelClip childClip;
  const PixelClip* forChildren = clip;
  if (RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled())
    if (RectTransform* rt = mask->rectTransform()) {
      childClip = MaskClip(*rt, worldToPixels, clip);
      forChildren = &childClip;
    }
  for (const auto& child : object.children()) DrawObject(*child, worldToPixels, alpha, list, forChildren);
}

}  // namespace engine
