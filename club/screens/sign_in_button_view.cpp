/*
 * Holds a clickable flag and copies it to the button's interactable state.
 */
#include "club/screens/sign_in_button_view.h"

#include "engine/component_registry.h"
#include "engine/ui/button.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(SignInButtonView);

void SignInButtonView::Describe(engine::ComponentBuilder<SignInButtonView>& d) {
  d.Field("button", &SignInButtonView::button);
}

void SignInButtonView::SetClickableState(bool clickable) {
  // The flag is stored first because UpdateUI reads it; being virtual, that call also reaches a
  // subclass's override.
  clickable_ = clickable;
  UpdateUI();
}

void SignInButtonView::UpdateUI() {
  if (engine::Button* b = button.get()) b->interactable = clickable_;
}

}  // namespace Kestrova::Subscription::UI
