#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color32.h"

namespace engine {
class Image;
class Object;
class Texture2D;
}  // namespace engine

// The frame-time overlay any scene can carry: a strip chart near the lower-left corner, one column
// per frame as high as the frame took, and the frame rate along the top of the screen. A tap in the
// top-left corner (on Android and iOS, or a click in the Windows editor) hides or shows the chart.
// The first monitor builds its own screen layer, "PerformanceMonitorCanvas", with the live copy on
// it; that layer survives scene loads, and a monitor in a later scene removes itself.
class PerformanceMonitor : public engine::Component {
  ENGINE_CLASS(PerformanceMonitor, engine::Component)

 public:
  static constexpr const char* kCanvasName = "PerformanceMonitorCanvas";
  // Above every other screen layer (the developer console's included), so the chart stays in view.
  static constexpr int kSortingOrder = 1000;

  float maxDeltaTime = 0.1f;
  float fpsUpdateRate = 1.0f;
  int maxMsCount = 300;
  int msCount = 0;
  float fps = 0;
  float deltaTime = 0;
  int frameCount = 0;
  std::shared_ptr<engine::Texture2D> texture1;
  std::shared_ptr<engine::Texture2D> texture2;
  std::shared_ptr<engine::Texture2D> currentTexture;
  engine::Color32 backgroundColor{0, 0, 0, 51};
  engine::Handle<engine::Object> canvas;
  engine::Handle<engine::Image> chartImage1;
  engine::Handle<engine::Image> chartImage2;
  engine::Handle<engine::Object> chartMask;
  bool created = false;

  static void Describe(engine::ComponentBuilder<PerformanceMonitor>& d);

  // One frame's work: the frame rate, this frame's column, the corner tap, the scroll.
  void Step();
  // "3.3 fps".
  int FormatFps(char* out, int size) const;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void CreateChart();
  engine::Image* CreateImage(std::shared_ptr<engine::Texture2D>& texture);
  void UpdateFrameRate();
  void DrawColumn();
  void CheckCornerTap();
  void Scroll(engine::Image* image);

  int drawer_ = 0;
};
