#pragma once

#include "animation/scripted_animations/animation_hide.h"
#include "engine/component.h"
#include "engine/object.h"

namespace Vantor {

// A road object of the lane runner. The "hide" animation kind leaves it enabled.
class Template50RoadObject : public engine::Component, public Kestrova::ScriptedAnimations::KeptEnabledByHide {
  ENGINE_CLASS(Template50RoadObject, engine::Component)
};

}  // namespace Vantor
