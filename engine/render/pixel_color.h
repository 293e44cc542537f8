#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A colour with float channels, nominally 0..1, straight (not premultiplied) alpha.
struct PixelColor {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  friend bool operator==(const PixelColor&, const PixelColor&) = default;
};

// A colour with 8-bit channels, straight alpha. This is how every texture and render target stores a
// pixel.
struct PixelColor32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend bool operator==(const PixelColor32&, const PixelColor32&) = default;
};

// Float channel to byte: clamped to 0..1, then round(c × 255), halves away from zero.
inline std::uint8_t ChannelToByte(float c) {
  if (!(c > 0.0f)) return 0;  // also catches NaN
  if (c >= 1.0f) return 255;
  return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

inline float ByteToChannel(std::uint8_t b) { return static_cast<float>(b) / 255.0f; }

inline PixelColor32 ToPixelColor32(const PixelColor& c) {
  return {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
}

inline PixelColor ToPixelColor(const PixelColor32& c) {
  return {ByteToChannel(c.r), ByteToChannel(c.g), ByteToChannel(c.b), ByteToChannel(c.a)};
}

// round(a × b / 255) for bytes, exact for every pair.
inline std::uint8_t MultiplyBytes(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a * b + 128u;
  return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Channel-wise product of two colours (a texel tinted by a vertex colour), exact per channel.
inline PixelColor32 Multiply(const PixelColor32& x, const PixelColor32& y) {
  return {MultiplyBytes(x.r, y.r), MultiplyBytes(x.g, y.g), MultiplyBytes(x.b, y.b),
          MultiplyBytes(x.a, y.a)};
}

inline constexpr PixelColor32 kWhite32{255, 255, 255, 255};
inline constexpr PixelColor32 kClear32{0, 0, 0, 0};

}  // namespace engine
