#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/app_config_ab_test.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class InputField;
class Prefab;
class RectTransform;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

class ABTestGroup;

// The console's "A/B" tab: the A/B test and variant in force, a row per test of the configuration
// (built once it is loaded) from which a test or one of its variants can be forced, and two fields
// for forcing one by number. A forced choice is stored where the A/B assignment reads it at the next
// start.
class ContentAB : public engine::Component {
  ENGINE_CLASS(ContentAB, engine::Component)

 public:
  engine::Handle<engine::Text> current_test_id_label_text;
  engine::Handle<engine::Text> current_variant_id_label_text;
  engine::Handle<engine::RectTransform> content;
  std::shared_ptr<engine::Prefab> ab_test_group_template;
  engine::Handle<engine::InputField> custom_test_input_field;
  engine::Handle<engine::InputField> custom_variant_input_field;
  engine::Handle<engine::Button> custom_test_assign_button;
  std::vector<engine::Handle<ABTestGroup>> ab_test_groups;
  int _cached_current_test = 0;
  int _cached_current_variant = 0;

  static void Describe(engine::ComponentBuilder<ContentAB>& d);

  int current_test() const { return _cached_current_test; }
  void SetCurrentTest(int value);
  int current_variant() const { return _cached_current_variant; }
  void SetCurrentVariant(int value);

  // Builds the test rows from the configuration (none without its A/B tests).
  void InitEntries();
  void OnABTestAssigned(const AppConfigABTest& _test, const AppConfigABTestVariant* _variant);
  // The custom assign button: both fields must hold 32-bit integers.
  void OnCustomAssignClicked();
  static void AssignTest(int _test_id, int _variant_id, const std::optional<std::string>& _variant_parameters);
  // A decimal 32-bit integer, white space around it allowed.
  static std::optional<int> ParseInt(const std::string& text);

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnRemoved() override;

 private:
  int state_listener_ = 0;
  int assign_listener_ = 0;
};

}  // namespace Kestrova::Utils::Debug::Console
