/*
 * Finds the graphics under a point by walking the root canvases in drawing order and reversing the
 * result. Collect descends the tree with the group state as an argument and tests an object before
 * its children, so hits build up bottom first. RootCanvases supplies the canvas order.
 */
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

void Collect(Object& o, const Matrix4x4& worldToScreen, const Vector2& screen, bool blocks,
             std::vector<Graphic*>& hits) {
  if (!o.activeInHierarchy()) return;
  if (CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
    // A group can only narrow what it inherits unless it ignores its parents: inherited false with
    // blocksRaycasts true stays false, but becomes true with ignoreParentGroups.
    blocks = (g->ignoreParentGroups ? true : blocks) && g->blocksRaycasts;
  }
  // A rect mask hides its descendants from the pointer outside its rectangle.
  bool insideMask = true;
  if (RectMask2D* mask = o.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
    Vector3 local;
    insideMask =
        RectTransformUtility::ScreenToLocal(worldToScreen * o.transform().localToWorldMatrix(), screen, local) &&
        mask->ContainsLocalPoint(local.x, local.y);
  }
  Vector3 local;
  if (blocks &&
      RectTransformUtility::ScreenToLocal(worldToScreen * o.transform().localToWorldMatrix(), screen, local)) {
    for (Graphic* graphic : o.GetComponents<Graphic>())
      if (graphic->isActiveAndEnabled() && graphic->raycastTarget && graphic->HitsLocalPoint(Vector2(local.x, local.y)))
        hits.push_back(graphic);
  }
  // Checked after the object's own graphics, so the mask limits descendants only. A failed
  // ScreenToLocal on the mask cuts them off too.
  if (!insideMask) return;
  for (const auto& child : o.children()) Collect(*child, worldToScreen, screen, blocks, hits);
}

}  // namespace

std::vector<Canvas*> UiRaycaster::RootCanvases(Engine& engine) {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.GetModule<CanvasList>().items())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    const bool overlayA = a->renderCamera() == nullptr, overlayB = b->renderCamera() == nullptr;
    // Camera canvases sort before overlays: for a camera canvas a and an overlay b this returns
    // true. Sorting order counts only within one kind, and the stable sort keeps equals in list
    // order.
    if (overlayA != overlayB) return overlayB;
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

std::vector<Graphic*> UiRaycaster::RaycastAll(Engine& engine, const Vector2& screen) {
  std::vector<Graphic*> all;
  for (Canvas* canvas : RootCanvases(engine)) {
    std::vector<Graphic*> hits;
    const bool blocks = CanvasGroup::EffectOn(canvas->object()).blocksRaycasts;
    Collect(canvas->object(), canvas->worldToScreen(), screen, true, hits);
    if (!blocks) hits.clear();
    all.insert(all.end(), hits.begin(), hits.end());
  }
  // Collected in drawing order, so the reversal puts the topmost graphic first, which Raycast
  // relies on when it takes the front.
  std::reverse(all.begin(), all.end());
  return all;
}

Graphic* UiRaycaster::Raycast(Engine& engine, const Vector2& screen) {
  auto hits = RaycastAll(engine, screen);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
