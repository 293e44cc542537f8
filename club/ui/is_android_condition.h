#pragma once

#include "club/ui/base_condition.h"

namespace Kestrova::Subscription::UI {

// Holds on Android, whichever store the build is for.
class IsAndroidCondition : public BaseCondition {
  ENGINE_CLASS(IsAndroidCondition, BaseCondition)

 public:
  static bool GetValue();
  bool ConditionMet() const override { return GetValue(); }
};

}  // namespace Kestrova::Subscription::UI
