/*
 * Adds an action to the tool's list that, while the tool is active, has each touched strand
 * restore its own first picture.
 */
#include "templates/play/template52_hair_resetter.h"

#include "engine/component_registry.h"
#include "templates/play/template52_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template52HairResetter);

void Template52HairResetter::OnFirstFrame() {
  Template52Tool::OnFirstFrame();
  ToolMethods += [this](Template52Layer& strand) {
    if (active) strand.ResetTexture();
  };
}

}  // namespace Vantor
