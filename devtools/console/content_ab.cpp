/*
 * Shows which A/B test and variant apply and lets others be forced. Rows are built from the loaded
 * configuration, at once when it is already there or else from a state listener. A row's event and
 * the two number fields both end in AssignTest, which writes the shared ABTesting values and their
 * saved copies. The labels are not updated there: OnFrame reads the shared values back each frame,
 * so a change made elsewhere shows as well.
 */
#include "devtools/console/content_ab.h"

#include <cctype>
#include <charconv>

#include "core/ab_testing.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "devtools/console/ab_test_group.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(ContentAB);

namespace {
// True for an empty text too. The characters are taken as unsigned char because std::isspace is
// undefined for negative values, which bytes beyond ASCII can have as plain char.
bool IsBlank(const std::string& text) {
  for (unsigned char c : text)
    if (!std::isspace(c)) return false;
  return true;
}
}  // namespace

void ContentAB::Describe(engine::ComponentBuilder<ContentAB>& d) {
  d.Field("current_test_id_label_text", &ContentAB::current_test_id_label_text)
      .Field("current_variant_id_label_text", &ContentAB::current_variant_id_label_text)
      .Field("content", &ContentAB::content)
      .Field("ab_test_group_template", &ContentAB::ab_test_group_template)
      .Field("custom_test_input_field", &ContentAB::custom_test_input_field)
      .Field("custom_variant_input_field", &ContentAB::custom_variant_input_field)
      .Field("custom_test_assign_button", &ContentAB::custom_test_assign_button);
}

void ContentAB::SetCurrentTest(int value) {
  // OnFrame calls this every frame; the cache limits label writes to real changes.
  if (value == _cached_current_test) return;
  _cached_current_test = value;
  if (engine::Text* label = current_test_id_label_text.get()) label->SetText(std::to_string(value));
}

void ContentAB::SetCurrentVariant(int value) {
  if (value == _cached_current_variant) return;
  _cached_current_variant = value;
  if (engine::Text* label = current_variant_id_label_text.get()) label->SetText(std::to_string(value));
}

void ContentAB::OnCreate() {
  ab_test_groups.clear();
  if (engine::Button* button = custom_test_assign_button.get())
    assign_listener_ = button->onClick.AddListener([this] { OnCustomAssignClicked(); });
  if (AppConfig::state() == AppConfig::STATE_LOADED) {
    InitEntries();
    return;
  }
  // Every later change to loaded builds the rows again; the listener goes with the tab.
  state_listener_ = AppConfig::OnStateChanged.Add([this](int state) {
    if (state == AppConfig::STATE_LOADED) InitEntries();
  });
}

void ContentAB::OnRemoved() {
  // Both listeners capture this tab by raw pointer, so they must not outlive it.
  AppConfig::OnStateChanged.Remove(state_listener_);
  state_listener_ = 0;
  if (engine::Button* button = custom_test_assign_button.get()) button->onClick.RemoveListener(assign_listener_);
}

void ContentAB::InitEntries() {
  ab_test_groups.clear();
  engine::RectTransform* parent = content.get();
  if (parent)
    for (const auto& child : parent->object().children()) engine::Remove(child.get());
  // When there is a parent, the old rows are gone by here, so a missing configuration or template
  // leaves an empty list, not a stale one.
  if (!AppConfig::settings || !parent || !ab_test_group_template) return;
  for (const AppConfigABTest& test : AppConfig::settings->ab_tests.tests) {
    engine::Handle<engine::Object> row = engine::Instantiate(*ab_test_group_template, &parent->object());
    auto* group = row ? row->GetComponent<ABTestGroup>() : nullptr;
    // A test without a variant list keeps its row on screen, without effect.
    if (!group || !group->Init(test)) continue;
    group->ABTestAssignedEvent.Add([this](const AppConfigABTest& chosen, const AppConfigABTestVariant* variant) {
      OnABTestAssigned(chosen, variant);
    });
    // Only rows whose Init succeeded are kept here; the others exist on screen alone and are still
    // cleared through the parent's children.
    ab_test_groups.push_back(group->HandleAs<ABTestGroup>());
  }
}

void ContentAB::OnABTestAssigned(const AppConfigABTest& _test, const AppConfigABTestVariant* _variant) {
  // A null variant means the test was chosen without one: it is stored as variant 0 with no
  // parameters.
  if (_variant)
    AssignTest(_test.test_id, _variant->variant_id, _variant->parameters);
  else
    AssignTest(_test.test_id, 0, std::nullopt);
}

std::optional<int> ContentAB::ParseInt(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // std::from_chars does not accept a plus sign, so one is skipped by hand: " +7 " gives 7, while
  // "++7" and a lone "+" give nothing.
  if (begin < end && text[begin] == '+') ++begin;
  if (begin == end || text[begin] == '+') return std::nullopt;
  int value = 0;
  const auto [at, error] = std::from_chars(text.data() + begin, text.data() + end, value);
  // The whole trimmed text must be used up: "12x" stops at the x and 3000000000 overflows int, and
  // both give nothing.
  if (error != std::errc() || at != text.data() + end) return std::nullopt;
  return value;
}

void ContentAB::OnCustomAssignClicked() {
  engine::InputField* test_field = custom_test_input_field.get();
  engine::InputField* variant_field = custom_variant_input_field.get();
  if (!test_field || !variant_field) return;
  const std::optional<int> test = ParseInt(test_field->text());
  const std::optional<int> variant = ParseInt(variant_field->text());
  // Both numbers are checked before either field is cleared, so a rejected entry stays in place to
  // be corrected.
  if (!test || !variant) return;
  test_field->SetText("");
  variant_field->SetText("");
  AssignTest(*test, *variant, std::nullopt);
}

void ContentAB::AssignTest(int _test_id, int _variant_id, const std::optional<std::string>& _variant_parameters) {
  ABTesting::test_id = _test_id;
  ABTesting::variant_id = _variant_id;
  ABTesting::variant_parameters = _variant_parameters;
  SavedData::SetInt(ABTesting::KEY_AB_TEST_ID, _test_id);
  SavedData::SetInt(ABTesting::KEY_AB_TEST_VARIANT_ID, _variant_id);
  // No parameters are stored as none: the next start reads none back.
  if (_variant_parameters)
    SavedData::SetString(ABTesting::KEY_AB_TEST_VARIANT_PARAMETERS, *_variant_parameters);
  else
    SavedData::DeleteKey(ABTesting::KEY_AB_TEST_VARIANT_PARAMETERS);
}

void ContentAB::OnFrame() {
  if (engine::Button* button = custom_test_assign_button.get()) {
    engine::InputField* test_field = custom_test_input_field.get();
    engine::InputField* variant_field = custom_variant_input_field.get();
    // Only blankness is tested here; a text such as "abc" enables the button, and the click then
    // does nothing because ParseInt refuses it.
    button->SetInteractable(test_field && variant_field && !IsBlank(test_field->text()) &&
                            !IsBlank(variant_field->text()));
  }
  SetCurrentTest(ABTesting::test_id);
  SetCurrentVariant(ABTesting::variant_id);
}

}  // namespace Kestrova::Utils::Debug::Console
