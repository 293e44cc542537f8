/*
 * Ties the sign-in invitation's visibility to the account state and sends its click through the
 * parental gate. Visibility is worked out afresh on enabling and whenever either account event
 * fires.
 */
#include "club/screens/sign_in_group.h"

#include "club/account/authentication_data.h"
#include "club/config/subscription_firebase_analytics.h"
#include "club/screens/subscription_manager.h"
#include "club/screens/subscription_parental_gate_screen.h"
#include "club/screens/subscription_sign_in_screen.h"
#include "engine/component_registry.h"
#include "engine/object.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(SignInGroup);

using Account::AuthenticationData;
using Scenes = SubscriptionManager::SubscriptionManager;

void SignInGroup::OnCreate() {
  auto self = HandleAs<SignInGroup>();
  auto update = [self](bool) {
    if (SignInGroup* group = self.get()) group->UpdateVisibility();
  };
  // Listening starts at creation and not on enabling, because the group deactivates its own object
  // and must still hear the change that brings it back.
  signedInListener_ = AuthenticationData::OnSignedInStateChanged.Add(update);
  anonymousListener_ = AuthenticationData::OnAnonymousUserValueChanged.Add(update);
}

void SignInGroup::OnRemoved() {
  AuthenticationData::OnSignedInStateChanged.Remove(signedInListener_);
  AuthenticationData::OnAnonymousUserValueChanged.Remove(anonymousListener_);
}

void SignInGroup::OnEnabled() { UpdateVisibility(); }

void SignInGroup::UpdateVisibility() {
  // An anonymous user who counts as signed in still sees the group; only a signed-in,
  // non-anonymous one doesn't.
  object().SetActive(!AuthenticationData::signed_in() || AuthenticationData::anonymous_user());
}

void SignInGroup::SignInButtonClicked() {
  // A click while the gate is open is dropped before it is logged.
  if (Scenes::ParentalGateSceneOpened()) return;
  Config::SubscriptionFirebaseAnalytics::ClickedSignInFromFirstScene();
  ParentalGateAge::SubscriptionParentalGateScreen::Open([](bool passed) {
    if (passed) SubscriptionManager::SubscriptionSignInScreen::Open(nullptr);
  });
}

}  // namespace Kestrova::Subscription::UI
