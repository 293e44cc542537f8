/*
 * Stamps a point with the unscaled clock when it is made; Update only compares its age with the
 * lifetime.
 */
#include "engine/slicing/trail_point.h"

#include "engine/engine.h"

namespace engine::slicing {

TrailPoint::TrailPoint(const SliceVector2& position, float lifetimeSeconds)
    : position_(position), lifetime_(lifetimeSeconds), madeAt_(GetTime().unscaledTimeExact) {}

bool TrailPoint::Update() { return GetTime().unscaledTimeExact - madeAt_ < static_cast<double>(lifetime_); }

}  // namespace engine::slicing
