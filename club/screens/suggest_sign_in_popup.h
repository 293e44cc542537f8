#pragma once

#include "club/screens/subscription_popup.h"

namespace Kestrova::Subscription::UI {

// Invites a signed-out user to sign in: past the parental gate, the sign-in screen opens.
class SuggestSignInPopup : public SubscriptionPopup {
  ENGINE_CLASS(SuggestSignInPopup, SubscriptionPopup)

 public:
  static constexpr const char* kTemplateName = "SuggestSignInPopup";

  static void Describe(engine::ComponentBuilder<SuggestSignInPopup>& d);

  static engine::Handle<SuggestSignInPopup> Open();
  void SignInButtonClicked();
};

}  // namespace Kestrova::Subscription::UI
