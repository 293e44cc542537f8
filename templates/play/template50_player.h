#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "framework/play_obj_roles.h"

namespace Vantor {

// The player of the lane runner. A play object that carries it and has a parent leaves its position
// to it.
class Template50Player : public engine::Component, public PlayObjPositionOwner {
  ENGINE_CLASS(Template50Player, engine::Component)
};

}  // namespace Vantor
