/*
 * Combines the groups that apply to an object by walking from it up to the top of the hierarchy.
 * Inactive or disabled groups are passed over, and no group at all leaves the neutral defaults.
 * Two nested alphas of 0.5 give 0.25.
 */
#include "engine/ui/canvas_group.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(ComponentBuilder<CanvasGroup>& d) {
  d.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Object& object) {
  Effect e;
  for (const Object* o = &object; o; o = o->parent()) {
    CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (!g || !g->isActiveAndEnabled()) continue;
    e.alpha *= g->alpha;
    e.interactable = e.interactable && g->interactable;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
    // Tested after the group's own settings are merged, so this group still counts and only those
    // above it are cut off.
    if (g->ignoreParentGroups) break;
  }
  return e;
}

}  // namespace engine
