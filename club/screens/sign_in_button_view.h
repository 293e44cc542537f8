#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace engine {
class Button;
}

namespace Kestrova::Subscription::UI {

// A provider button of the sign-in screen: pressable exactly while clickable.
class SignInButtonView : public engine::Component {
  ENGINE_CLASS(SignInButtonView, engine::Component)

 public:
  engine::Handle<engine::Button> button;

  static void Describe(engine::ComponentBuilder<SignInButtonView>& d);

  bool Clickable() const { return clickable_; }
  void SetClickableState(bool clickable);
  virtual void UpdateUI();

 private:
  bool clickable_ = false;
};

}  // namespace Kestrova::Subscription::UI
