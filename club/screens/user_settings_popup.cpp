/*
 * Drives the settings popup from the account's sign-in state. Open builds it from its template;
 * enabling it subscribes to sign-in changes and draws the current state at once, and disabling it
 * drops the subscription. Both the listener and the first draw go through UpdateUI, so one place
 * decides what is visible. The click handlers are bound by the names registered in Describe.
 */
#include "club/screens/user_settings_popup.h"

#include "club/account/authentication_data.h"
#include "club/config/subscription_localization_manager.h"
#include "club/screens/delete_account_popup.h"
#include "club/screens/open_popup.h"
#include "club/screens/toast_system.h"
#include "engine/clipboard.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/html_color.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(UserSettingsPopup);

using Account::AuthenticationData;

void UserSettingsPopup::Describe(engine::ComponentBuilder<UserSettingsPopup>& d) {
  d.Field("deleteAccountButton", &UserSettingsPopup::deleteAccountButton)
      .Field("bottomButtonHolder", &UserSettingsPopup::bottomButtonHolder)
      .Field("pseudoIDTextGroup", &UserSettingsPopup::pseudoIDTextGroup)
      .Field("pseudoIDText", &UserSettingsPopup::pseudoIDText)
      .Field("pseudoIDColor", &UserSettingsPopup::pseudoIDColor)
      .Method("OnClickDelete", &UserSettingsPopup::OnClickDelete)
      .Method("OnClickPseudoID", &UserSettingsPopup::OnClickPseudoID);
}

engine::Handle<UserSettingsPopup> UserSettingsPopup::Open() { return OpenPopup<UserSettingsPopup>(kTemplateName); }

void UserSettingsPopup::OnEnabled() {
  SubscriptionPopup::OnEnabled();
  signedInListener_ =
      AuthenticationData::OnSignedInStateChanged.Add([self = HandleAs<UserSettingsPopup>()](bool signedIn) {
        if (UserSettingsPopup* popup = self.get()) popup->UpdateUI(signedIn);
      });
  // Draws now instead of waiting for the next sign-in event.
  UpdateUI(AuthenticationData::signed_in());
}

void UserSettingsPopup::OnDisabled() {
  SubscriptionPopup::OnDisabled();
  AuthenticationData::OnSignedInStateChanged.Remove(signedInListener_);
  signedInListener_ = 0;
}

void UserSettingsPopup::UpdateUI(bool signedIn) {
  // Set before the holder is examined, so a delete button placed under the holder is counted in
  // its new state. Anonymous users never see it.
  if (engine::Object* button = deleteAccountButton.get())
    button->SetActive(signedIn && !AuthenticationData::anonymous_user());
  if (engine::Object* holder = bottomButtonHolder.get()) {
    bool anyShown = false;
    // Looks at each direct child's own active flag, which does not depend on the holder being
    // active; a holder hidden earlier can therefore come back.
    for (const auto& child : holder->children())
      if (child->activeSelf() && child->GetComponent<engine::Button>()) anyShown = true;
    holder->SetActive(anyShown);
  }
  engine::Object* group = pseudoIDTextGroup.get();
  if (!signedIn) {
    if (group) group->SetActive(false);
    return;
  }
  if (group) group->SetActive(true);
  if (engine::Text* label = pseudoIDText.get()) {
    // A missing translation leaves the title blank, and the id is still shown.
    const std::string title =
        Config::SubscriptionLocalizationManager::Instance().GetUIValue("user_settings_pseudo_id").value_or("");
    label->SetText("<b>" + title + "</b> <color=#" + engine::HtmlColor::ToHtmlStringRGBA(pseudoIDColor) + ">" +
                   AuthenticationData::pseudo_id() + "</color>");
  }
}

void UserSettingsPopup::OnClickPseudoID() {
  engine::Engine::Current().GetModule<engine::Clipboard>().SetText(AuthenticationData::pseudo_id());
  ToastSystem::Show(kCopiedMessage);
}

void UserSettingsPopup::OnClickDelete() {
  Close();
  DeleteAccountPopup::Open();
}

}  // namespace Kestrova::Subscription::UI
