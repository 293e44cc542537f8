#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_offset.h"

namespace engine {
class LayoutElement;
class RectTransform;
}  // namespace engine

namespace Kestrova::Subscription::UI {

// Every frame, sizes an element (its rectangle, or a layout element's preferred size) to the sum of
// its targets' sizes plus padding, clamped between a minimum and a maximum, on the chosen axes.
class MinMaxRectSizeBasedOnTargets : public engine::Component {
  ENGINE_CLASS(MinMaxRectSizeBasedOnTargets, engine::Component)

 public:
  bool isLayoutElement = false;
  bool height = true;
  bool width = false;
  bool checkIfActiveRT = false;
  engine::Handle<engine::RectTransform> local;
  engine::Handle<engine::LayoutElement> layoutElement;
  std::vector<engine::Handle<engine::RectTransform>> targets;
  float minHeight = 200;
  float maxHeight = 750;
  float minWidth = 200;
  float maxWidth = 200;
  engine::RectOffset padding;
  engine::Vector2 cachedLocalRectSize;
  engine::Vector2 cachedFinalSize;

  static void Describe(engine::ComponentBuilder<MinMaxRectSizeBasedOnTargets>& d);

  void AddTargetRectTransform(engine::RectTransform* newTarget);
  void RemoveTargetRectTransform(engine::RectTransform* oldTarget);

 protected:
  void OnFrame() override;
};

}  // namespace Kestrova::Subscription::UI
