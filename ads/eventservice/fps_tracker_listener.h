#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "devtools/performance/i_fps_tracker_listener.h"

namespace Kestrova::OvikPulsePackage {

// Sends "fps" at the check points of the "fps" rule's "tracked_on" ("60;300", seconds): a minute
// report at or past the next check point consumes it, at most one per report. Main thread.
class FPSTrackerListener : public IFPSTrackerListener {
 public:
  // Load-time registration: hands a listener to FPSTrackerController.
  static void Init();

  // Loads the check points now when the client is initialized, else when it becomes so.
  FPSTrackerListener();

  // The rule's check points: the pieces that are whole numbers, in order; none without the value.
  void LoadTrackedOn();

  bool CanSendEvent() override;
  void Track(int second, int _totalFps, int _minuteFps) override;

  std::optional<std::vector<std::int32_t>> tracked_on;
  std::int32_t currently_tracked_index = 0;

 private:
  int subscription_ = 0;
};

}  // namespace Kestrova::OvikPulsePackage
