/*
 * Puts the parental gate in front of the feedback form: the click opens the gate, and its callback
 * opens the form only on a pass.
 */
#include "club/screens/give_feedback_button.h"

#include "club/screens/feedback_email_popup.h"
#include "club/screens/subscription_parental_gate_screen.h"
#include "engine/component_registry.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(GiveFeedbackButton);

void GiveFeedbackButton::OnButtonClicked() {
  ParentalGateAge::SubscriptionParentalGateScreen::Open([](bool passed) {
    if (passed) FeedbackEmailPopup::Open();
  });
}

}  // namespace Kestrova::Subscription::UI
