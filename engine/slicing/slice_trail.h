#pragma once

#include <optional>
#include <vector>

#include "engine/slicing/slice_vector2.h"
#include "engine/slicing/trail_point.h"

namespace engine::slicing {

// A swipe path kept between frames: the last position seen (none at first) and its points.
struct SliceTrail {
  std::optional<SliceVector2> lastPosition;
  std::vector<TrailPoint> trailPoints;
};

}  // namespace engine::slicing
