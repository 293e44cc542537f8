#pragma once

#include "club/ui/base_condition.h"

namespace Kestrova::Subscription::UI {

// Holds in the Android build for the Amazon store (the game setting "store_build" is "amazon").
class IsAmazonCondition : public BaseCondition {
  ENGINE_CLASS(IsAmazonCondition, BaseCondition)

 public:
  static bool GetValue();
  bool ConditionMet() const override { return GetValue(); }
};

}  // namespace Kestrova::Subscription::UI
