/*
 * Answers size queries by polling a rectangle's enabled layout components and merging their values
 * into one number per axis. The three getters differ in the value they ask for and share one
 * merging rule. Results are computed afresh on each call, so the components' layout inputs must be
 * up to date first.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout_element.h"

namespace engine {

namespace {

template <class Get>
float Read(const RectTransform& rect, Get get, float fallback) {
  int bestPriority = -1000000;
  float best = fallback;
  bool found = false;
  for (const auto& c : rect.object().components()) {
    auto* e = dynamic_cast<UiLayoutElement*>(c.get());
    if (!e || !c->isActiveAndEnabled()) continue;
    const float v = get(*e);
    // Unset values drop out before priorities are compared, so a high-priority component that
    // leaves a size unset does not hide the others. Values 50 and 80 at priority 0 with -1 at
    // priority 1 give 80; changing the -1 to 30 gives 30.
    if (v < 0) continue;
    const int p = e->layoutPriority();
    if (!found || p > bestPriority) {
      best = v;
      bestPriority = p;
      found = true;
    } else if (p == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Read(rect, [](UiLayoutElement& e) { return e.minWidth(); }, 0)
                   : Read(rect, [](UiLayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  const float preferred = axis == 0 ? Read(rect, [](UiLayoutElement& e) { return e.preferredWidth(); }, 0)
                                    : Read(rect, [](UiLayoutElement& e) { return e.preferredHeight(); }, 0);
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Read(rect, [](UiLayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : Read(rect, [](UiLayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  LayoutElement* e = rect.GetComponent<LayoutElement>();
  return e && e->isActiveAndEnabled() && e->ignoreLayout;
}

}  // namespace engine
