/*
 * Places and scales a root canvas so that its rectangle fills the screen or a camera's view, and
 * converts points between screen and world. The choice between camera and overlay is made afresh
 * by renderCamera() on each call, and the sizing, placing and conversion code all rely on it, so
 * they agree on the mode. Enabling adds the canvas to the shared CanvasList and sizes it at once;
 * disabling takes it out again.
 */
#include "engine/ui/canvas.h"

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/ui/canvas_list.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::Describe(ComponentBuilder<Canvas>& d) {
  d.Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

// Disabled canvases further up are skipped, so a canvas whose only canvas ancestors are disabled
// counts as a root.
bool Canvas::isRootCanvas() const {
  for (Object* p = object().parent(); p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

// The walk goes on to the top of the hierarchy and each enabled canvas replaces the last, so the
// outermost one wins.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Object* p = object().parent(); p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

// A camera that is gone, inactive or disabled gives nullptr too, and callers then fall back to
// overlay behaviour.
Camera* Canvas::renderCamera() const {
  if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
  Camera* camera = worldCamera.get();
  return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

Vector2 Canvas::TargetPixels() const {
  if (Camera* camera = renderCamera())
    return Vector2(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
  const Screen& screen = Engine::Current().screen();
  return Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height));
}

Matrix4x4 Canvas::worldToScreen() const {
  Camera* camera = renderCamera();
  if (!camera) return Matrix4x4::Identity();
  const float w = static_cast<float>(camera->pixelWidth());
  const float h = static_cast<float>(camera->pixelHeight());
  const float vx = camera->rect.x * static_cast<float>(camera->targetWidth());
  const float vy = camera->rect.y * static_cast<float>(camera->targetHeight());
  const float halfH = camera->orthographicSize;
  const float halfW = halfH * camera->aspect();
  // Applied right to left: world to camera space, world units to pixels, then the origin moved to
  // the centre of the camera's viewport. With h = 600 and orthographicSize = 5 the vertical scale
  // is 600 / 10 = 60 pixels per unit.
  return Matrix4x4::Translate(Vector3(vx + w * 0.5f, vy + h * 0.5f, 0)) *
         Matrix4x4::Scale(Vector3(w / (2.0f * halfW), h / (2.0f * halfH), 1)) * camera->worldToCameraMatrix();
}

Vector3 Canvas::ScreenToWorld(const Vector2& screen) const {
  Camera* camera = renderCamera();
  if (!camera) return Vector3(screen.x, screen.y, 0);
  Vector3 world = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, planeDistance));
  return world;
}

void Canvas::UpdateRoot() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || !isRootCanvas()) return;
  const Vector2 pixels = TargetPixels();
  float scale = scaleFactor;
  if (CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    scale = scaler->ComputeScaleFactor(pixels);
  // Catches zero, negative and NaN factors from either source, since the canvas size below is
  // divided by this value.
  if (!(scale > 0)) scale = 1.0f;
  appliedScale_ = scale;
  Transform& t = transform();
  if (Camera* camera = renderCamera()) {
    const Transform& ct = camera->transform();
    // orthographicSize is half the view's height, so 5 units over 1000 pixels gives 2 * 5 / 1000 =
    // 0.01 world units per pixel.
    const float worldPerPixel = pixels.y > 0 ? 2.0f * camera->orthographicSize / pixels.y : 1.0f;
    const float s = scale * worldPerPixel;
    const Vector3 position = ct.position() + ct.forward() * planeDistance;
    // Each setter here and below runs only on a real difference, so a frame in which nothing moved
    // writes nothing to the transform.
    if (t.position() != position) t.SetPosition(position);
    if (t.rotation() != ct.rotation()) t.SetRotation(ct.rotation());
    if (t.localScale() != Vector3(s, s, s)) t.SetLocalScale(Vector3(s, s, s));
  } else {
    // Half the screen, because the pivot is set to the centre below: at 1920x1080 the canvas sits
    // at (960, 540) and its bottom-left corner at the world origin.
    const Vector3 position(pixels.x * 0.5f, pixels.y * 0.5f, 0);
    if (t.position() != position) t.SetPosition(position);
    if (t.rotation() != Quaternion::Identity()) t.SetRotation(Quaternion::Identity());
    if (t.localScale() != Vector3(scale, scale, 1)) t.SetLocalScale(Vector3(scale, scale, 1));
  }
  // In canvas units: 1920x1080 pixels at scale 2 make a 960x540 rectangle.
  const Vector2 size(pixels.x / scale, pixels.y / scale);
  // With both anchors on one point, the size delta set below is the full size, whatever the parent
  // measures.
  if (rt->anchorMin() != Vector2(0, 0) || rt->anchorMax() != Vector2(0, 0)) rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
  if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
}

void Canvas::OnCreate() {
  // UpdateRoot() does nothing without a RectTransform, so one is added when the object has none.
  if (!GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}

void Canvas::OnEnabled() {
  Engine::Current().GetModule<CanvasList>().Add(*this);
  Engine::Current().GetModule<UiModule>();
  UpdateRoot();
}

void Canvas::OnDisabled() { Engine::Current().GetModule<CanvasList>().Remove(*this); }

}  // namespace engine
