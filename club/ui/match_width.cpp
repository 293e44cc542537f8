/*
 * Sizes axis 0, the horizontal one, by dividing the reference width by three scales, none of which
 * may be zero.
 */
#include "club/ui/match_width.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(MatchWidth);

void MatchWidth::Match(engine::RectTransform& local, const engine::RectTransform& reference) {
  const engine::Transform* parent = local.transform().parent();
  // With 300 wide, own scale 2, parent scale 0.5 and reference scale 1: 300 / 2 / 0.5 / 1 = 300.
  const float parentScale = parent ? parent->localScale().x : 1.0f;
  local.SetSizeWithCurrentAnchors(0, reference.rect().width / local.transform().localScale().x / parentScale /
                                         reference.transform().localScale().x);
}

}  // namespace Kestrova::Subscription::UI
