#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/type_builder.h"

#include "club/screens/parental_gate_input_display_view.h"

namespace Kestrova::Subscription::UI {

// The typed digits over the cells, one per cell in list order.
class ParentalGateInputDisplayController : public engine::Component {
  ENGINE_CLASS(ParentalGateInputDisplayController, engine::Component)

 public:
  std::vector<engine::Handle<ParentalGateInputDisplayView>> views;

  static void Describe(engine::ComponentBuilder<ParentalGateInputDisplayController>& d);

  void DisplayInput(const std::string& input);
};

}  // namespace Kestrova::Subscription::UI
