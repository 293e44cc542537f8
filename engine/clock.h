#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "engine/date_time.h"

namespace engine {

// The time bases of the game: UTC and local date-time, real time since start and the frame time.
// By default it reads the system clocks; tests freeze it (`SetUtcNow`, `SetLocalOffset`,
// `SetSecondsSinceStart`) and move it with `Advance`. Thread-safe.
class Clock {
 public:
  Clock();

  DateTime UtcNow() const;
  DateTime Now() const;  // local time
  // Offset of local time from UTC at the current instant.
  std::int64_t LocalOffsetTicks() const;

  double SecondsSinceStart() const;  // seconds
  std::int64_t MillisecondsSinceStart() const;

  // The frame time the engine's loop set for the current frame (seconds).
  float FrameTime() const;
  float UnscaledFrameTime() const;
  void SetFrameTime(float frame_time, float unscaled_frame_time);

  // Freezes the date-time at the given UTC instant (and the real time where it stands).
  void SetUtcNow(DateTime utc);
  void SetLocalOffset(std::int64_t offset_ticks);
  void SetSecondsSinceStart(double seconds);
  // Moves every frozen time base forward (a base still on the system clock is frozen first).
  void Advance(double seconds);
  // Back to the system clocks, start now.
  void UseSystemTime();

 private:
  double SystemRealtime() const;

  mutable std::mutex mutex_;
  std::int64_t start_steady_ns_;
  std::optional<std::int64_t> frozen_utc_ticks_;
  std::optional<std::int64_t> frozen_offset_ticks_;
  std::optional<double> frozen_realtime_;
  float frame_time_ = 0.0f;
  float unscaled_frame_time_ = 0.0f;
};

}  // namespace engine
