#pragma once

#include "engine/slicing/slice_vector2.h"

namespace engine::slicing {

// One point of a swipe: where it was and for how long it lives, in real (unscaled) seconds, so that a
// paused or slowed game does not keep old points alive.
class TrailPoint {
 public:
  TrailPoint(const SliceVector2& position, float lifetimeSeconds);

  const SliceVector2& position() const { return position_; }
  float lifetime() const { return lifetime_; }
  // Whether less than the lifetime of real time has passed since the point was made.
  bool Update();

 private:
  SliceVector2 position_;
  float lifetime_ = 0;
  double madeAt_ = 0;
};

}  // namespace engine::slicing
