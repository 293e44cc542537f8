#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor = 0, Nothing = 1, Depth = 2 };

// An orthographic camera looking along its object's +z. It converts between screen pixels (origin at
// the bottom left), viewport coordinates (0..1) and world points.
class Camera : public Component {
  ENGINE_BUILTIN_CLASS(Camera, Component)

 public:
  float orthographicSize = 5.0f;  // half the view's height in world units
  float depth = 0.0f;             // cameras render in ascending depth
  Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  int cullingMask = -1;           // one bit per layer
  Rect rect = Rect(0, 0, 1, 1);  // the part of its target it draws to, in viewport units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  static void Describe(ComponentBuilder<Camera>& d);

  // The first enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  float aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0; }
  // The size of what it draws into: its target's size when it has one, else the screen's, times rect.
  int pixelWidth() const;
  int pixelHeight() const;
  // Where it draws: a render texture, or the screen when null. A target texture sets the target size.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
  // Renders once now into its target (whether enabled or not).
  void Render();

  // The full size of its target (the screen when it has none).
  void SetTargetSize(int width, int height) {
    targetWidth_ = width;
    targetHeight_ = height;
  }
  void ClearTargetSize() { targetWidth_ = targetHeight_ = 0; }
  int targetWidth() const;
  int targetHeight() const;

  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;

  // World to the camera's own space (no scale), and camera space to clip space (-1..1).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;
  // Whether this camera draws objects of that layer.
  bool SeesLayer(int layer) const { return (cullingMask & (1 << layer)) != 0; }

 private:
  float aspectOverride_ = 0;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  std::shared_ptr<RenderTexture> targetTexture_;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
