#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Kestrova::Subscription::UI {

// One cell of the typed year: a dot while empty, else its digit.
class ParentalGateInputDisplayView : public engine::Component {
  ENGINE_CLASS(ParentalGateInputDisplayView, engine::Component)

 public:
  engine::Handle<engine::Image> dot;
  engine::Handle<engine::Text> text;

  static void Describe(engine::ComponentBuilder<ParentalGateInputDisplayView>& d);

  void DisplayInput(const std::string& character);
};

}  // namespace Kestrova::Subscription::UI
