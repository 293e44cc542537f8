#include "animation/draw_layer_shaders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/color_buffer.h"
#include "engine/render/compute_buffer.h"
#include "engine/render/compute_shader_registry.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture.h"

namespace Kestrova {
namespace {

using engine::Color32;
using engine::ColorBuffer;
using engine::FragmentSpan;

// Walks the nearest texels of one texture along a run: texel positions in 1/65536 steps.
class TexelStep {
 public:
  TexelStep(const ColorBuffer& texels, double u, double v, double du, double dv)
      : texels_(texels),
        x_(Fixed(u * texels.width)),
        dx_(Fixed(du * texels.width)),
        y_(Fixed(v * texels.height)),
        dy_(Fixed(dv * texels.height)) {}

  const Color32& Next() {
    const Color32& c = At(x_ >> 16, y_ >> 16);
    x_ += dx_;
    y_ += dy_;
    return c;
  }

 private:
  static std::int64_t Fixed(double texels) {
    const double clamped = std::clamp(texels, -1.0e9, 1.0e9);
    return static_cast<std::int64_t>(std::floor(clamped * 65536.0));
  }
  const Color32& At(std::int64_t x, std::int64_t y) const {
    const int cx = static_cast<int>(std::clamp<std::int64_t>(x, 0, texels_.width - 1));
    const int cy = static_cast<int>(std::clamp<std::int64_t>(y, 0, texels_.height - 1));
    return texels_.At(cx, cy);
  }

  const ColorBuffer& texels_;
  std::int64_t x_, dx_, y_, dy_;
};

bool Skipped(const FragmentSpan& s, int i) { return s.mask && (s.mask[i].a != 0) != s.maskInside; }

const ColorBuffer* Texels(const engine::Material* material, const char* name) {
  if (!material) return nullptr;
  const auto& texture = material->GetTexture(name);
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  return &texture->texels();
}

// The picture's pixel with its alpha limited by the strokes, over the target pixel. Over a fully
// transparent target the result is the source itself, as BlendOver gives it.
[[gnu::always_inline]] inline void Composite(Color32 c, std::uint8_t alpha, Color32& dst) {
  if (alpha == 0) return;
  c.a = alpha;
  dst = (alpha == 255 || dst.a == 0) ? c : engine::BlendOver(c, dst);
}

// How much of the picture a stroke value lets through: the strokes themselves on a drawing layer, all
// but them on an erasing layer.
template <bool Inverted>
std::uint8_t Shown(std::uint8_t stroke) {
  return Inverted ? static_cast<std::uint8_t>(255 - stroke) : stroke;
}

// The straight walk four pixels at a time, as far as it goes; returns how many pixels it did. Lanes
// that only copy or keep (alpha 0 or 255, or a transparent target) are done in vector registers,
// groups with a real blend by Composite.
template <bool Inverted>
int CompositeRow(const Color32* p, const Color32* e, Color32* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  const __m128i half = _mm_set1_epi32(128);
  for (; i + 4 <= n; i += 4) {
    // Unpainted pixels need no look at the picture.
    const __m128i ee = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e + i));
    __m128i ea = _mm_srli_epi32(ee, 24);
    if constexpr (Inverted) ea = _mm_sub_epi32(full, ea);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(ea, zero)) == 0xFFFF) continue;
    const __m128i pp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i pa = _mm_srli_epi32(pp, 24);
    // round(pa × ea / 255), exactly as MultiplyBytes: products stay below 2^16.
    const __m128i t = _mm_add_epi32(_mm_mullo_epi16(pa, ea), half);
    const __m128i alpha = _mm_srli_epi32(_mm_add_epi32(t, _mm_srli_epi32(t, 8)), 8);
    const __m128i none = _mm_cmpeq_epi32(alpha, zero);
    if (_mm_movemask_epi8(none) == 0xFFFF) continue;
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    const __m128i dd = _mm_loadu_si128(out);
    const __m128i clearTarget = _mm_cmpeq_epi32(_mm_srli_epi32(dd, 24), zero);
    const __m128i simple = _mm_or_si128(_mm_or_si128(none, clearTarget), _mm_cmpeq_epi32(alpha, full));
    if (_mm_movemask_epi8(simple) != 0xFFFF) {
      for (int k = i; k < i + 4; ++k) Composite(p[k], engine::MultiplyBytes(p[k].a, Shown<Inverted>(e[k].a)), dst[k]);
      continue;
    }
    const __m128i source = _mm_or_si128(_mm_and_si128(pp, rgb), _mm_slli_epi32(alpha, 24));
    _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(none, dd), _mm_andnot_si128(none, source)));
  }
