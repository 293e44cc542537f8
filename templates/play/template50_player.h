#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace Vantor {

// The player of the lane runner. A play object that carries it and has a parent leaves its position
// to it.
class Template50Player : public engine::Component {
  ENGINE_CLASS(Template50Player, engine::Component)
};

}  // namespace Vantor
