#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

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

// The Amazon button, which also recolours its background, icon and text and shows its foreground
// only while clickable.
class AmazonSignInButtonView : public SignInButtonView {
  ENGINE_CLASS(AmazonSignInButtonView, SignInButtonView)

 public:
  engine::Handle<engine::Image> backgroundImage;
  engine::Color enabledBackgroundColor = engine::Color::White();
  engine::Color disabledBackgroundColor = engine::Color::White();
  engine::Handle<engine::Image> enabledForegroundImage;
  engine::Handle<engine::Image> iconImage;
  engine::Color enabledIconColor = engine::Color(0, 0, 0, 1);
  engine::Color disabledIconColor = engine::Color::White();
  engine::Handle<engine::Text> text;
  engine::Color enabledTextColor = engine::Color(0, 0, 0, 1);
  engine::Color disabledTextColor = engine::Color::White();

  static void Describe(engine::ComponentBuilder<AmazonSignInButtonView>& d);

  void UpdateUI() override;
};

}  // namespace Kestrova::Subscription::UI
