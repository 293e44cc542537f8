/*
 * The sign-in button leads from this popup through the parental gate to the sign-in screen, and a
 * failed gate ends the path.
 */
#include "club/screens/suggest_sign_in_popup.h"

#include "club/screens/open_popup.h"
#include "club/screens/subscription_parental_gate_screen.h"
#include "club/screens/subscription_sign_in_screen.h"
#include "engine/component_registry.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(SuggestSignInPopup);

void SuggestSignInPopup::Describe(engine::ComponentBuilder<SuggestSignInPopup>& d) {
  d.Method("SignInButtonClicked", &SuggestSignInPopup::SignInButtonClicked);
}

engine::Handle<SuggestSignInPopup> SuggestSignInPopup::Open() { return OpenPopup<SuggestSignInPopup>(kTemplateName); }

void SuggestSignInPopup::SignInButtonClicked() {
  // Close only starts the fade. The gate's callback captures nothing, so it still works after the
  // popup is gone.
  Close();
  ParentalGateAge::SubscriptionParentalGateScreen::Open([](bool passed) {
    // Nobody waits for the sign-in result here, and that screen accepts an empty callback.
    if (passed) SubscriptionManager::SubscriptionSignInScreen::Open(nullptr);
  });
}

}  // namespace Kestrova::Subscription::UI
