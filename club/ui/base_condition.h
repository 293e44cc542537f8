#pragma once

#include "engine/component.h"

namespace Kestrova::Subscription::UI {

// A question scene data can ask (see EvaluateCondition). Placed as it is, it always holds.
class BaseCondition : public engine::Component {
  ENGINE_CLASS(BaseCondition, engine::Component)

 public:
  virtual bool ConditionMet() const { return true; }
  bool Met() const { return ConditionMet(); }
};

}  // namespace Kestrova::Subscription::UI
