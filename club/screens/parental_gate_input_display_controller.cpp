/*
 * Spreads the typed text over the listed cells, one byte each, leaving the drawing to the views.
 */
#include "club/screens/parental_gate_input_display_controller.h"

#include "engine/component_registry.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(ParentalGateInputDisplayController);

void ParentalGateInputDisplayController::Describe(engine::ComponentBuilder<ParentalGateInputDisplayController>& d) {
  d.Field("views", &ParentalGateInputDisplayController::views);
}

void ParentalGateInputDisplayController::DisplayInput(const std::string& input) {
  // Cells past the end get an empty string, and characters beyond the last cell aren't shown.
  for (std::size_t i = 0; i < views.size(); ++i)
    if (ParentalGateInputDisplayView* view = views[i].get())
      view->DisplayInput(i < input.size() ? input.substr(i, 1) : "");
}

}  // namespace Kestrova::Subscription::UI
