/*
 * Registers the component and passes SetActive on to the object that carries it.
 */
#include "devtools/console/input.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(Input);

void Input::SetActive(bool _state) { object().SetActive(_state); }

}  // namespace Kestrova::Utils::Debug::Console
