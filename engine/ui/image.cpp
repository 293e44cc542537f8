/*
 * Draws a sprite as a plain quad, a nine-part frame or a partial fill, and can answer pointer hits
 * by the sprite's alpha. PopulateMesh works out the rectangle and the sprite's texture coordinates
 * once and hands them to the builder for the image type. The active sprite is looked up afresh
 * where it is needed, so swapping it leaves no other state here to update. HitsLocalPoint repeats
 * the border arithmetic of Sliced in reverse, from a point back to a texel, so the two have to
 * change together.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

void Image::Describe(ComponentBuilder<Image>& d) {
  d.Field("sprite", &Image::sprite)
      .Field("overrideSprite", &Image::overrideSprite)
      // Not "type": that key names the component in its data entry.
      .Field("imageType", &Image::type)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillCenter", &Image::fillCenter)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

const Texture* Image::mainTexture() const {
  const auto& s = activeSprite();
  return s && s->texture() ? s->texture().get() : Graphic::mainTexture();
}

float Image::PixelsPerUnit() const {
  const auto& s = activeSprite();
  Canvas* canvas = GetComponentInParent<Canvas>();
  const float reference = canvas ? canvas->referencePixelsPerUnit : 100.0f;
  // Texels per canvas unit: a sprite of 200 against a reference of 100 gives 2, so 64 texels are
  // drawn 32 long. The callers divide by this, and a sprite value that isn't positive falls back
  // to 1.
  return s && s->pixelsPerUnit() > 0 ? s->pixelsPerUnit() / reference : 1.0f;
}

float Image::preferredWidth() const {
  const auto& s = activeSprite();
  if (!s) return 0;
  // Sliced asks for just its left and right borders, as the middle may shrink to nothing.
  if (type == ImageType::Sliced) return (s->border().x + s->border().z) / PixelsPerUnit();
  return s->rect().width / PixelsPerUnit();
}

float Image::preferredHeight() const {
  const auto& s = activeSprite();
  if (!s) return 0;
  if (type == ImageType::Sliced) return (s->border().y + s->border().w) / PixelsPerUnit();
  return s->rect().height / PixelsPerUnit();
}

void Image::SetNativeSize() {
  const auto& s = activeSprite();
  if (!s) return;
  RectTransform& rt = rectTransform();
  // With both anchors at one point the size delta is the whole size, whatever the parent measures.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta(Vector2(s->rect().width / PixelsPerUnit(), s->rect().height / PixelsPerUnit()));
}

namespace {

// A coordinate from r0 to r1 as a texel offset into a sprite `texels` wide, drawn with end borders
// `near` and `far` texels shown `nearSize` and `farSize` long (all zero when not sliced).
float TexelAlong(float p, float r0, float r1, float texels, float near, float far, float nearSize, float farSize) {
  if (nearSize > 0 && p < r0 + nearSize) return (p - r0) / nearSize * near;
  if (farSize > 0 && p > r1 - farSize) return texels - (r1 - p) / farSize * far;
  // What lies between the borders stretches evenly. From 0 to 100 with 32 texels and borders of 8
  // shown 8 long, p = 50 is 42 / 84 = 0.5 of the way, so texel 8 + 0.5 * 16 = 16. Without borders
  // this maps the whole length.
  const float middle = (r1 - farSize) - (r0 + nearSize);
  const float along = middle > 0 ? (p - (r0 + nearSize)) / middle : 0.0f;
  return near + along * (texels - near - far);
}

}  // namespace

bool Image::HitsLocalPoint(const Vector2& local) const {
  if (!Graphic::HitsLocalPoint(local)) return false;
  if (alphaHitTestMinimumThreshold <= 0) return true;
  const auto& s = activeSprite();
  const auto* texture = s ? dynamic_cast<const Texture2D*>(s->texture().get()) : nullptr;
  if (!texture) return true;
  if (!texture->isReadable()) {
    Engine::Current().log().Error("The alpha hit test of image '" + object().name() +
                                  "' needs a readable texture; its whole rectangle hits");
    return true;
  }
  const Rect r = rectTransform().rect();
  const Rect& texels = s->rect();
  Vector4 border(0, 0, 0, 0), shown(0, 0, 0, 0);
  if (type == ImageType::Sliced) {
    border = s->border();
    const float ppu = PixelsPerUnit();
    shown = Vector4(border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu);
    if (shown.x + shown.z > r.width && shown.x + shown.z > 0) {
      const float k = r.width / (shown.x + shown.z);
      shown.x *= k;
      shown.z *= k;
    }
    if (shown.y + shown.w > r.height && shown.y + shown.w > 0) {
      const float k = r.height / (shown.y + shown.w);
      shown.y *= k;
      shown.w *= k;
    }
  }
  const float tx = TexelAlong(local.x, r.xMin(), r.xMax(), texels.width, border.x, border.z, shown.x, shown.z);
  const float ty = TexelAlong(local.y, r.yMin(), r.yMax(), texels.height, border.y, border.w, shown.y, shown.w);
  // Capped at the sprite's last texel so that rounding near the far edge can't read a neighbour in
  // a shared texture; a width under 1 still leaves a valid range.
  const int x = static_cast<int>(std::floor(texels.x + std::clamp(tx, 0.0f, std::max(texels.width - 1, 0.0f))));
  const int y = static_cast<int>(std::floor(texels.y + std::clamp(ty, 0.0f, std::max(texels.height - 1, 0.0f))));
  return texture->GetPixel(x, y).a >= alphaHitTestMinimumThreshold;
}

void Image::PopulateMesh(UiMesh& mesh) {
  const Rect r = rectTransform().rect();
  Rect uv(0, 0, 1, 1);
  if (const auto& s = activeSprite(); s && s->texture()) {
    const float tw = static_cast<float>(s->texture()->width());
    const float th = static_cast<float>(s->texture()->height());
    // Sprite texels to 0..1 of the texture: x 32 and width 32 in a texture 128 wide give 0.25 and
    // 0.25. An empty texture keeps the full range instead of dividing by zero.
    if (tw > 0 && th > 0) uv = Rect(s->rect().x / tw, s->rect().y / th, s->rect().width / tw, s->rect().height / th);
  }
  switch (type) {
    case ImageType::Simple: Simple(mesh, r, uv); return;
    case ImageType::Sliced: Sliced(mesh, r, uv); return;
    case ImageType::Filled: Filled(mesh, r, uv); return;
  }
}

void Image::Simple(UiMesh& mesh, const Rect& rect, const Rect& uv) {
  Rect r = rect;
  const auto& s = activeSprite();
  if (preserveAspect && s && s->rect().height > 0 && r.height > 0) {
    const float spriteRatio = s->rect().width / s->rect().height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rectTransform().pivot();
    // The sprite is wider in shape, so the width is kept: ratio 2 in a 100 by 100 rectangle gives
    // height 50, and a pivot of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
      const float h = r.width / spriteRatio;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    } else {
      const float w = r.height * spriteRatio;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    }
  }
  mesh.AddQuad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax(), color);
}

void Image::Sliced(UiMesh& mesh, const Rect& r, const Rect& uv) {
  const auto& s = activeSprite();
  if (!s) {
    Simple(mesh, r, uv);
    return;
  }
  const float ppu = PixelsPerUnit();
  const Vector4 b = s->border();  // left, bottom, right, top in texels
  float left = b.x / ppu, bottom = b.y / ppu, right = b.z / ppu, top = b.w / ppu;
  // Borders wider than the rectangle shrink in proportion.
  if (left + right > r.width && left + right > 0) {
    // Borders of 60 and 40 in a width of 50 give k = 0.5, so 30 and 20, which meet without
    // overlapping.
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float tw = s->rect().width > 0 ? uv.width / s->rect().width : 0;
  const float th = s->rect().height > 0 ? uv.height / s->rect().height : 0;
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  // Texture cuts use the full borders even when the drawn ones shrank, so a shrunk border shows
  // its whole picture squeezed, not cropped.
  const float us[4] = {uv.xMin(), uv.xMin() + b.x * tw, uv.xMax() - b.z * tw, uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMin() + b.y * th, uv.yMax() - b.w * th, uv.yMax()};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !fillCenter) continue;
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      mesh.AddQuad(xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], vs[y], us[x + 1], vs[y + 1], color);
    }
}

void Image::Filled(UiMesh& mesh, const Rect& r, const Rect& uv) {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  // Nothing to draw; the radial branch also divides by the sweep, which would be 0.
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 1) {
        // Position and texture coordinate are cut by the same share, which uncovers the picture
        // instead of squashing it.
        x0 = x1 - (x1 - x0) * amount;
        u0 = u1 - (u1 - u0) * amount;
      } else {
        x1 = x0 + (x1 - x0) * amount;
        u1 = u0 + (u1 - u0) * amount;
      }
    } else if (fillOrigin == 1) {
      y0 = y1 - (y1 - y0) * amount;
      v0 = v1 - (v1 - v0) * amount;
    } else {
      y1 = y0 + (y1 - y0) * amount;
      v1 = v0 + (v1 - v0) * amount;
    }
    mesh.AddQuad(x0, y0, x1, y1, u0, v0, u1, v1, color);
    return;
  }
  // Radial: a fan from the centre through the rectangle's edge, from the origin's direction.
  static constexpr float kPi = 3.14159265358979f;
  const float startAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};
  const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
  // Angles grow anticlockwise, so clockwise is a negative sweep; dividing by it below gives 0..1
  // along the sweep in both directions.
  const float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
  auto edge = [&](float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Stretches the direction until its longer part is 1, which lands on the edge of a square: 45
    // degrees gives the corner (1, 1).
    const float k = 1.0f / std::max(std::fabs(c), std::fabs(s));
    const float nx = (c * k + 1) * 0.5f, ny = (s * k + 1) * 0.5f;  // 0..1 across the rectangle
    return UiVertex{Vector2(r.x + nx * r.width, r.y + ny * r.height), Vector2(uv.x + nx * uv.width, uv.y + ny * uv.height),
                    color};
  };
  std::vector<float> angles{start};
  // The corners passed on the way (at odd multiples of 45 degrees).
  for (int i = -12; i <= 12; ++i) {
    // Each corner passed must be a vertex, or a triangle would cut it off. A half fill clockwise
    // from the bottom starts at -90 degrees with a sweep of -180, and passes -135 at 0.25 and -225
    // at 0.75.
    const float corner = kPi / 4 + static_cast<float>(i) * kPi / 2;
    const float along = (corner - start) / sweep;
    if (along > 0 && along < 1) angles.push_back(corner);
  }
  // Corners were gathered by rising angle, but the fan has to follow the sweep, which may fall;
  // the start stays first.
  std::sort(angles.begin() + 1, angles.end(),
            [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  angles.push_back(start + sweep);
  const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f),
                           Vector2(uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f), color});
  for (float a : angles) mesh.vertices.push_back(edge(a));
  // Indices count from centre because the mesh may hold vertices already; n edge points make n - 1
  // triangles.
  for (std::uint32_t i = 0; i + 1 < angles.size(); ++i) mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
}

}  // namespace engine
