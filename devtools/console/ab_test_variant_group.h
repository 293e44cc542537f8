#pragma once

#include "core/config/app_config_ab_test_variant.h"
#include "core/utils/event.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

// One variant row of an A/B test row: its label names the variant, its button assigns it.
class ABTestVariantGroup : public engine::Component {
  ENGINE_CLASS(ABTestVariantGroup, engine::Component)

 public:
  static constexpr const char* TEMPLATE_TEST_VARIANT_ID = "{TEST_VARIANT_ID}";

  engine::Handle<engine::Button> assign_button;
  engine::Handle<engine::Text> label_text;
  AppConfigABTestVariant ab_test_variant;
  bool _initialized = false;
  Utils::Event<const AppConfigABTestVariant&> ABTestVariantAssignedEvent{
      "ABTestVariantGroup.ABTestVariantAssignedEvent"};

  static void Describe(engine::ComponentBuilder<ABTestVariantGroup>& d);

  // Once: keeps the variant, puts its id into the label and wires the button; later calls change
  // nothing.
  ABTestVariantGroup* Init(const AppConfigABTestVariant& _ab_test_variant);
  void OnAssignClicked();
};

}  // namespace Kestrova::Utils::Debug::Console
