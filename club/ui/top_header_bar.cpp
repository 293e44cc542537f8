/*
 * Keeps a header's sign-out button and two labels in step with the account state, and passes its
 * button clicks on to the club's screens. Enabling adds two account listeners and then refreshes
 * once; each listener leads to the same Refresh, and disabling removes both. No account state is
 * stored in the bar: it comes from the events or is read when needed.
 */
#include "club/ui/top_header_bar.h"

#include <optional>
#include <string>

#include "club/account/authentication_data.h"
#include "club/config/subscription_localization_manager.h"
#include "club/screens/subscription_manager.h"
#include "club/screens/user_settings_popup.h"
#include "engine/component_registry.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(TopHeaderBar);

using Account::AuthenticationData;
using Scenes = SubscriptionManager::SubscriptionManager;

void TopHeaderBar::Describe(engine::ComponentBuilder<TopHeaderBar>& d) {
  d.Field("signOutButtonObject", &TopHeaderBar::signOutButtonObject)
      .Field("profileText", &TopHeaderBar::profileText)
      .Field("signOutText", &TopHeaderBar::signOutText)
      .Method("CloseButtonClicked", &TopHeaderBar::CloseButtonClicked)
      .Method("SignOutButtonClicked", &TopHeaderBar::SignOutButtonClicked)
      .Method("SettingsButtonClicked", &TopHeaderBar::SettingsButtonClicked);
}

void TopHeaderBar::OnEnabled() {
  // The listeners capture a handle, so a call that comes after the bar is gone finds nothing and
  // does nothing.
  const auto self = HandleAs<TopHeaderBar>();
  // Each event carries only its own value, so the other half is read from AuthenticationData at
  // that moment.
  signedInListener_ = AuthenticationData::OnSignedInStateChanged.Add([self](bool signedIn) {
    if (TopHeaderBar* bar = self.get()) bar->Refresh(signedIn, AuthenticationData::anonymous_user());
  });
  anonymousListener_ = AuthenticationData::OnAnonymousUserValueChanged.Add([self](bool anonymous) {
    if (TopHeaderBar* bar = self.get()) bar->Refresh(AuthenticationData::signed_in(), anonymous);
  });
  // The listeners report only later changes; this call shows the state that already holds on
  // enabling.
  Refresh(AuthenticationData::signed_in(), AuthenticationData::anonymous_user());
}

void TopHeaderBar::OnDisabled() {
  AuthenticationData::OnSignedInStateChanged.Remove(signedInListener_);
  AuthenticationData::OnAnonymousUserValueChanged.Remove(anonymousListener_);
  // Cleared so that the fields do not keep ids that have been removed.
  signedInListener_ = anonymousListener_ = 0;
}

void TopHeaderBar::Refresh(bool signedIn, bool anonymous) {
  // Both flags matter: signed in but anonymous hides the button, just as signed out does.
  if (engine::Object* button = signOutButtonObject.get()) button->SetActive(signedIn && !anonymous);
  const auto& texts = Config::SubscriptionLocalizationManager::Instance();
  // A key without a text gives an empty string, so the label is then the sprite tag alone. Texts
  // are looked up on each refresh, so changed ones appear at the next account event or enable.
  const auto label = [&](const char* key) { return texts.GetUIValue(key).value_or("") + button_postfix_template; };
  if (engine::Text* text = profileText.get()) text->SetText(label("btn_settings_v2"));
  if (engine::Text* text = signOutText.get()) text->SetText(label("btn_signout_v2"));
}

void TopHeaderBar::CloseButtonClicked() { Scenes::CloseSubscriptionScene(); }

void TopHeaderBar::SignOutButtonClicked() { Scenes::SignOut(true); }

void TopHeaderBar::SettingsButtonClicked() { UserSettingsPopup::Open(); }

}  // namespace Kestrova::Subscription::UI
