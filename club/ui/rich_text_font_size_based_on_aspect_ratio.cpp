/*
 * Interpolates a text's font size from the aspect factor `t` and writes it only when the
 * whole-pixel result differs from the current size.
 */
#include "club/ui/rich_text_font_size_based_on_aspect_ratio.h"

#include "club/ui/is_editor_condition.h"
#include "engine/component_registry.h"
#include "engine/math/mathf.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(RichTextFontSizeBasedOnAspectRatio);

using engine::Mathf;

void RichTextFontSizeBasedOnAspectRatio::Describe(engine::ComponentBuilder<RichTextFontSizeBasedOnAspectRatio>& d) {
  d.Field("targetText", &RichTextFontSizeBasedOnAspectRatio::targetText)
      .Field("sizeAtNarrowestResolution", &RichTextFontSizeBasedOnAspectRatio::sizeAtNarrowestResolution)
      .Field("sizeAtWidestResolution", &RichTextFontSizeBasedOnAspectRatio::sizeAtWidestResolution);
}

// False in the editor, true everywhere else.
bool RichTextFontSizeBasedOnAspectRatio::onAspectChange() const { return !IsEditorCondition::GetValue(); }

// The engine's text sizes are whole pixels: the interpolated size is rounded.
void RichTextFontSizeBasedOnAspectRatio::Apply(float t) {
  // Dereferenced below without a check, so Apply needs a live target; HasTarget is the test for
  // one.
  engine::Text* text = targetText.get();
  // `t` = 0 gives the widest screen's size and 1 the narrowest's: with 40 and 60, 0.25 gives 45.
  const int size = Mathf::RoundToInt(Mathf::Lerp(sizeAtWidestResolution, sizeAtNarrowestResolution, t));
  if (text->fontSize != size) text->fontSize = size;
}

}  // namespace Kestrova::Subscription::UI
