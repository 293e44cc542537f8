/*
 * Turns a click on the variant's button into an event that carries the row's own copy of the
 * variant. Init has to come first, since it both stores that copy and adds the click listener.
 */
#include "devtools/console/ab_test_variant_group.h"

#include "devtools/console/console_format.h"
#include "engine/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(ABTestVariantGroup);

void ABTestVariantGroup::Describe(engine::ComponentBuilder<ABTestVariantGroup>& d) {
  d.Field("assign_button", &ABTestVariantGroup::assign_button).Field("label_text", &ABTestVariantGroup::label_text);
}

ABTestVariantGroup* ABTestVariantGroup::Init(const AppConfigABTestVariant& _ab_test_variant) {
  // Without this guard a second call would add a second listener, and one click would raise the
  // event twice.
  if (_initialized) return this;
  ab_test_variant = _ab_test_variant;
  // The template's text is the pattern: "Variant {TEST_VARIANT_ID}" becomes "Variant 2" for
  // variant 2.
  if (engine::Text* label = label_text.get())
    label->SetText(
        ConsoleFormat::ReplaceAll(label->text, TEMPLATE_TEST_VARIANT_ID, std::to_string(_ab_test_variant.variant_id)));
  // Here rather than in the creation hook: the row is made inside a hidden container.
  if (engine::Button* button = assign_button.get()) button->onClick.AddListener([this] { OnAssignClicked(); });
  _initialized = true;
  return this;
}

void ABTestVariantGroup::OnAssignClicked() { ABTestVariantAssignedEvent.Invoke(ab_test_variant); }

}  // namespace Kestrova::Utils::Debug::Console
