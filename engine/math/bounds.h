/*
 * Box maths for containment, overlap and growth, with the corners derived from centre and
 * half-size on demand. Growing by a point or another box goes through the corners and back via
 * SetMinMax, while Expand changes the half-size and leaves the centre in place.
 */
#pragma once

#include "engine/math/vector3.h"

namespace engine {

// Axis-aligned box given by its centre and half-size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Note: takes the full size, not the extents.
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    void SetSize(const Vector3& s) { extents = s * 0.5f; }
    void SetMinMax(const Vector3& mn, const Vector3& mx) {
        // The corners are not reordered, so mn must not exceed mx on any axis, or the extents turn
        // negative. Corners (0, 0, 0) and (4, 2, 2) give extents and centre (2, 1, 1).
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }

    // Inclusive on every face.
    bool Contains(const Vector3& p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    bool Intersects(const Bounds& o) const {
        // Boxes overlap only if their ranges overlap on all three axes; touching faces count.
        Vector3 mn = min(), mx = max(), omn = o.min(), omx = o.max();
        return mn.x <= omx.x && mx.x >= omn.x && mn.y <= omx.y && mx.y >= omn.y && mn.z <= omx.z &&
               mx.z >= omn.z;
    }

    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        // Two opposite corners are enough, since they hold the smallest and largest value on each
        // axis.
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size by amount on each axis.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    // Half goes to each side: an amount of 2 on x moves both x faces out by 1.
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // A point inside the box comes back unchanged.
    Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }

    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    bool operator!=(const Bounds& o) const { return !(*this == o); }
};

}  // namespace engine
