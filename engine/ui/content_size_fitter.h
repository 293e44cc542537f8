#pragma once

#include "engine/component.h"
#include "engine/ui/ui_layout_controller.h"

namespace engine {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Sizes its own rectangle (keeping its anchors) to the minimum or preferred size its components
// report, per axis.
class ContentSizeFitter : public Component, public UiLayoutController {
  ENGINE_BUILTIN_CLASS(ContentSizeFitter, Component)

 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  static void Describe(ComponentBuilder<ContentSizeFitter>& d);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  bool controlsSelf() const override { return true; }

 private:
  void Fit(int axis);
};

}  // namespace engine
