#pragma once

#include <cstdint>

namespace engine {

// The frame clock. The engine fills it at the start of each step.
struct Time {
  float deltaTime = 0;            // the frame time capped by maximumDeltaTime, then scaled
  float unscaledDeltaTime = 0;    // the real frame time: neither capped nor scaled
  float time = 0;                 // scaled time since start
  float unscaledTime = 0;
  float realtimeSinceStartup = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float fixedTime = 0;
  float maximumDeltaTime = 1.0f / 3.0f;
  std::int64_t frameCount = 0;
  bool inFixedTimeStep = false;

  // Exact sums kept alongside the float views.
  double timeExact = 0;
  double unscaledTimeExact = 0;
  double realtimeExact = 0;
};

}  // namespace engine
