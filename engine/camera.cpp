/*
 * Maps points between screen, viewport and world for an orthographic view, and keeps the camera in
 * the engine's list while it is enabled. The conversions build on each other: target size and rect
 * give the pixel size, that gives the aspect, and the aspect with orthographicSize gives the half
 * extents used by both the world conversions and the projection matrix. Screen and world points
 * meet in viewport space. Drawing itself is handed to the render module.
 */
#include "engine/camera.h"
#include "engine/camera_list.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/render_module.h"
#include "engine/render/render_texture.h"
#include "engine/screen.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

void Camera::Describe(ComponentBuilder<Camera>& d) {
  d.Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane);
}

Camera* Camera::main() {
  for (Camera* camera : Engine::Current().GetModule<CameraList>().items())
    if (camera->isActiveAndEnabled() && camera->object().CompareTag("MainCamera")) return camera;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* camera : Engine::Current().GetModule<CameraList>().items())
    if (camera->isActiveAndEnabled()) out.push_back(camera);
  return out;
}

// A target texture wins over a size given by SetTargetSize, which wins over the screen. Zero or a
// negative size counts as not set.
int Camera::targetWidth() const {
  if (targetTexture_) return targetTexture_->width();
  return targetWidth_ > 0 ? targetWidth_ : Engine::Current().screen().width;
}
int Camera::targetHeight() const {
  if (targetTexture_) return targetTexture_->height();
  return targetHeight_ > 0 ? targetHeight_ : Engine::Current().screen().height;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

void Camera::Render() { Engine::Current().GetModule<RenderModule>().RenderCamera(*this); }

// Rendering starts with the first camera.
void Camera::OnEnabled() {
  Engine::Current().GetModule<RenderModule>();
  Engine::Current().GetModule<CameraList>().Add(*this);
}

void Camera::OnDisabled() { Engine::Current().GetModule<CameraList>().Remove(*this); }

// Adding 0.5 before the cast rounds to the nearest pixel: half of a 1281 pixel target is 640.5 and
// becomes 641.
int Camera::pixelWidth() const { return static_cast<int>(static_cast<float>(targetWidth()) * rect.width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(static_cast<float>(targetHeight()) * rect.height + 0.5f); }

float Camera::aspect() const {
  // An override changes the world extents and the projection but not the pixel size, so the image
  // may be stretched. Without one, a height of 0 falls back to 1 instead of dividing by zero.
  if (aspectOverride_ > 0) return aspectOverride_;
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const float x0 = rect.x * static_cast<float>(targetWidth());
  const float y0 = rect.y * static_cast<float>(targetHeight());
  const float w = static_cast<float>(pixelWidth());
  const float h = static_cast<float>(pixelHeight());
  // With a target 1920 wide and a rect with x and width 0.5, x0 and w are both 960, so screen x
  // 1440 gives 0.5. An empty view gives 0, and z passes through.
  return Vector3(w > 0 ? (screen.x - x0) / w : 0, h > 0 ? (screen.y - y0) / h : 0, screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const float x0 = rect.x * static_cast<float>(targetWidth());
  const float y0 = rect.y * static_cast<float>(targetHeight());
  return Vector3(x0 + viewport.x * static_cast<float>(pixelWidth()), y0 + viewport.y * static_cast<float>(pixelHeight()),
                 viewport.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  // Viewport 0.5 is the centre of the view. With orthographicSize 5 and aspect 2, viewport (1,
  // 0.5) lies 10 units to the right at centre height. z is the distance along the camera's forward
  // axis and does not widen the view.
  const Vector3 local((viewport.x - 0.5f) * 2.0f * halfW, (viewport.y - 0.5f) * 2.0f * halfH, viewport.z);
  const Transform& t = object().transform();
  return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = object().transform();
  // Undoes ViewportToWorldPoint in reverse order, translation first and then rotation. The
  // object's scale is left out in both directions, so they stay inverses; a zero extent maps to
  // the centre.
  const Vector3 local = t.rotation().Inverse() * (world - t.position());
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  return Vector3(halfW > 0 ? local.x / (2.0f * halfW) + 0.5f : 0.5f, halfH > 0 ? local.y / (2.0f * halfH) + 0.5f : 0.5f,
                 local.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = object().transform();
  // Unit scale keeps a scaled camera object from resizing the view.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3(1, 1, 1)).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  return Matrix4x4::Ortho(-halfW, halfW, -halfH, halfH, nearClipPlane, farClipPlane);
}

}  // namespace engine
