#pragma once

namespace Kestrova {

// Receives the minute frame-rate reports of FPSTrackerController.
class IFPSTrackerListener {
 public:
  virtual ~IFPSTrackerListener() = default;
  // False drops the report (the counters still move on).
  virtual bool CanSendEvent() = 0;
  // `second`: the elapsed whole minutes in seconds; the rounded average frame rates since start
  // and over the last minute.
  virtual void Track(int second, int _totalFps, int _minuteFps) = 0;
};

}  // namespace Kestrova
