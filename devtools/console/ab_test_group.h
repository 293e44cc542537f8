#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/config/app_config_ab_test.h"
#include "core/utils/event.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Object;
class Prefab;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

class ABTestVariantGroup;

// One A/B test row of the A/B tab: its label shows the test's id, countries, share and number of
// variants; the expand button shows and hides the variant rows; the assign-test button (shown for a
// test without variants) assigns the test alone. Assignments go out through ABTestAssignedEvent.
class ABTestGroup : public engine::Component {
  ENGINE_CLASS(ABTestGroup, engine::Component)

 public:
  static constexpr const char* TEMPLATE_TEST_ID = "{TEST_ID}";
  static constexpr const char* TEMPLATE_TEST_COUNTRIES = "{TEST_COUNTRIES}";
  static constexpr const char* TEMPLATE_TEST_PERCENTAGE = "{TEST_PERCENTAGE}";
  static constexpr const char* TEMPLATE_TEST_VARIANT_COUNT = "{TEST_VARIANT_COUNT}";

  std::shared_ptr<engine::Prefab> ab_test_variant_group_template;
  engine::Handle<engine::Object> expanded_group_object;
  engine::Handle<engine::Button> expand_button;
  engine::Handle<engine::Button> assign_test_button;
  engine::Handle<engine::Text> expand_button_text;
  engine::Handle<engine::Text> text_label;
  std::vector<engine::Handle<ABTestVariantGroup>> ab_test_variant_groups;
  AppConfigABTest ab_test;
  bool _entry_expanded = false;
  bool _initialized = false;
  // The test and the chosen variant (none: the test alone).
  Utils::Event<const AppConfigABTest&, const AppConfigABTestVariant*> ABTestAssignedEvent{
      "ABTestGroup.ABTestAssignedEvent"};

  static void Describe(engine::ComponentBuilder<ABTestGroup>& d);

  // Fills the row once; none (the row left uninitialised) for a test without a variant list.
  ABTestGroup* Init(const AppConfigABTest& _ab_test);
  bool entry_expanded() const { return _entry_expanded; }
  void SetEntryExpanded(bool value);
  void OnExpandClicked();
  void OnAssignTestClicked();

 protected:
  void OnCreate() override;

 private:
  void Prepare();
  void ShowExpanded();
  bool prepared_ = false;
};

}  // namespace Kestrova::Utils::Debug::Console
