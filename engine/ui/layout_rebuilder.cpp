/*
 * Lays out a subtree in four sweeps over one list that holds parents before their children. The
 * input sweeps walk it backwards, so children have their sizes ready when a parent adds them up;
 * the setting sweeps walk it forwards, so a parent has its size before it places children. Heights
 * are calculated after widths are set and can therefore depend on them. Marking only finds the
 * root to rebuild and hands it to the UI module.
 */
#include "engine/ui/layout_rebuilder.h"

#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout_controller.h"
#include "engine/ui/ui_layout_element.h"
#include "engine/ui/ui_module.h"

namespace engine {

namespace {

void Collect(RectTransform& rect, std::vector<RectTransform*>& out) {
  // An inactive object cuts off its whole subtree, and so does a child without a rectangle.
  if (!rect.object().activeInHierarchy()) return;
  out.push_back(&rect);
  for (const auto& child : rect.object().children())
    if (RectTransform* c = child->GetComponent<RectTransform>()) Collect(*c, out);
}

template <class T>
std::vector<T*> Active(const RectTransform& rect) {
  std::vector<T*> out;
  for (const auto& c : rect.object().components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled()) out.push_back(t);
  return out;
}

void SetAll(const std::vector<RectTransform*>& rects, bool horizontal) {
  for (RectTransform* r : rects) {
    auto controllers = Active<UiLayoutController>(*r);
    // Controllers that size their own rectangle go first, so those that place children work from
    // the final size.
    for (int pass = 0; pass < 2; ++pass)
      for (UiLayoutController* c : controllers) {
        if (c->controlsSelf() != (pass == 0)) continue;
        horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
      }
  }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  std::vector<RectTransform*> rects;
  Collect(rect, rects);
  for (auto it = rects.rbegin(); it != rects.rend(); ++it)
    for (UiLayoutElement* e : Active<UiLayoutElement>(**it)) e->CalculateLayoutInputHorizontal();
  SetAll(rects, true);
  for (auto it = rects.rbegin(); it != rects.rend(); ++it)
    for (UiLayoutElement* e : Active<UiLayoutElement>(**it)) e->CalculateLayoutInputVertical();
  SetAll(rects, false);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  if (!Engine::HasCurrent()) return;
  RectTransform* root = &rect;
  // Climbs through an unbroken chain of enabled groups. A parent without one ends the climb, even
  // if another group sits higher up.
  for (RectTransform* p = rect.parentRect(); p; p = p->parentRect()) {
    LayoutGroup* group = p->GetComponent<LayoutGroup>();
    if (!group || !group->isActiveAndEnabled()) break;
    root = p;
  }
  Engine::Current().GetModule<UiModule>().MarkForRebuild(*root);
}

}  // namespace engine
