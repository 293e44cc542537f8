#pragma once

namespace Kestrova::Ads {

// Holds the ad orchestrator's set-up back while it answers true (asked every frame).
class IAdServiceInitBlocker {
 public:
  virtual ~IAdServiceInitBlocker() = default;
  virtual bool ShouldBlock() = 0;
};

}  // namespace Kestrova::Ads
