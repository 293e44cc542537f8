#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace Vantor {

// A cell of the dress-up item lists. It takes presses only while `inputAllowed`.
class ScrollViewItem : public engine::Component {
  ENGINE_CLASS(ScrollViewItem, engine::Component)

 public:
  bool inputAllowed = true;
};

}  // namespace Vantor
