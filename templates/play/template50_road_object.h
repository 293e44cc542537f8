#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace Vantor {

// A road object of the lane runner. The "hide" animation kind leaves components of exactly this type
// enabled.
class Template50RoadObject : public engine::Component {
  ENGINE_CLASS(Template50RoadObject, engine::Component)
};

}  // namespace Vantor
