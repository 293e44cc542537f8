/*
 * Sizes axis 1, the vertical one: a reference 100 high with vertical scale 1.5 gives 150, whatever
 * the element's own scale.
 */
#include "club/ui/match_height.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(MatchHeight);

void MatchHeight::Match(engine::RectTransform& local, const engine::RectTransform& reference) {
  local.SetSizeWithCurrentAnchors(1, reference.rect().height * reference.transform().localScale().y);
}

}  // namespace Kestrova::Subscription::UI
