/*
 * Describes a 2D area by one corner and a signed size, and answers containment and overlap queries
 * about it. A negative width or height is accepted: the edge getters sort the two sides, and
 * Contains and Overlaps read just those sorted edges. The setters and the equality test work on
 * the raw fields instead, so there the sign of the size matters.
 */
#pragma once

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

// Axis-aligned rectangle from (x, y) with the given width and height.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // Swapped corners are kept as a negative size: xmin 5 and xmax 2 store x = 5 and width = -3,
    // which xMin() and xMax() still report as 2 and 5.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    float xMin() const { return Mathf::Min(x, x + width); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float yMax() const { return Mathf::Max(y, y + height); }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    Vector2 position() const { return {x, y}; }

    // The min/max setters move one edge and keep the opposite one in place.
    void SetXMin(float v) { float xmax = x + width; x = v; width = xmax - v; }
    // Takes x as the fixed edge, so a v below x leaves a negative width.
    void SetXMax(float v) { width = v - x; }
    void SetYMin(float v) { float ymax = y + height; y = v; height = ymax - v; }
    void SetYMax(float v) { height = v - y; }
    void SetCenter(const Vector2& c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }
    void SetSize(const Vector2& s) { width = s.x; height = s.y; }
    void SetPosition(const Vector2& p) { x = p.x; y = p.y; }
    void Set(float x_, float y_, float w, float h) { x = x_; y = y_; width = w; height = h; }

    // Inclusive at the min edges, exclusive at the max edges.
    bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Compares the floats exactly, without the tolerance that Vector2 uses.
    bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace engine
