#pragma once

#include <cstdint>
#include <memory>

#include "devtools/performance/i_fps_tracker_listener.h"

namespace Kestrova {

// Counts frames over the whole run and, at every full minute, reports the average frame rate since
// start and over the last minute to one listener. Static; stepped by the main object. Main thread.
class FPSTrackerController {
 public:
  static constexpr double SECONDS_IN_MINUTE = 60.0;

  // Clears the time and frame counters.
  static void Init();
  // Adds the unscaled frame time and one frame; handles at most one minute boundary.
  static void Update();
  // Only the first listener is kept; later calls are ignored.
  static void SetFpsTracker(std::shared_ptr<IFPSTrackerListener> _tracker);

  static double total_time;
  static double last_minute_time;
  static std::int64_t total_frames;
  static std::int64_t last_minute_frames;
  static std::int64_t minutes_passed;
  static std::shared_ptr<IFPSTrackerListener> fps_tracker;

  static void ResetForTests();
};

}  // namespace Kestrova
