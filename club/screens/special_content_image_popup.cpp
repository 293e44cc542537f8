/*
 * Opens a popup showing one supplied picture, filling in the image before the popup is shown. An
 * empty handle comes back if the template or its popup component is missing.
 */
#include "club/screens/special_content_image_popup.h"

#include "engine/component_registry.h"
#include "engine/ui/raw_image.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(SpecialContentImagePopup);

void SpecialContentImagePopup::Describe(engine::ComponentBuilder<SpecialContentImagePopup>& d) {
  d.Field("image", &SpecialContentImagePopup::image);
}

engine::Handle<SpecialContentImagePopup> SpecialContentImagePopup::Open(std::shared_ptr<engine::Texture> picture) {
  engine::Handle<engine::Object> object = InstantiateTemplate(GetPopupName(kTemplateName));
  if (!object) return {};
  SpecialContentImagePopup* popup = object->GetComponentInChildren<SpecialContentImagePopup>(true);
  if (!popup) return {};
  // The popup keeps its own share of the texture; this copy must precede the move below, which
  // empties the parameter.
  popup->specialImage = picture;
  if (engine::RawImage* raw = popup->image.get()) {
    raw->texture = std::move(picture);
    raw->color = engine::Color(1, 1, 1, 1);
  }
  popup->Show();
  return popup->HandleAs<SpecialContentImagePopup>();
}

}  // namespace Kestrova::Subscription::UI