#endif
  (void)p;
  (void)e;
  (void)dst;
  (void)n;
  return i;
}

// Where the run walks one texel a pixel along a row of both textures (the layer drawn 1:1 by its
// completion camera): the row and first column, or false.
bool StraightWalk(const FragmentSpan& s, const ColorBuffer& texels, int& column, int& row) {
  const double n = static_cast<double>(s.count);
  const double slack = 1.0 / 256.0;
  if (std::abs(s.du * texels.width - 1.0) * n > slack || std::abs(s.dv * texels.height) * n > slack) return false;
  const double x = std::floor(s.u * texels.width);
  const double y = std::floor(s.v * texels.height);
  if (x < 0 || y < 0 || y >= texels.height || x + n > texels.width) return false;
  column = static_cast<int>(x);
  row = static_cast<int>(y);
  return true;
}

template <bool Inverted>
void LayerSpan(const FragmentSpan& s) {
  const ColorBuffer* picture = Inverted
                                   ? (s.mainTexture && s.mainTexture->width() > 0 ? &s.mainTexture->texels() : nullptr)
                                   : Texels(s.material, DrawLayerShaders::kReplaceTex);
  const ColorBuffer* strokes = Texels(s.material, DrawLayerShaders::kEraseTex);
  if (!picture || !strokes) return;
  const ColorBuffer* mask = Texels(s.material, DrawLayerShaders::kEraseTexMask);
  const Color32 tint = engine::Multiply(s.color, s.tint);
  const bool white = tint == engine::kWhite32;
  int column = 0, row = 0;
  if (white && !mask && !s.mask && picture->width == strokes->width && picture->height == strokes->height &&
      StraightWalk(s, *picture, column, row)) {
    const Color32* p = &picture->At(column, row);
    const Color32* e = &strokes->At(column, row);
    Color32* dst = s.pixels;
    const int n = s.count;
    int i = CompositeRow<Inverted>(p, e, dst, n);
    for (; i < n; ++i) {
      // Most of a layer is either unpainted or not in the picture: nothing to draw there.
      const std::uint8_t shown = Shown<Inverted>(e[i].a);
      if ((shown == 0) | (p[i].a == 0)) continue;
      Composite(p[i], engine::MultiplyBytes(p[i].a, shown), dst[i]);
    }
    return;
  }
  TexelStep p(*picture, s.u, s.v, s.du, s.dv);
  TexelStep e(*strokes, s.u, s.v, s.du, s.dv);
  TexelStep m(mask ? *mask : *strokes, s.u, s.v, s.du, s.dv);
  for (int i = 0; i < s.count; ++i) {
    Color32 c = p.Next();
    const std::uint8_t stroke = Shown<Inverted>(e.Next().a);
    const std::uint8_t limit = mask ? m.Next().a : 255;
    if (Skipped(s, i)) continue;
    if (!white) c = engine::Multiply(c, tint);
    std::uint8_t alpha = engine::MultiplyBytes(c.a, stroke);
    if (mask) alpha = engine::MultiplyBytes(alpha, limit);
    Composite(c, alpha, s.pixels[i]);
  }
}

template <bool Erases>
void StampSpan(const FragmentSpan& s) {
  const std::uint8_t strength = engine::MultiplyBytes(s.color.a, s.tint.a);
  const bool textured = s.mainTexture && s.mainTexture->width() > 0 && s.mainTexture->height() > 0;
  static const ColorBuffer kUntextured(1, 1, engine::kWhite32);
  TexelStep t(textured ? s.mainTexture->texels() : kUntextured, s.u, s.v, s.du, s.dv);
  for (int i = 0; i < s.count; ++i) {
    const std::uint8_t coverage = textured ? engine::MultiplyBytes(t.Next().a, strength) : strength;
    if (Skipped(s, i)) continue;
    const int before = s.pixels[i].a;
    const int after = Erases ? std::max(0, before - coverage) : std::min(255, before + coverage);
    const auto v = static_cast<std::uint8_t>(after);
    s.pixels[i] = Color32(v, v, v, v);
  }
}

