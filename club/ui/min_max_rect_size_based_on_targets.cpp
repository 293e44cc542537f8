/*
 * Recomputes a total size from the target list in each frame and writes it to a layout element or
 * to a rectangle, depending on the mode. Targets can be added and removed between frames, and the
 * next frame picks the change up. Values are compared before they are written, so a settled layout
 * is left alone.
 */
#include "club/ui/min_max_rect_size_based_on_targets.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/math/mathf.h"
#include "engine/object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(MinMaxRectSizeBasedOnTargets);

void MinMaxRectSizeBasedOnTargets::Describe(engine::ComponentBuilder<MinMaxRectSizeBasedOnTargets>& d) {
  d.Field("isLayoutElement", &MinMaxRectSizeBasedOnTargets::isLayoutElement)
      .Field("height", &MinMaxRectSizeBasedOnTargets::height)
      .Field("width", &MinMaxRectSizeBasedOnTargets::width)
      .Field("checkIfActiveRT", &MinMaxRectSizeBasedOnTargets::checkIfActiveRT)
      .Field("local", &MinMaxRectSizeBasedOnTargets::local)
      .Field("layoutElement", &MinMaxRectSizeBasedOnTargets::layoutElement)
      .Field("targets", &MinMaxRectSizeBasedOnTargets::targets)
      .Field("minHeight", &MinMaxRectSizeBasedOnTargets::minHeight)
      .Field("maxHeight", &MinMaxRectSizeBasedOnTargets::maxHeight)
      .Field("minWidth", &MinMaxRectSizeBasedOnTargets::minWidth)
      .Field("maxWidth", &MinMaxRectSizeBasedOnTargets::maxWidth)
      .Field("padding", &MinMaxRectSizeBasedOnTargets::padding);
}

void MinMaxRectSizeBasedOnTargets::AddTargetRectTransform(engine::RectTransform* newTarget) {
  if (!newTarget) return;
  // A target listed twice would count twice in the sum.
  if (std::find(targets.begin(), targets.end(), newTarget) != targets.end()) return;
  targets.push_back(newTarget->HandleAs<engine::RectTransform>());
}

void MinMaxRectSizeBasedOnTargets::RemoveTargetRectTransform(engine::RectTransform* oldTarget) {
  std::erase_if(targets, [oldTarget](const engine::Handle<engine::RectTransform>& t) { return t == oldTarget; });
}

void MinMaxRectSizeBasedOnTargets::OnFrame() {
  // Only the handle that the current mode writes to has to be set.
  if (isLayoutElement ? !layoutElement : !local) return;

  // Both axes use the targets' vertical scale.
  engine::Vector2 total(0, 0);
  for (const auto& entry : targets) {
    const engine::RectTransform* target = entry.get();
    // Looks at the target's own switch only, so a target under a hidden parent still counts.
    if (!target || (checkIfActiveRT && !target->object().activeSelf())) continue;
    const engine::Rect r = target->rect();
    total = total + engine::Vector2(r.width, r.height) * target->transform().localScale().y;
  }
  // Padding goes in before the clamp, so the limits bound the padded size. Target heights of 150
  // and 300 with 20 of padding give 470, within the default 200 to 750; with no targets, 20 is
  // raised to 200.
  total.x += static_cast<float>(padding.horizontal());
  total.y += static_cast<float>(padding.vertical());
  total.x = engine::Mathf::Clamp(total.x, minWidth, maxWidth);
  total.y = engine::Mathf::Clamp(total.y, minHeight, maxHeight);
  cachedFinalSize = total;

  if (isLayoutElement) {
    engine::LayoutElement* element = layoutElement.get();
    if (width && element->preferredWidthValue != total.x) element->preferredWidthValue = total.x;
    if (height && element->preferredHeightValue != total.y) element->preferredHeightValue = total.y;
    return;
  }
  engine::RectTransform* rect = local.get();
  const engine::Vector2 current = rect->sizeDelta();
  cachedLocalRectSize = current;
  // Differences shorter than about 0.00001 are treated as rounding noise.
  if ((current - total).SqrMagnitude() < 1e-10f) return;
  engine::Vector2 size = current;
  if (width) size.x = total.x;
  if (height) size.y = total.y;
  // The test above covers both axes, so the difference may lie wholly on a switched-off axis;
  // without this check that would request a rebuild in every frame.
  if (size.x == current.x && size.y == current.y) return;
  rect->SetSizeDelta(size);
  engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace Kestrova::Subscription::UI
