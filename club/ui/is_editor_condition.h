#pragma once

#include "club/ui/base_condition.h"

namespace Kestrova::Subscription::UI {

// Holds when the game runs inside the editor (an editor platform).
class IsEditorCondition : public BaseCondition {
  ENGINE_CLASS(IsEditorCondition, BaseCondition)

 public:
  static bool GetValue();
  bool ConditionMet() const override { return GetValue(); }
};

}  // namespace Kestrova::Subscription::UI
