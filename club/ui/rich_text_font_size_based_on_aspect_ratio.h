#pragma once

#include "club/ui/aspect_driven_layout.h"

namespace engine {
class Text;
}

namespace Kestrova::Subscription::UI {

// Sets its text's font size between two sizes by the screen's aspect.
class RichTextFontSizeBasedOnAspectRatio : public AspectDrivenLayout {
  ENGINE_CLASS(RichTextFontSizeBasedOnAspectRatio, AspectDrivenLayout)

 public:
  engine::Handle<engine::Text> targetText;
  float sizeAtNarrowestResolution = 100;
  float sizeAtWidestResolution = 100;

  static void Describe(engine::ComponentBuilder<RichTextFontSizeBasedOnAspectRatio>& d);

 protected:
  // In the editor it follows every frame.
  bool onAspectChange() const override;
  bool HasTarget() const override { return static_cast<bool>(targetText); }
  void Apply(float t) override;
};

}  // namespace Kestrova::Subscription::UI
