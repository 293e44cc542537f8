#pragma once

#include "engine/component.h"
#include "engine/ui/ui_layout_controller.h"

namespace engine {

enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };

// Keeps its own rectangle at `aspectRatio` (width / height): one side follows the other, or the
// rectangle is the largest that fits in its parent (FitInParent) or the smallest that covers it
// (EnvelopeParent), centred on the parent.
class AspectRatioFitter : public Component, public UiLayoutController {
  ENGINE_BUILTIN_CLASS(AspectRatioFitter, Component)

 public:
  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1.0f;

  static void Describe(ComponentBuilder<AspectRatioFitter>& d);

  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override { Fit(); }
  bool controlsSelf() const override { return true; }
  // Applies the rule now.
  void Fit();
};

}  // namespace engine
