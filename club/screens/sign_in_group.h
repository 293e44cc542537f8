#pragma once

#include "engine/component.h"

namespace Kestrova::Subscription::UI {

// The club screen's invitation to sign in: shown while the user is not signed in or is anonymous;
// its button leads through the parental gate to the sign-in screen.
class SignInGroup : public engine::Component {
  ENGINE_CLASS(SignInGroup, engine::Component)

 public:
  static void Describe(engine::ComponentBuilder<SignInGroup>& d) {
    d.Method("SignInButtonClicked", &SignInGroup::SignInButtonClicked);
  }

  void SignInButtonClicked();

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnRemoved() override;

 private:
  void UpdateVisibility();

  int signedInListener_ = 0;
  int anonymousListener_ = 0;
};

}  // namespace Kestrova::Subscription::UI
