/*
 * Draws a single input cell from the string it is given, where an empty string means nothing typed
 * there yet.
 */
#include "club/screens/parental_gate_input_display_view.h"

#include "engine/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(ParentalGateInputDisplayView);

void ParentalGateInputDisplayView::Describe(engine::ComponentBuilder<ParentalGateInputDisplayView>& d) {
  d.Field("dot", &ParentalGateInputDisplayView::dot).Field("text", &ParentalGateInputDisplayView::text);
}

void ParentalGateInputDisplayView::DisplayInput(const std::string& character) {
  if (engine::Image* image = dot.get()) image->object().SetActive(character.empty());
  // The label is set even for an empty string, which clears the digit shown before.
  if (engine::Text* label = text.get()) label->SetText(character);
}

}  // namespace Kestrova::Subscription::UI
