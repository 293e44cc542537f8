/*
 * Turns a texture coordinate into a colour. The coordinate becomes a fixed-point texel position
 * whose upper bits pick texels and whose low eight bits weight them. Sample chooses point or
 * bilinear reading by the texture's filter mode; both use FixedTexelPosition, and WrapIndex brings
 * outside indices back into range. A buffer without width or height yields kClear32.
 */
#include "engine/render/texture_sampler.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Position in texels, in 1/256 steps, clamped to a range that keeps the integer maths safe.
std::int64_t FixedTexelPosition(float coordinate, int size, float offset) {
  double p = static_cast<double>(coordinate) * size - offset;
  // The limit also lets the position, once shifted right by 8, fit the int both callers cast it
  // to.
  if (!(p > -1.0e9)) p = -1.0e9;  // also catches NaN
  if (p > 1.0e9) p = 1.0e9;
  double scaled = p * 256.0;
  std::int64_t t = static_cast<std::int64_t>(scaled);  // toward zero, then down to the floor
  // The cast turns -0.5 into 0, which is above it, so one is subtracted to give the floor, -1.
  return (scaled < static_cast<double>(t)) ? t - 1 : t;
}

}  // namespace

int TextureSampler::WrapIndex(int i, int size, TextureWrapMode wrap) {
  if (i >= 0 && i < size) return i;
  switch (wrap) {
    case TextureWrapMode::Clamp:
      return i < 0 ? 0 : (i >= size ? size - 1 : i);
    case TextureWrapMode::Mirror: {
      int period = 2 * size;
      // With size 4 the period is 8: index 4 gives 3, and -1 becomes 7, then 0, so edge texels
      // appear twice in a row.
      int m = i % period;
      if (m < 0) m += period;
      return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::Repeat:
    default: {
      int m = i % size;
      return m < 0 ? m + size : m;
    }
  }
}

Color32 TextureSampler::SamplePoint(const ColorBuffer& texels, TextureWrapMode wrap, float u, float v) {
  if (texels.width <= 0 || texels.height <= 0) return kClear32;
  int x = static_cast<int>(FixedTexelPosition(u, texels.width, 0.0f) >> 8);
  int y = static_cast<int>(FixedTexelPosition(v, texels.height, 0.0f) >> 8);
  return texels.At(WrapIndex(x, texels.width, wrap), WrapIndex(y, texels.height, wrap));
}

Color32 TextureSampler::SampleBilinear(const ColorBuffer& texels, TextureWrapMode wrap, float u,
                                            float v) {
  const int w = texels.width;
  const int h = texels.height;
  if (w <= 0 || h <= 0) return kClear32;
  const std::int64_t fx = FixedTexelPosition(u, w, 0.5f);
  const std::int64_t fy = FixedTexelPosition(v, h, 0.5f);
  // With u = 0 and w = 4, fx is -128: texel -1 with weight 128. Repeat then mixes texels 3 and 0
  // equally, and Clamp reads texel 0 twice.
  int xa = static_cast<int>(fx >> 8);
  int ya = static_cast<int>(fy >> 8);
  const std::uint32_t ax = static_cast<std::uint32_t>(fx & 255);
  const std::uint32_t ay = static_cast<std::uint32_t>(fy & 255);
  int xb = xa + 1;
  int yb = ya + 1;
  if (xa < 0 || xb >= w) {
    xb = WrapIndex(xb, w, wrap);
    xa = WrapIndex(xa, w, wrap);
  }
  if (ya < 0 || yb >= h) {
    yb = WrapIndex(yb, h, wrap);
    ya = WrapIndex(ya, h, wrap);
  }
  const Color32* rowA = texels.pixels.data() + static_cast<std::size_t>(ya) * static_cast<std::size_t>(w);
  const Color32* rowB = texels.pixels.data() + static_cast<std::size_t>(yb) * static_cast<std::size_t>(w);
  return BilinearMix(rowA[xa], rowA[xb], rowB[xa], rowB[xb], ax, ay);
}

Color32 TextureSampler::Sample(const Texture& texture, float u, float v) {
  if (texture.filterMode == FilterMode::Point) return SamplePoint(texture.texels(), texture.wrapMode, u, v);
  return SampleBilinear(texture.texels(), texture.wrapMode, u, v);
}

}  // namespace engine
