/*
 * Shows a banner and takes it away without further calls. Open instantiates the template and calls
 * Show, which slides the holder down; the end of that slide calls Close, which waits, slides the
 * holder up and removes the object.
 */
#include "club/screens/warning_header_popup.h"

#include "club/screens/screen_tweens.h"
#include "club/ui/safe_area_helper.h"
#include "engine/component_registry.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(WarningHeaderPopup);

void WarningHeaderPopup::Describe(engine::ComponentBuilder<WarningHeaderPopup>& d) {
  d.Field("text", &WarningHeaderPopup::text).Field("closeAfter", &WarningHeaderPopup::closeAfter);
}

engine::Handle<WarningHeaderPopup> WarningHeaderPopup::Open(const std::string& message) {
  engine::Handle<engine::Object> object = InstantiateTemplate(kTemplateName);
  if (!object) return {};
  WarningHeaderPopup* banner = object->GetComponentInChildren<WarningHeaderPopup>(true);
  if (!banner) return {};
  banner->Show(message);
  return banner->HandleAs<WarningHeaderPopup>();
}

void WarningHeaderPopup::Show(const std::string& message) {
  if (engine::Text* label = text.get()) label->SetText(message);
  engine::RectTransform* rect = holder.get();
  if (!rect) return;
  MoveAnchored(*rect, engine::Vector2(0, -SafeAreaHelper::GetTopNotchHeight()))
      .OnComplete([self = HandleAs<WarningHeaderPopup>()] {
        if (WarningHeaderPopup* banner = self.get()) banner->Close();
      });
}

void WarningHeaderPopup::Close() {
  engine::RectTransform* rect = holder.get();
  // Stops a drop still in progress, which would otherwise compete with the upward move and call
  // Close again.
  if (rect) engine::TweenModule::Cancel(rect->object());
  IsClosing = true;
  if (!rect) return;
  // With a notch of 40 and a height of 100 the target is y = 140.
  const engine::Vector2 above(0, SafeAreaHelper::GetTopNotchHeight() + rect->rect().height);
  MoveAnchored(*rect, above).SetDelay(closeAfter).OnComplete([self = objectHandle()] {
    if (engine::Object* object = self.get()) engine::Remove(object);
  });
}

}  // namespace Kestrova::Subscription::UI
