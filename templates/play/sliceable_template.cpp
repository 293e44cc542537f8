/*
 * Turns a cut into an OnSliced event. Handlers receive a pointer to the caller's own list, so they
 * should copy any handles they keep.
 */
#include "templates/play/sliceable_template.h"

#include "engine/component_registry.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(SliceableTemplate);

void SliceableTemplate::InvokeOnSliced() {
  if (!OnSliced.empty()) OnSliced.Raise(nullptr);
}

void SliceableTemplate::InvokeOnSliced(const Pieces& results) {
  if (!OnSliced.empty()) OnSliced.Raise(&results);
}

}  // namespace Vantor
