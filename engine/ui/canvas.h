#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

// The root of a UI tree. An overlay canvas covers the screen and is drawn after every camera; its
// world space is screen pixels. A camera canvas stands `planeDistance` in front of its camera, fills
// that camera's view and is drawn with it (a camera canvas without a camera acts as an overlay).
// The canvas's rectangle measures the screen in canvas units: pixels divided by the scale factor
// (from a CanvasScaler on the same object, else `scaleFactor`). Root canvases draw in ascending
// `sortingOrder` (overlays after cameras); a nested canvas is part of its root's drawing.
class Canvas : public Component {
  ENGINE_BUILTIN_CLASS(Canvas, Component)

 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Handle<Camera> worldCamera;
  float planeDistance = 100.0f;
  int sortingOrder = 0;
  float scaleFactor = 1.0f;
  // Canvas units per world unit of a sprite: sprite borders and native sizes scale by this over
  // the sprite's own pixels per unit.
  float referencePixelsPerUnit = 100.0f;

  static void Describe(ComponentBuilder<Canvas>& d);

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The camera it is drawn with, or nullptr when it draws as an overlay.
  Camera* renderCamera() const;
  // World space to screen pixels (origin bottom-left).
  Matrix4x4 worldToScreen() const;
  // A screen point on the canvas's plane in world space.
  Vector3 ScreenToWorld(const Vector2& screen) const;
  // Sizes and places a root canvas to fill the screen (or its camera's view). The UI module calls it
  // every frame; call it after changing the screen to see the effect at once.
  void UpdateRoot();
  // The scale factor in use (a scaler's when present).
  float effectiveScaleFactor() const { return appliedScale_; }

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Vector2 TargetPixels() const;
  float appliedScale_ = 1.0f;
};

}  // namespace engine
