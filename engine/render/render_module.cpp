/*
 * Renders the cameras in ascending depth, each into its texture or the screen. For one camera, the
 * visible masks are recorded and rasterised into a coverage buffer, then the visible renderers are
 * sorted and record into a second list, which is rasterised at the end. Both phases share one view
 * whose list pointer is switched in between, so their order matters. A clearing camera with a
 * texture also remembers its last list, to redraw only the rows that need it. Lists and mask
 * buffer are reused from camera to camera, so cameras must be rendered one at a time.
 */
#include "engine/render/render_module.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/color_bytes.h"
#include "engine/render/render_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_view.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_list.h"
#include "engine/render/sprite_mask.h"
#include "engine/screen.h"

namespace engine {

namespace {

// The pixels of a width × height target that drawing the list can touch: those of its triangles'
// bounding box, with a pixel to spare (the whole target should a coordinate not be a number).
PixelClip Reach(const DrawList& list, int width, int height) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool first = true;
  for (const DrawList::Item& item : list.items())
    for (const RasterVertex& v : item.v) {
      if (std::isnan(v.x) || std::isnan(v.y)) return {0, 0, width, height};
      x0 = first ? v.x : std::min(x0, v.x);
      y0 = first ? v.y : std::min(y0, v.y);
      x1 = first ? v.x : std::max(x1, v.x);
      y1 = first ? v.y : std::max(y1, v.y);
      first = false;
    }
  if (first) return {};
  // Clamps while the value is still a float, since casting a huge or infinite one to int is
  // undefined. In a target 100 wide, x from 10.2 to 20.7 gives x0 = 9 and an exclusive x1 = 22.
  auto clamp = [](float value, int size) {
    return static_cast<int>(std::clamp(value, -1.0f, static_cast<float>(size) + 1.0f));
  };
  PixelClip reach{std::max(0, clamp(std::floor(x0), width) - 1), std::max(0, clamp(std::floor(y0), height) - 1),
                  std::min(width, clamp(std::ceil(x1), width) + 1), std::min(height, clamp(std::ceil(y1), height) + 1)};
  if (reach.x1 <= reach.x0 || reach.y1 <= reach.y0) return {};
  return reach;
}

}  // namespace

RenderModule::RenderModule(Engine& engine) : engine_(engine) {}

void RenderModule::OnRender() {
  std::vector<Camera*> cameras = Camera::allCameras();
  // Stable, so cameras of equal depth keep their order in the list.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) RenderCamera(*camera);
  // Frames are keyed by camera address; one left behind could be taken for that of a new camera at
  // the same address.
  std::erase_if(retained_, [&](const auto& entry) {
    return std::find(cameras.begin(), cameras.end(), entry.first) == cameras.end();
  });
}

