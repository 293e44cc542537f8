/*
 * Interpolates a width and a height from the aspect factor `t` and writes each to the target only
 * if that axis is enabled and its value differs.
 */
#include "club/ui/size_delta_based_on_aspect_ratio.h"

#include "club/ui/is_editor_condition.h"
#include "engine/component_registry.h"
#include "engine/math/mathf.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(SizeDeltaBasedOnAspectRatio);

using engine::Mathf;

void SizeDeltaBasedOnAspectRatio::Describe(engine::ComponentBuilder<SizeDeltaBasedOnAspectRatio>& d) {
  d.Field("targetTransform", &SizeDeltaBasedOnAspectRatio::targetTransform)
      .Field("sizeDeltaAtNarrowestResolution", &SizeDeltaBasedOnAspectRatio::sizeDeltaAtNarrowestResolution)
      .Field("sizeDeltaAtWidestResolution", &SizeDeltaBasedOnAspectRatio::sizeDeltaAtWidestResolution)
      .Field("affectWidth", &SizeDeltaBasedOnAspectRatio::affectWidth)
      .Field("affectHeight", &SizeDeltaBasedOnAspectRatio::affectHeight);
}

// False in the editor, true everywhere else.
bool SizeDeltaBasedOnAspectRatio::onAspectChange() const { return !IsEditorCondition::GetValue(); }

void SizeDeltaBasedOnAspectRatio::Apply(float t) {
  // Used below without a null check, so Apply needs a live target; HasTarget is the test for one.
  engine::RectTransform* target = targetTransform.get();
  // `t` = 0 gives the widest screen's size and 1 the narrowest's: widths of 300 and 500 give 400
  // at 0.5.
  const float width = Mathf::Lerp(sizeDeltaAtWidestResolution.x, sizeDeltaAtNarrowestResolution.x, t);
  const float height = Mathf::Lerp(sizeDeltaAtWidestResolution.y, sizeDeltaAtNarrowestResolution.y, t);
  // Axis 1 is height and axis 0 width. An axis that is switched off keeps the size it has.
  if (affectHeight && target->sizeDelta().y != height) target->SetSizeWithCurrentAnchors(1, height);
  if (affectWidth && target->sizeDelta().x != width) target->SetSizeWithCurrentAnchors(0, width);
}

}  // namespace Kestrova::Subscription::UI
