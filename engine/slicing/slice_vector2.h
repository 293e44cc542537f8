/*
 * Pairs two floats and leaves distance to Vector2; it turns into a Vector2 implicitly, but making
 * one from a Vector2 must be written out.
 */
#pragma once

#include "engine/math/vector2.h"

namespace engine::slicing {

// The slicing package's own 2D vector (world units).
struct SliceVector2 {
  float x = 0;
  float y = 0;

  SliceVector2() = default;
  SliceVector2(float xValue, float yValue) : x(xValue), y(yValue) {}
  explicit SliceVector2(const Vector2& v) : x(v.x), y(v.y) {}

  static float Distance(const SliceVector2& a, const SliceVector2& b) {
    return Vector2::Distance(a.ToVector2(), b.ToVector2());
  }
  Vector2 ToVector2() const { return Vector2(x, y); }
  operator Vector2() const { return ToVector2(); }
  // Exact comparison: points that differ by a rounding error are unequal.
  bool operator==(const SliceVector2& other) const = default;
};

}  // namespace engine::slicing