// The per-pixel form of a span shader: a run of one pixel over a copy of the destination.
template <void (*Span)(const FragmentSpan&)>
bool OnePixel(const engine::FragmentInput& in, Color32& out) {
  FragmentSpan s;
  out = in.destination;
  s.pixels = &out;
  s.x = in.x;
  s.y = in.y;
  s.count = 1;
  s.u = in.u;
  s.v = in.v;
  s.color = in.color;
  s.material = in.material;
  s.mainTexture = in.mainTexture;
  s.tint = in.tint;
  Span(s);
  return true;
}

void RegisterSpanShader(const char* name, void (*span)(const FragmentSpan&), engine::FragmentFunction fragment) {
  engine::Shader shader;
  shader.name = name;
  shader.fragment = std::move(fragment);
  shader.blend = engine::BlendMode::Replace;  // the span functions blend themselves
  shader.span = span;
  shader.readsAtItsCoordinate = true;  // each texture is read at the pixel's own coordinate
  engine::ShaderRegistry::Register(std::move(shader));
}

void CountInit(const engine::KernelThread&, const engine::KernelResources& resources) {
  if (engine::ComputeBuffer* buffer = resources.buffer("ResultBuffer"))
    if (auto* counter = buffer->element<std::int32_t>(0)) *counter = 0;
}

void CountOpaque(const engine::KernelDispatch& dispatch, const engine::KernelResources& resources) {
  const engine::Texture* image = resources.texture("InputImage");
  engine::ComputeBuffer* buffer = resources.buffer("ResultBuffer");
  auto* counter = buffer ? buffer->element<std::int32_t>(0) : nullptr;
  if (!image || !counter) return;
  const ColorBuffer& texels = image->texels();
  const auto threadsX = static_cast<std::int64_t>(dispatch.groups[0]) * dispatch.groupSize[0];
  const auto threadsY = static_cast<std::int64_t>(dispatch.groups[1]) * dispatch.groupSize[1];
  const int width = static_cast<int>(std::min<std::int64_t>(texels.width, threadsX));
  const int height = static_cast<int>(std::min<std::int64_t>(texels.height, threadsY));
  std::int32_t count = 0;
  for (int y = 0; y < height; ++y) {
    const Color32* row = &texels.At(0, y);
    for (int x = 0; x < width; ++x) count += row[x].a != 0;
  }
  // Every z layer of groups counts the same pixels again, as the threads of each would.
  *counter += count * static_cast<std::int32_t>(dispatch.groups[2] * dispatch.groupSize[2]);
}

}  // namespace

void DrawLayerShaders::EnsureRegistered() {
  if (!engine::ShaderRegistry::Find(kLayer))
    RegisterSpanShader(kLayer, &LayerSpan<false>, &OnePixel<&LayerSpan<false>>);
  if (!engine::ShaderRegistry::Find(kEraseLayer))
    RegisterSpanShader(kEraseLayer, &LayerSpan<true>, &OnePixel<&LayerSpan<true>>);
  if (!engine::ShaderRegistry::Find(kDrawStamp))
    RegisterSpanShader(kDrawStamp, &StampSpan<false>, &OnePixel<&StampSpan<false>>);
  if (!engine::ShaderRegistry::Find(kEraseStamp))
    RegisterSpanShader(kEraseStamp, &StampSpan<true>, &OnePixel<&StampSpan<true>>);
  if (!engine::ComputeShaderRegistry::Load(kProgram)) {
    engine::ComputeKernel init{"CSInit", {1, 1, 1}, &CountInit, {}};
    engine::ComputeKernel count{"CSMain", {8, 8, 1}, {}, &CountOpaque};
    engine::ComputeShaderRegistry::Register(kProgram, {init, count});
  }
}

namespace {

// Present from load time; EnsureRegistered puts them back after a registry was reset.
const bool kRegisteredAtLoad = (DrawLayerShaders::EnsureRegistered(), true);

}  // namespace

}  // namespace Kestrova
