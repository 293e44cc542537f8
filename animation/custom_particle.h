#pragma once

#include "engine/math/color.h"
#include "engine/math/vector2.h"

// One live particle of a ParticlesController, in world units.
struct CustomParticle {
  CustomParticle(const engine::Vector2& position, const engine::Vector2& velocity, float size, const engine::Color& color)
      : position(position), velocity(velocity), color(color), size(size) {}

  engine::Vector2 position;
  engine::Vector2 velocity;
  engine::Color color;
  float lifeTime = 0;  // normalised age: 0 at birth, removed on reaching 1
  float size = 1;      // size factor of this particle
};
