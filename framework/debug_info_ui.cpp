/*
 * Removes the whole object at the first frame, not just this component.
 */
#include "framework/debug_info_ui.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(DebugInfoUI);

void DebugInfoUI::OnFirstFrame() { engine::Remove(&object()); }

}  // namespace Vantor
