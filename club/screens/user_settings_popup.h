#pragma once

#include <string>

#include "club/screens/subscription_popup.h"
#include "engine/math/color.h"

namespace engine {
class Text;
}

namespace Kestrova::Subscription::UI {

// The signed-in parent's settings: the account's user id (copied by a tap) and the way to delete
// the account, kept in step with the sign-in state while open.
class UserSettingsPopup : public SubscriptionPopup {
  ENGINE_CLASS(UserSettingsPopup, SubscriptionPopup)

 public:
  static constexpr const char* kTemplateName = "UserSettingsPopup";
  static constexpr const char* kCopiedMessage = "User ID copied!";

  engine::Handle<engine::Object> deleteAccountButton;
  engine::Handle<engine::Object> bottomButtonHolder;
  engine::Handle<engine::Object> pseudoIDTextGroup;
  engine::Handle<engine::Text> pseudoIDText;
  engine::Color pseudoIDColor = engine::Color::White();

  static void Describe(engine::ComponentBuilder<UserSettingsPopup>& d);

  static engine::Handle<UserSettingsPopup> Open();
  void UpdateUI(bool signedIn);
  void OnClickDelete();
  void OnClickPseudoID();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int signedInListener_ = 0;
};

}  // namespace Kestrova::Subscription::UI
