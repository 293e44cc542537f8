/*
 * Builds an A/B test row from its template and passes clicks on as assignment events. Prepare
 * wires the buttons and empties the preview; Init then fills the label and makes one child row for
 * each variant. A child's event is raised again as this row's own event with the test added, so a
 * listener needs to know only the test row. Expanding is a flag that ShowExpanded turns into
 * button colour, sign, visibility and a new layout.
 */
#include "devtools/console/ab_test_group.h"

#include "devtools/console/ab_test_variant_group.h"
#include "devtools/console/console_format.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(ABTestGroup);

void ABTestGroup::Describe(engine::ComponentBuilder<ABTestGroup>& d) {
  d.Field("ab_test_variant_group_template", &ABTestGroup::ab_test_variant_group_template)
      .Field("expanded_group_object", &ABTestGroup::expanded_group_object)
      .Field("expand_button", &ABTestGroup::expand_button)
      .Field("assign_test_button", &ABTestGroup::assign_test_button)
      .Field("expand_button_text", &ABTestGroup::expand_button_text)
      .Field("text_label", &ABTestGroup::text_label);
}

void ABTestGroup::OnCreate() { Prepare(); }

// Runs once, from the creation hook or from Init when the row was made under a hidden parent (its
// creation hook then comes only when it is first shown).
void ABTestGroup::Prepare() {
  // The creation hook and Init both come here. A second pass would remove the variant rows Init
  // has made and add each click listener twice, so that one click would expand and collapse the
  // row at once.
  if (prepared_) return;
  prepared_ = true;
  if (engine::Object* group = expanded_group_object.get()) {
    // The template's own variant rows are only a preview of the layout.
    for (const auto& child : group->children()) engine::Remove(child.get());
    // Hidden to match _entry_expanded, which starts as false; SetEntryExpanded ignores a call that
    // doesn't change the flag.
    group->SetActive(false);
  }
  if (engine::Button* button = expand_button.get()) button->onClick.AddListener([this] { OnExpandClicked(); });
  if (engine::Button* button = assign_test_button.get()) button->onClick.AddListener([this] { OnAssignTestClicked(); });
}

ABTestGroup* ABTestGroup::Init(const AppConfigABTest& _ab_test) {
  // Once a row is filled, a later call changes nothing, even when it brings a different test.
  if (_initialized) return this;
  Prepare();
  // The row keeps its own copy, because the click listeners pass ab_test on long after the
  // caller's argument may be gone.
  ab_test = _ab_test;
  if (engine::Text* label = text_label.get()) {
    // The label's own text is the pattern. "{TEST_ID}: {TEST_VARIANT_COUNT}" becomes "12: 3" for
    // test 12 with three variants; a test without a variant list counts as 0.
    std::string text = label->text;
    text = ConsoleFormat::ReplaceAll(text, TEMPLATE_TEST_ID, std::to_string(_ab_test.test_id));
    text = ConsoleFormat::ReplaceAll(text, TEMPLATE_TEST_COUNTRIES, _ab_test.enabled_countries);
    text = ConsoleFormat::ReplaceAll(text, TEMPLATE_TEST_PERCENTAGE, ConsoleFormat::Percent(_ab_test.percentage));
    text = ConsoleFormat::ReplaceAll(text, TEMPLATE_TEST_VARIANT_COUNT,
                                     std::to_string(_ab_test.variants ? _ab_test.variants->size() : 0));
    label->SetText(text);
  }
  // By now the label is filled and the buttons are wired, but _initialized stays false and no
  // variant rows exist.
  if (!_ab_test.variants) return nullptr;
  engine::Object* group = expanded_group_object.get();
  if (ab_test_variant_group_template && group) {
    for (const AppConfigABTestVariant& variant : *_ab_test.variants) {
      engine::Handle<engine::Object> row = engine::Instantiate(*ab_test_variant_group_template, group);
      auto* variant_row = row ? row->GetComponent<ABTestVariantGroup>() : nullptr;
      if (!variant_row) continue;
      variant_row->Init(variant);
      // The pointer handed on leads to the variant row's own copy, so a listener that needs the
      // variant beyond the row's life has to copy it.
      variant_row->ABTestVariantAssignedEvent.Add(
          [this](const AppConfigABTestVariant& chosen) { ABTestAssignedEvent.Invoke(ab_test, &chosen); });
      ab_test_variant_groups.push_back(variant_row->HandleAs<ABTestVariantGroup>());
    }
  }
  // With an empty list there is nothing to expand, so the assign button takes the place of the
  // expand button. Otherwise both stay as the template has them.
  if (_ab_test.variants->empty()) {
    if (engine::Button* button = expand_button.get()) button->object().SetActive(false);
    if (engine::Button* button = assign_test_button.get()) button->object().SetActive(true);
  }
  _initialized = true;
  return this;
}

void ABTestGroup::OnExpandClicked() { SetEntryExpanded(!_entry_expanded); }

void ABTestGroup::SetEntryExpanded(bool value) {
  if (_entry_expanded == value) return;
  _entry_expanded = value;
  ShowExpanded();
}

void ABTestGroup::ShowExpanded() {
  if (engine::Button* button = expand_button.get())
    if (auto* image = button->object().GetComponent<engine::Image>())
      image->color = _entry_expanded ? engine::Color::Gray() : engine::Color::White();
  if (engine::Text* label = expand_button_text.get()) label->SetText(_entry_expanded ? "-" : "+");
  if (engine::Object* group = expanded_group_object.get()) group->SetActive(_entry_expanded);
  // The rebuild comes after SetActive, so that the parent is laid out with the group's new
  // visibility.
  engine::Object* parent = object().parent();
  if (auto* rect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void ABTestGroup::OnAssignTestClicked() { ABTestAssignedEvent.Invoke(ab_test, nullptr); }

}  // namespace Kestrova::Utils::Debug::Console
