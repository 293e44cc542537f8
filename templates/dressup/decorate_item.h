#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "framework/play_obj_roles.h"

namespace Vantor {

// A placeable dress-up or decorate item. A play object carrying it is drawn into the scene's smart
// object when no filter is given.
class DecorateItem : public engine::Component, public DrawnIntoSmartObject {
  ENGINE_CLASS(DecorateItem, engine::Component)
};

}  // namespace Vantor
