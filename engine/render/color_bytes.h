#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/color32.h"

namespace engine {

// Byte-exact conversions and products the renderer relies on. Textures and render targets store
// pixels as Color32 with straight alpha; float colours are Color.

// Float channel to byte: clamped to 0..1, then round(c × 255), halves away from zero.
inline std::uint8_t ChannelToByte(float c) {
  if (!(c > 0.0f)) return 0;  // also catches NaN
  if (c >= 1.0f) return 255;
  return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

inline float ByteToChannel(std::uint8_t b) { return static_cast<float>(b) / 255.0f; }

inline Color32 ToColor32(const Color& c) {
  return {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
}

inline Color ToColor(const Color32& c) {
  return {ByteToChannel(c.r), ByteToChannel(c.g), ByteToChannel(c.b), ByteToChannel(c.a)};
}

// round(a × b / 255) for bytes, exact for every pair.
inline std::uint8_t MultiplyBytes(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a * b + 128u;
  return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Channel-wise product of two colours (a texel tinted by a vertex colour), exact per channel.
inline Color32 Multiply(const Color32& x, const Color32& y) {
  return {MultiplyBytes(x.r, y.r), MultiplyBytes(x.g, y.g), MultiplyBytes(x.b, y.b), MultiplyBytes(x.a, y.a)};
}

inline constexpr Color32 kWhite32{255, 255, 255, 255};
inline constexpr Color32 kClear32{0, 0, 0, 0};

}  // namespace engine
