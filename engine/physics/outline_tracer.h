#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

// Traces the outlines of the opaque pixels of a picture: closed paths along the pixel edges, in
// pixel units with (0, 0) at the bottom-left corner of the first pixel. Outer outlines run
// counter-clockwise, outlines of holes clockwise; pixels touching only at a corner are separate.
class OutlineTracer {
 public:
  // `rgba`: width × height pixels of 4 bytes, rows bottom-up; a pixel is opaque when its alpha is
  // above `alphaThreshold`. Straight runs become one edge and the outline is simplified to within
  // `tolerance` pixels.
  static std::vector<std::vector<Vector2>> Trace(int width, int height, const std::uint8_t* rgba,
                                                 std::uint8_t alphaThreshold = 0, float tolerance = 1.0f);
  // The same from one alpha byte a pixel.
  static std::vector<std::vector<Vector2>> TraceAlpha(int width, int height, const std::uint8_t* alpha,
                                                      int stride, std::uint8_t alphaThreshold = 0,
                                                      float tolerance = 1.0f);
  // Douglas-Peucker simplification of a closed path.
  static std::vector<Vector2> Simplify(const std::vector<Vector2>& loop, float tolerance);
};

}  // namespace engine
