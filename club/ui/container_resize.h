#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::Subscription::UI {

// Sizes a container every frame. List mode: its height is the sum of the heights of the listed
// elements that are active, plus `padding`. Aspect mode (`aspectRatio`): it keeps the shape it had at
// its first frame and scales with the widths of two elements, the factor clamped to `aspectLimit`.
class ContainerResize : public engine::Component {
  ENGINE_CLASS(ContainerResize, engine::Component)

 public:
  engine::Handle<engine::RectTransform> rTransform;
  std::vector<engine::Handle<engine::RectTransform>> rtList;
  float padding = 0;
  bool aspectRatio = false;
  float aspectPadding = 0;
  engine::Vector2 aspectLimit;
  engine::Handle<engine::RectTransform> aspectTarget;
  engine::Handle<engine::RectTransform> aspectTarget2;
  float aspect = 0;
  float startSize = 0;

  static void Describe(engine::ComponentBuilder<ContainerResize>& d);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ResizeByAspect(engine::RectTransform& own);
  void ResizeByList(engine::RectTransform& own);
};

}  // namespace Kestrova::Subscription::UI
