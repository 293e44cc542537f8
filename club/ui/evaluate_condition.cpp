/*
 * Turns a yes-or-no condition into one of two scene events, either on enable or when scene data
 * calls Evaluate.
 */
#include "club/ui/evaluate_condition.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(EvaluateCondition);

void EvaluateCondition::Describe(engine::ComponentBuilder<EvaluateCondition>& d) {
  d.Field("condition", &EvaluateCondition::condition)
      .Field("evaluateOnEnable", &EvaluateCondition::evaluateOnEnable)
      .Field("conditionTrue", &EvaluateCondition::conditionTrue)
      .Field("conditionFalse", &EvaluateCondition::conditionFalse)
      .Method("Evaluate", &EvaluateCondition::Evaluate);
}

void EvaluateCondition::OnEnabled() {
  if (evaluateOnEnable) Evaluate();
}

void EvaluateCondition::Evaluate() {
  const BaseCondition* asked = condition.get();
  // With no condition set, neither event is raised; otherwise a call raises exactly one. No answer
  // is kept, so the condition is asked again each time.
  if (!asked) return;
  if (asked->ConditionMet())
    conditionTrue.Invoke();
  else
    conditionFalse.Invoke();
}

}  // namespace Kestrova::Subscription::UI
