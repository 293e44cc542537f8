#pragma once

namespace engine {

// A component the animation module moves on once per frame.
class Animated {
 public:
  virtual ~Animated() = default;
  // `deltaTime` is the frame's scaled time; `frame` the frame's number (time set in this frame
  // does not advance in it).
  virtual void AdvanceAnimation(float deltaTime, long long frame) = 0;
};

}  // namespace engine
