#pragma once

#include <map>
#include <memory>

#include "core/indicators/indicator_controller.h"

namespace Kestrova::Indicators {

// The three toggles (music, sounds, vibration), built at first use from the saved data, which must
// be initialised by then.
class IndicatorManager {
 public:
  // Throws std::invalid_argument("Indicator not added to list") for a type without a controller.
  static IndicatorController& GetController(IndicatorType indicator);
  static const std::map<IndicatorType, std::unique_ptr<IndicatorController>>& indicators();

  // Forgets the controllers: the next use reads the saved data again.
  static void ResetForTests();
};

}  // namespace Kestrova::Indicators
