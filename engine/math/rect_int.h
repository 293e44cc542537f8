/*
 * Covers a block of grid cells by integer corner and size, half-open at the max edges, so
 * rectangles laid side by side share no cell. The edge getters sort the two sides to accept
 * negative sizes, and both queries go through them.
 */
#pragma once

#include "engine/math/vector2_int.h"

namespace engine {

// Axis-aligned rectangle of ints; covers cells x .. x + width - 1.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}

    int xMin() const { return x < x + width ? x : x + width; }
    int xMax() const { return x > x + width ? x : x + width; }
    int yMin() const { return y < y + height ? y : y + height; }
    int yMax() const { return y > y + height ? y : y + height; }
    Vector2Int position() const { return {x, y}; }
    Vector2Int size() const { return {width, height}; }

    // max is exclusive: (1, 1) to (4, 3) gives a size of 3 by 2, and cell (4, 3) lies outside.
    void SetMinMax(const Vector2Int& min, const Vector2Int& max) {
        x = min.x;
        y = min.y;
        width = max.x - min.x;
        height = max.y - min.y;
    }

    // A zero width or height contains no cell, since no value is both >= and < the same edge.
    bool Contains(const Vector2Int& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    bool Overlaps(const RectInt& o) const {
        return o.xMin() < xMax() && o.xMax() > xMin() && o.yMin() < yMax() && o.yMax() > yMin();
    }

    bool operator==(const RectInt& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const RectInt& o) const { return !(*this == o); }
};

}  // namespace engine
