#pragma once

#include "club/screens/sign_in_button_view.h"
#include "engine/math/color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Kestrova::Subscription::UI {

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