void RenderModule::RenderCamera(Camera& camera) {
  RenderContext& context = RenderContext::Current();
  ColorBuffer* target = nullptr;
  const std::shared_ptr<RenderTexture> texture = camera.targetTexture();
  if (texture) {
    target = &texture->drawingBuffer();
  } else {
    context.SetScreenSize(engine_.screen().width, engine_.screen().height);
    target = &context.screen();
  }
  ++camerasRendered_;
  const float tw = static_cast<float>(target->width);
  const float th = static_cast<float>(target->height);
  const float vx = camera.rect.x * tw;
  const float vy = camera.rect.y * th;
  const float w = static_cast<float>(camera.pixelWidth());
  const float h = static_cast<float>(camera.pixelHeight());
  const int clipX = static_cast<int>(std::lround(vx));
  const int clipY = static_cast<int>(std::lround(vy));
  // Rounds both edges rather than the width, so adjoining viewports meet without gap or overlap:
  // vx = 33.3 and w = 33.3 give edges 33 and 67, a width of 34.
  const int clipW = static_cast<int>(std::lround(vx + w)) - clipX;
  const int clipH = static_cast<int>(std::lround(vy + h)) - clipY;

  const Color32 background = ToColor32(camera.backgroundColor);
  const PixelClip clip{std::max(0, clipX), std::max(0, clipY), std::min(target->width, clipX + clipW),
                       std::min(target->height, clipY + clipH)};
  auto clearRows = [&](int first, int last) {
    // A negative width would turn into a huge count when cast to size_t.
    if (clip.x1 > clip.x0)
      for (int y = first; y <= last; ++y)
        FillPixels(&target->At(clip.x0, y), static_cast<std::size_t>(clip.x1 - clip.x0), background);
  };
  const bool clears = camera.clearFlags == CameraClearFlags::SolidColor;
  // A clearing camera with a texture clears once it knows what it draws (see RetainedFrame).
  const bool retains = clears && texture;
  if (clears && !retains) clearRows(clip.y0, clip.y1 - 1);
  RetainedFrame* retained = retains ? &retained_[&camera] : nullptr;

  const float halfH = camera.orthographicSize;
  const float halfW = camera.orthographicSize * camera.aspect();
  // The negated comparisons also catch NaN. A retaining camera has not cleared yet, so it does so
  // here, and its remembered list no longer matches the texture.
  if (!(halfH > 0) || !(halfW > 0) || w <= 0 || h <= 0) {
    if (retained) {
      retained->Forget();
      clearRows(clip.y0, clip.y1 - 1);
      texture->MarkRowsChanged(clip.y0, clip.y1 - 1);
    }
    return;
  }
  const Matrix4x4 worldToCamera = camera.worldToCameraMatrix();
  RenderView view;
  // Applied right to left: world to camera space, units to pixels, then the origin to the
  // viewport's centre. With halfH = 5 and h = 600 a unit is 60 pixels, so camera-space y = 5 lands
  // on vy + 600, the top edge.
  view.worldToPixels = Matrix4x4::Translate(Vector3(vx + w * 0.5f, vy + h * 0.5f, 0)) *
                       Matrix4x4::Scale(Vector3(w / (2.0f * halfW), h / (2.0f * halfH), 1)) * worldToCamera;

  auto seen = [&](Component& c) { return c.isActiveAndEnabled() && camera.SeesLayer(c.object().layer()); };

  // Sprite masks first, into this camera's coverage buffer.
  maskList_.Clear();
  view.list = &maskList_;
  if (auto* masks = engine_.FindModule<SpriteMaskList>())
    masks->ForEach([&](SpriteMask& mask) {
      if (seen(mask)) mask.Render(view);
    });
  // A camera without masks leaves both the buffer and maskDrawn_ alone, so the two stay in step
  // for the next camera that has some.
  if (maskList_.size() > 0) {
    if (mask_.width != target->width || mask_.height != target->height) {
      mask_ = ColorBuffer(target->width, target->height, kClear32);
    } else {
      // Only what the last masks could reach needs clearing; the rest is clear still.
      const PixelClip& d = maskDrawn_;
      for (int y = d.y0; y < d.y1; ++y) FillPixels(&mask_.At(d.x0, y), static_cast<std::size_t>(d.x1 - d.x0), kClear32);
    }
    Rasterizer maskRaster(mask_);
    maskRaster.SetClipRect(clipX, clipY, clipW, clipH);
    maskRaster.Draw(maskList_, threads_);
    maskDrawn_ = Reach(maskList_, mask_.width, mask_.height);
    view.mask = &mask_;
  }

  std::vector<DrawEntry>& entries = entries_;
  entries.clear();
  if (auto* renderers = engine_.FindModule<RendererList>())
    renderers->ForEach([&](Renderer& r) {
      if (!seen(r)) return;
      const float distance = worldToCamera.MultiplyPoint3x4(r.object().transform().position()).z;
      entries.push_back({&r, r.sortingLayerValue(), r.sortingOrder, distance});
    });
  // At equal layer and order the larger distance comes first, so 10 is drawn before 4 and the
  // nearer one ends on top. Full ties keep the ForEach order.
  std::stable_sort(entries.begin(), entries.end(), [](const DrawEntry& a, const DrawEntry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });

  list_.Clear();
  view.list = &list_;
  for (const DrawEntry& e : entries) e.renderer->Render(view);
  // Runs after the renderers, so triangles it adds to the list are drawn over theirs.
  if (cameraOverlay_) cameraOverlay_(camera, view);
  Rasterizer raster(*target);
  raster.SetClipRect(clipX, clipY, clipW, clipH);

  if (!retained) {
    raster.Draw(list_, threads_);
    int first = 0, last = 0;
    if (texture && RowsDrawnBy(list_, clip, first, last)) texture->MarkRowsChanged(first, last);
    return;
  }
  const RetainedFrame::Setting setting{clip, background};
  int first = clip.y0, last = clip.y1 - 1;
  // With masks the whole clip is redrawn: list items refer to the mask by pointer, so equal items
  // can still stand for different mask pixels. The reset also discards whatever RowsToRedraw left
  // in first and last.
  if (maskList_.size() > 0 || !retained->RowsToRedraw(*texture, setting, list_, first, last)) {
    first = clip.y0;
    last = clip.y1 - 1;
  }
  first = std::max(first, clip.y0);
  last = std::min(last, clip.y1 - 1);
  // Clearing and drawing cover the same rows, because blending onto uncleared rows would apply
  // translucent triangles twice. An empty range leaves the texture unmarked.
  if (first <= last) {
    clearRows(first, last);
    raster.SetClipRect(clip.x0, first, clip.x1 - clip.x0, last - first + 1);
    raster.Draw(list_, threads_);
    texture->MarkRowsChanged(first, last);
  }
  // Forgetting keeps the next frame from being compared with a list older than the pixels now in
  // the texture.
  if (maskList_.size() > 0)
    retained->Forget();
  else
    retained->Remember(texture, setting, list_);
}

}  // namespace engine
