#pragma once

namespace Kestrova {

// Frame rates read from frame times, shared by the console's game-info line and the performance
// readouts.
class FrameRate {
 public:
  // The whole frames per second of one frame time: 0 when the time is 0 or less (or not a number),
  // at most the int range.
  static int FromFrameTime(double seconds);
  // The rounded average (halves to even) of `frames` over `seconds`; 0 when no time was measured.
  static int Average(long long frames, double seconds);
};

}  // namespace Kestrova
