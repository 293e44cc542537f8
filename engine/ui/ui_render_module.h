#pragma once

#include <vector>

#include "engine/engine_module.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/rasterizer.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Camera;
class Canvas;
class Engine;
class Object;
struct RenderView;

// Draws the UI with the software renderer: each camera's canvases over what that camera drew, and
// the overlay canvases into the screen after every camera (on a cleared screen when no camera draws
// to it), in ascending sorting order. Within a canvas graphics are drawn in hierarchy order, each
// tinted by its colour, its cross-fade tint and the alpha of the canvas groups above it.
class UiRenderModule : public EngineModule {
 public:
  explicit UiRenderModule(Engine& engine);
  int order() const override { return 1001; }
  void OnRender() override;

  // Adds a canvas's triangles, mapping world points to target pixels by `worldToPixels`.
  void DrawCanvas(Canvas& canvas, const Matrix4x4& worldToPixels, DrawList& list);

 private:
  void DrawObject(Object& object, const Matrix4x4& worldToPixels, float alpha, DrawList& list,
                  const PixelClip* clip);
  void DrawForCamera(Camera& camera, RenderView& view);

  Engine& engine_;
  DrawList list_;
  UiMesh mesh_;
  std::vector<RasterVertex> vertices_;
};

}  // namespace engine
