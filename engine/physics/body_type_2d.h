#pragma once

namespace engine {

// How a 2D body moves: Dynamic under forces and contacts, Kinematic only by its velocity or by its
// transform, Static not at all.
enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

}  // namespace engine
