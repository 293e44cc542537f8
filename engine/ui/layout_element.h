#pragma once

#include "engine/component.h"
#include "engine/ui/ui_layout_element.h"

namespace engine {

// Sizes set by hand for the layout pass (below zero: not set), at priority 1 so they override what
// graphics and layout groups compute. `ignoreLayout` takes the object out of its parent's layout.
class LayoutElement : public Component, public UiLayoutElement {
  ENGINE_BUILTIN_CLASS(LayoutElement, Component)

 public:
  bool ignoreLayout = false;
  float minWidthValue = -1;
  float minHeightValue = -1;
  float preferredWidthValue = -1;
  float preferredHeightValue = -1;
  float flexibleWidthValue = -1;
  float flexibleHeightValue = -1;
  int priority = 1;

  static void Describe(ComponentBuilder<LayoutElement>& d);

  float minWidth() const override { return minWidthValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return priority; }
};

}  // namespace engine
