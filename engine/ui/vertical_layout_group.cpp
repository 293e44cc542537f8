/*
 * Forwards the four layout calls to the base class's axis helpers, with axis 0 for widths, 1 for
 * heights and true throughout; the horizontal calculation runs LayoutGroup's version first.
 */
#include "engine/ui/vertical_layout_group.h"

#include "engine/object.h"

#include "engine/component_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine
