/*
 * Binds the names used in component data to the hand-set sizes. The getters return these fields
 * unchanged, so a negative value reaches LayoutUtility, which skips it and lets another
 * component's size count instead.
 */
#include "engine/ui/layout_element.h"

#include "engine/object.h"

#include "engine/component_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Describe(ComponentBuilder<LayoutElement>& d) {
  d.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidthValue)
      .Field("minHeight", &LayoutElement::minHeightValue)
      .Field("preferredWidth", &LayoutElement::preferredWidthValue)
      .Field("preferredHeight", &LayoutElement::preferredHeightValue)
      .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
      .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
      .Field("layoutPriority", &LayoutElement::priority);
}

}  // namespace engine
