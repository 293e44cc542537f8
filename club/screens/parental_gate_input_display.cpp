/*
 * Shows typed text across a row of cells. The controller hands each view one character or an empty
 * string, and the view switches between its dot and its text accordingly.
 */
#include "club/screens/parental_gate_input_display.h"

#include "engine/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(ParentalGateInputDisplayView);
ENGINE_REGISTER_COMPONENT(ParentalGateInputDisplayController);

void ParentalGateInputDisplayView::Describe(engine::ComponentBuilder<ParentalGateInputDisplayView>& d) {
  d.Field("dot", &ParentalGateInputDisplayView::dot).Field("text", &ParentalGateInputDisplayView::text);
}

void ParentalGateInputDisplayController::Describe(engine::ComponentBuilder<ParentalGateInputDisplayController>& d) {
  d.Field("views", &ParentalGateInputDisplayController::views);
}

void ParentalGateInputDisplayView::DisplayInput(const std::string& character) {
  // Dot and label are handled separately, so a cell lacking one still updates the other.
  if (engine::Image* image = dot.get()) image->object().SetActive(character.empty());
  if (engine::Text* label = text.get()) label->SetText(character);
}

void ParentalGateInputDisplayController::DisplayInput(const std::string& input) {
  // Every cell is rewritten on each call, so deleted characters turn back into dots: "19" over
  // four cells gives "1", "9" and two empty strings.
  for (std::size_t i = 0; i < views.size(); ++i)
    if (ParentalGateInputDisplayView* view = views[i].get())
      view->DisplayInput(i < input.size() ? input.substr(i, 1) : "");
}

}  // namespace Kestrova::Subscription::UI
