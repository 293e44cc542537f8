/*
 * Gives the platform test as a static call and, through ConditionMet, to holders of a
 * BaseCondition handle.
 */
#pragma once

#include "club/ui/base_condition.h"

namespace Kestrova::Subscription::UI {

// Holds on iOS.
class IsIOSCondition : public BaseCondition {
  ENGINE_CLASS(IsIOSCondition, BaseCondition)

 public:
  static bool GetValue();
  bool ConditionMet() const override { return GetValue(); }
};

}  // namespace Kestrova::Subscription::UI
