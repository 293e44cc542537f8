/*
 * Gives the button one of two looks, chosen by Clickable(). UpdateUI lets the base class update
 * first, then sets the background, icon, text and foreground from a single reading of that flag,
 * so they cannot disagree. Each handle is tested on its own, so a button without one of these
 * parts still gets the rest.
 */
#include "club/screens/amazon_sign_in_button_view.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(AmazonSignInButtonView);

void AmazonSignInButtonView::Describe(engine::ComponentBuilder<AmazonSignInButtonView>& d) {
  d.Field("backgroundImage", &AmazonSignInButtonView::backgroundImage)
      .Field("enabledBackgroundColor", &AmazonSignInButtonView::enabledBackgroundColor)
      .Field("disabledBackgroundColor", &AmazonSignInButtonView::disabledBackgroundColor)
      .Field("enabledForegroundImage", &AmazonSignInButtonView::enabledForegroundImage)
      .Field("iconImage", &AmazonSignInButtonView::iconImage)
      .Field("enabledIconColor", &AmazonSignInButtonView::enabledIconColor)
      .Field("disabledIconColor", &AmazonSignInButtonView::disabledIconColor)
      .Field("text", &AmazonSignInButtonView::text)
      .Field("enabledTextColor", &AmazonSignInButtonView::enabledTextColor)
      .Field("disabledTextColor", &AmazonSignInButtonView::disabledTextColor);
}

void AmazonSignInButtonView::UpdateUI() {
  // The base goes first, so where both touch the same image or text the colours set here are the
  // ones that stay.
  SignInButtonView::UpdateUI();
  const bool on = Clickable();
  if (engine::Image* image = backgroundImage.get())
    image->color = on ? enabledBackgroundColor : disabledBackgroundColor;
  if (engine::Image* image = iconImage.get()) image->color = on ? enabledIconColor : disabledIconColor;
  if (engine::Text* label = text.get()) label->color = on ? enabledTextColor : disabledTextColor;
  // Switches the object that carries the image, not just the image's colour.
  if (engine::Image* image = enabledForegroundImage.get()) image->object().SetActive(on);
}

}  // namespace Kestrova::Subscription::UI
