/*
 * Holds integer coordinates for cells and pixels, with exact equality rather than the tolerance of
 * Vector2. RectInt uses it for positions and sizes. Results must fit in an int, because signed
 * overflow is undefined.
 */
#pragma once

namespace engine {

// 2D vector of ints (grid cells, pixel positions).
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    constexpr Vector2Int operator+(const Vector2Int& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(const Vector2Int& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator-() const { return {-x, -y}; }
    constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2Int& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2Int& o) const { return !(*this == o); }
};

}  // namespace engine
