/*
 * A click either opens the page directly or hands the address to the parental gate, whose callback
 * opens it on a pass. The direct way is taken when no gate is asked for or the user is signed in.
 */
#include "club/screens/url_link.h"

#include "club/account/authentication_data.h"
#include "club/screens/subscription_parental_gate_screen.h"
#include "core/iabrowser/ovik_in_app_browser.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/engine.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(URLLink);

void URLLink::Describe(engine::ComponentBuilder<URLLink>& d) {
  d.Field("url", &URLLink::url)
      .Field("google_url", &URLLink::google_url)
      .Field("apple_url", &URLLink::apple_url)
      .Field("amazon_url", &URLLink::amazon_url)
      .Field("openInBrowser", &URLLink::openInBrowser)
      .Field("parentalGateCheck", &URLLink::parentalGateCheck)
      .Method("OnClickURLLink", &URLLink::OnClickURLLink)
      .Method("OpenInAppURL", &URLLink::OpenInAppURL);
}

void URLLink::OpenInApp(const std::string& address) { IABrowser::OvikInAppBrowser::instance().OpenURL(address); }

void URLLink::OnClickURLLink() {
  if (!parentalGateCheck || Account::AuthenticationData::signed_in()) {
    // The replacement is written into url itself, so later clicks and OpenInAppURL use it too.
    if (!google_url.empty()) url = google_url;
    if (openInBrowser)
      engine::GetApplication().OpenURL(url);
    else
      OpenInApp(url);
    return;
  }
  // After the gate the page opens in the app whatever openInBrowser says, at url as it stands.
  ParentalGateAge::SubscriptionParentalGateScreen::Open([address = url](bool passed) {
    // The address was copied at the click, so the callback does not need this element to be alive
    // still.
    if (passed) OpenInApp(address);
  });
}

// Uses url as it stands at the call, whatever openInBrowser says.
void URLLink::OpenInAppURL() { OpenInApp(url); }

}  // namespace Kestrova::Subscription::UI
