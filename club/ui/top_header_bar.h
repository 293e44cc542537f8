#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace engine {
class Text;
}

namespace Kestrova::Subscription::UI {

// The club screens' header bar: close, settings and sign-out. The sign-out button shows exactly
// while an account that is not anonymous is signed in; the bar follows the account while enabled
// and refreshes its texts from the club's current texts.
class TopHeaderBar : public engine::Component {
  ENGINE_CLASS(TopHeaderBar, engine::Component)

 public:
  static constexpr const char* button_postfix_template = "<sprite index=0 tint=1/>";

  engine::Handle<engine::Object> signOutButtonObject;
  engine::Handle<engine::Text> profileText;
  engine::Handle<engine::Text> signOutText;

  static void Describe(engine::ComponentBuilder<TopHeaderBar>& d);

  void CloseButtonClicked();
  void SignOutButtonClicked();
  void SettingsButtonClicked();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Refresh(bool signedIn, bool anonymous);

  int signedInListener_ = 0;
  int anonymousListener_ = 0;
};

}  // namespace Kestrova::Subscription::UI
