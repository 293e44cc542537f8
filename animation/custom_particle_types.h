#pragma once

// The emitter presets of ParticlesController; `Animation` plays an animator state instead of drawing.
enum class CustomParticleTypes : int {
  Bubble = 0,
  Explosion = 1,
  Burst = 2,
  Sparkle = 3,
  Fireworks = 4,
  Smoke = 5,
  Spray = 6,
  RainShower = 7,
  Snow = 8,
  LiquidStream = 9,
  Animation = 10,
};
