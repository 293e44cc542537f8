#include "templates/play/template52_scissors.h"

#include "engine/component_registry.h"
#include "templates/play/template52.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template52Scissors);

void Template52Scissors::OnFirstFrame() {
  Template52Tool::OnFirstFrame();
  // Touching a strand sounds, dragged or not.
  ToolMethods += [this](Template52Layer&) {
    if (Template52* scene = template52.get()) scene->PlaySound(sound_action);
  };
}

}  // namespace Vantor
