#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/engine_module.h"
#include "engine/render/color_buffer.h"
#include "engine/render/rasterizer.h"
#include "engine/render/retained_frame.h"

namespace engine {

class Camera;
class Engine;
class Renderer;
struct RenderView;

// Renders the scene after each frame's logic: every enabled camera on an active object, in ascending
// depth (creation order among equal depths), into its target texture or the screen buffer of the
// render context. Created with the first camera.
//
// A camera clears its viewport with its background colour (SolidColor) or leaves what is there
// (Nothing, Depth), then draws the enabled renderers on active objects whose layer it sees, sorted by
// sorting layer, order, distance along its view (farthest first) and creation order. Sprite masks in
// view are gathered first into a coverage buffer that masked sprite renderers test.
//
// A camera's texture records the rows each drawing changed. A clearing camera that draws the same
// list into its untouched texture again redraws only the rows whose pictures changed (RetainedFrame).
class RenderModule : public EngineModule {
 public:
  explicit RenderModule(Engine& engine);

  int order() const override { return 1000; }
  void OnRender() override;

  void RenderCamera(Camera& camera);

  // Cameras rendered since the module was created.
  std::uint64_t camerasRendered() const { return camerasRendered_; }
  // Rows of each camera's target are shared among this many threads (0: one per core, up to 8).
  void SetThreadCount(int threads) { threads_ = threads; }
  // Called for each camera after its renderers added their triangles and before they are drawn, to
  // add what is drawn over them with that camera (the UI of its canvases).
  using CameraOverlay = std::function<void(Camera&, RenderView&)>;
  void SetCameraOverlay(CameraOverlay overlay) { cameraOverlay_ = std::move(overlay); }

 private:
  // A renderer in view of the camera being drawn, with what it is sorted by.
  struct DrawEntry {
    Renderer* renderer;
    int layer;
    int order;
    float distance;
  };

  Engine& engine_;
  std::vector<DrawEntry> entries_;  // kept from camera to camera, like the lists
  DrawList list_;
  DrawList maskList_;
  ColorBuffer mask_;
  PixelClip maskDrawn_;  // the pixels of mask_ that may not be clear: those the last masks could reach
  std::uint64_t camerasRendered_ = 0;
  int threads_ = 0;
  CameraOverlay cameraOverlay_;
  std::unordered_map<const Camera*, RetainedFrame> retained_;  // of the cameras rendered last frame
};

}  // namespace engine
