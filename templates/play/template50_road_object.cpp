#include "templates/play/template50_road_object.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template50RoadObject);

}  // namespace Vantor
