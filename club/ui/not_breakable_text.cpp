/*
 * Rewrites each plain space as the two-byte UTF-8 no-break space, once, so text set later keeps
 * its ordinary spaces.
 */
#include "club/ui/not_breakable_text.h"

#include <string>

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(NotBreakableText);

void NotBreakableText::OnFirstFrame() {
  engine::Text* label = GetComponent<engine::Text>();
  if (!label) return;
  std::string joined;
  // Enough for the worst case, a text made only of spaces.
  joined.reserve(label->text.size() * 2);
  for (const char c : label->text) {
    if (c == ' ')
      joined += "\xC2\xA0";
    else
      joined += c;
  }
  label->SetText(joined);
}

}  // namespace Kestrova::Subscription::UI
