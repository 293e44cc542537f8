/*
 * Resizes a container each frame in one of two ways: by aspect it scales its starting size with
 * the widths of two targets, otherwise its height follows a list of elements. Both write the size
 * only when it changes.
 */
#include "club/ui/container_resize.h"

#include "engine/component_registry.h"
#include "engine/math/mathf.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(ContainerResize);

void ContainerResize::Describe(engine::ComponentBuilder<ContainerResize>& d) {
  d.Field("rTransform", &ContainerResize::rTransform)
      .Field("rtList", &ContainerResize::rtList)
      .Field("padding", &ContainerResize::padding)
      .Field("aspectRatio", &ContainerResize::aspectRatio)
      .Field("aspectPadding", &ContainerResize::aspectPadding)
      .Field("aspectLimit", &ContainerResize::aspectLimit)
      .Field("aspectTarget", &ContainerResize::aspectTarget)
      .Field("aspectTarget2", &ContainerResize::aspectTarget2);
}

void ContainerResize::OnFirstFrame() {
  const engine::RectTransform* own = rTransform.get();
  if (!aspectRatio || !own) return;
  // Height over width, read before any resizing by aspect: 200 by 100 gives aspect 0.5 and
  // startSize 200.
  aspect = own->sizeDelta().y / own->sizeDelta().x;
  startSize = own->sizeDelta().x;
}

void ContainerResize::OnFrame() {
  engine::RectTransform* own = rTransform.get();
  if (!own) return;
  if (aspectRatio)
    ResizeByAspect(*own);
  else
    ResizeByList(*own);
}

void ContainerResize::ResizeByAspect(engine::RectTransform& own) {
  const engine::RectTransform* first = aspectTarget.get();
  const engine::RectTransform* second = aspectTarget2.get();
  // A zero starting width would make the division below meaningless.
  if (!first || !second || startSize == 0) return;
  // With startSize 200, widths 150 and 130 and padding 20 give 260 / 200 = 1.3; an upper limit of
  // 1.2 then makes the size 240 by 120.
  const float f = engine::Mathf::Clamp((second->sizeDelta().x + first->sizeDelta().x - aspectPadding) / startSize,
                                       aspectLimit.x, aspectLimit.y);
  const engine::Vector2 size(startSize * f, startSize * f * aspect);
  if (!(own.sizeDelta() == size)) own.SetSizeDelta(size);
}

void ContainerResize::ResizeByList(engine::RectTransform& own) {
  // Padding is added once, not per element: padding 10 with heights 40 and 60 gives 110. Elements
  // inactive in the hierarchy take no space.
  float height = padding;
  for (const auto& entry : rtList)
    if (const engine::RectTransform* rt = entry.get(); rt && rt->object().activeInHierarchy())
      height += rt->sizeDelta().y;
  if (own.sizeDelta().y != height) own.SetSizeDelta(engine::Vector2(own.sizeDelta().x, height));
}

}  // namespace Kestrova::Subscription::UI
