/*
 * Supplies the timing for matching helpers, while the subclass's Match does the sizing. A match
 * runs on enable, in the first frame, on orientation events and on a direct Execute.
 */
#include "club/ui/reference_rect_match.h"

#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Subscription::UI {

void ReferenceRectMatch::Describe(engine::ComponentBuilder<ReferenceRectMatch>& d) {
  d.Field("referenceRect", &ReferenceRectMatch::referenceRect).Method("Execute", &ReferenceRectMatch::Execute);
}

void ReferenceRectMatch::Execute() {
  // Looked up on first need and then kept, so Execute doesn't depend on an earlier setup call.
  if (!localRT)
    if (auto* own = GetComponent<engine::RectTransform>()) localRT = own->HandleAs<engine::RectTransform>();
  engine::RectTransform* local = localRT.get();
  const engine::RectTransform* reference = referenceRect.get();
  // Match takes references, so it is called only when both rectangles exist.
  if (local && reference) Match(*local, *reference);
}

void ReferenceRectMatch::OnFirstFrame() { Execute(); }

void ReferenceRectMatch::OnEnabled() {
  orientation_.Listen([this](engine::ScreenOrientation) {
    Execute();
    updateNextFrame = true;
  });
  Execute();
}

void ReferenceRectMatch::OnDisabled() { orientation_.Stop(); }

void ReferenceRectMatch::OnFrame() {
  if (updateNextFrame) Execute();
}

}  // namespace Kestrova::Subscription::UI
