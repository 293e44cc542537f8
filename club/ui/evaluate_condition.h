#pragma once

#include "club/ui/base_condition.h"
#include "engine/handle.h"
#include "engine/scene_event.h"

namespace Kestrova::Subscription::UI {

// Asks its condition and raises `conditionTrue` or `conditionFalse`, so scene data can switch
// elements per platform; on every enable when `evaluateOnEnable` is set.
class EvaluateCondition : public engine::Component {
  ENGINE_CLASS(EvaluateCondition, engine::Component)

 public:
  engine::Handle<BaseCondition> condition;
  bool evaluateOnEnable = false;
  engine::SceneEvent conditionTrue;
  engine::SceneEvent conditionFalse;

  static void Describe(engine::ComponentBuilder<EvaluateCondition>& d);

  void Evaluate();

 protected:
  void OnEnabled() override;
};

}  // namespace Kestrova::Subscription::UI
