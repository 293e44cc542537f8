#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace test_support {

// Steps "frames" until `done` holds, as the game polls from its main thread; a frame here is the
// given step of the main thread. Returns whether `done` held before the real-time limit.
inline bool PollFrames(const std::function<bool()>& done, const std::function<void()>& frame = {},
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (frame) frame();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

}  // namespace test_support
