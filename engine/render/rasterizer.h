#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/color_buffer.h"
#include "engine/render/color_bytes.h"
#include "engine/render/shader.h"

namespace engine {

class Material;
class Texture;

// A vertex in target pixel coordinates: (0, 0) is the bottom-left corner of the target, pixel (x, y)
// covers [x, x + 1) × [y, y + 1) and is sampled at its centre (x + 0.5, y + 0.5).
struct RasterVertex {
  float x = 0.0f;
  float y = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  Color32 color = kWhite32;
};

// Everything a draw needs besides geometry: the shader and what it reads.
struct RasterState {
  const Shader* shader = nullptr;
  const Material* material = nullptr;
  const Texture* mainTexture = nullptr;
  Color32 tint = kWhite32;
  // When set, only pixels where the mask's alpha is non-zero (maskInside) or zero (!maskInside) are
  // drawn. The mask has the target's size.
  const ColorBuffer* mask = nullptr;
  bool maskInside = true;
  // When `clipped`, only pixels with x0 <= x < x1 and y0 <= y < y1 are drawn (besides the target's own
  // clip rectangle).
  bool clipped = false;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

// A rectangle of target pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelClip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const PixelClip&) const = default;
};

// Triangles recorded for drawing later, in order, with everything they read (materials and textures
// must outlive the drawing).
class DrawList {
 public:
  struct Item {
    RasterVertex v[3];
    RasterState state;
  };

  void Add(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterState& state);
  // Logs and adds nothing when the material's shader is not registered.
  void AddTriangles(std::span<const RasterVertex> vertices, std::span<const std::uint32_t> indices,
                    const Material& material, const Texture* mainTexture = nullptr, const PixelClip* clip = nullptr);
  void Clear() { items_.clear(); }
  std::size_t size() const { return items_.size(); }
  const std::vector<Item>& items() const { return items_; }

 private:
  std::vector<Item> items_;
};

// Deterministic triangle rasteriser into an 8-bit RGBA colour buffer.
//
// Coverage: vertices are snapped to 1/256 pixel (coordinates are limited to ±2^21 pixels) and
// coverage is decided with exact integer edge functions. A pixel is covered when its centre is
// inside the triangle, or on an edge that is a left edge or a top edge (y grows upwards: a top edge
// is horizontal with the triangle below it); so two triangles sharing an edge never both draw a
// pixel on it, and no pixel between them is left out. Either winding is drawn. Pixels outside the
// clip rectangle (the whole target by default) are never touched.
//
// Attributes: texture coordinates and vertex colours are interpolated from the integer edge values
// in double precision (no fused operations), colours rounded to the nearest byte; a triangle with
// one colour at all three vertices reads exactly that colour. The shader's fragment function then
// gives the colour, and the shader's blend mode combines it with the target (see BlendMode). A shader
// whose fragment is the standard SpriteFragment is evaluated inline instead of through its function:
// texel positions start each row from the interpolated coordinate and step by a fixed amount per
// pixel, in 1/2^24 texel units (integer arithmetic).
class Rasterizer {
 public:
  explicit Rasterizer(ColorBuffer& target);

  // Limits drawing to a rectangle of pixels (intersected with the target).
  void SetClipRect(int x, int y, int width, int height);
  void ResetClipRect();

  // Draws with the material's shader, "_MainTex" (or `mainTexture` when given) and "_Color". A
  // material whose shader is not registered draws nothing (logged).
  void DrawTriangles(std::span<const RasterVertex> vertices, std::span<const std::uint32_t> indices,
                     const Material& material, const Texture* mainTexture = nullptr);
  void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const Material& material,
                    const Texture* mainTexture = nullptr);
  void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterState& state);

  // Draws a list in order. With several threads each takes interleaved bands of rows and draws every
  // triangle's part in its bands, so every pixel still sees the triangles in list order and the bytes
  // are those of drawing on one thread. Fragment functions must therefore be safe to call from
  // several threads at once (they only read their inputs). threads 0: up to 8, one per core.
  void Draw(const DrawList& list, int threads = 0);

  // Fragments shaded since construction.
  std::uint64_t fragmentCount() const { return fragments_; }

  static RasterState StateFor(const Material& material, const Texture* mainTexture = nullptr);

 private:
  static int DefaultThreadCount();

  ColorBuffer& target_;
  int clipX0_ = 0;
  int clipY0_ = 0;
  int clipX1_ = 0;  // exclusive
  int clipY1_ = 0;
  std::uint64_t fragments_ = 0;
};

}  // namespace engine
