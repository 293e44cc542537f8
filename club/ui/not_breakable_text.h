#pragma once

#include "engine/component.h"

namespace Kestrova::Subscription::UI {

// In its first frame, joins the words of the text on its object with no-break spaces (U+00A0), so
// the text never wraps between words; what it shows stays the same.
class NotBreakableText : public engine::Component {
  ENGINE_CLASS(NotBreakableText, engine::Component)

 protected:
  void OnFirstFrame() override;
};

}  // namespace Kestrova::Subscription::UI
