#pragma once

#include <optional>
#include <string>

#include "club/screens/subscription_popup.h"

namespace Kestrova::Subscription::UI {

// Asks the parent to confirm the account's deletion. Deleting passes the parental gate, asks the
// platform's sign-in provider for a fresh token and has the back end delete the account of that
// provider; a success signs out. Either outcome shows a banner.
class DeleteAccountPopup : public SubscriptionPopup {
  ENGINE_CLASS(DeleteAccountPopup, SubscriptionPopup)

 public:
  static constexpr const char* kTemplateName = "DeleteAccountPopup";
  static constexpr const char* kUnsupportedPlatform = "Platform not supported for account deletion. Aborting...";
  // The game setting of the token the editor answers in place of a provider's.
  static constexpr const char* kEditorTokenSetting = "club_editor_account_deletion_token";
  static constexpr float kEditorTokenDelay = 2.0f;

  enum class Provider { Google, Apple, Amazon };

  static void Describe(engine::ComponentBuilder<DeleteAccountPopup>& d);

  static engine::Handle<DeleteAccountPopup> Open();
  void Show() override;
  void OnClickDelete();
  void OnClickCancel();

  // After the gate: asks the running platform's provider for a token.
  static void RequestToken(bool parentalGateSuccess);
  static void TokenCallback(Provider provider, const std::optional<std::string>& token);
  static void OnDeleted(bool deleted);
};

}  // namespace Kestrova::Subscription::UI
