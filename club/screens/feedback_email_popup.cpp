/*
 * Runs the feedback e-mail form from opening to the thank-you view. A submit checks consent, then
 * the address, and stops with a shake at the first that fails. A good address goes to the database
 * connector behind the loading overlay, and the answer comes back through a callback that may find
 * the popup already gone. Success records that the e-mail was added and cross-fades the two root
 * groups, which OnCreate first puts in their starting states.
 */
#include "club/screens/feedback_email_popup.h"

#include "club/account/authentication_data.h"
#include "club/account/database_connector.h"
#include "club/config/subscription_firebase_analytics.h"
#include "club/screens/email_address.h"
#include "club/screens/loading_popup.h"
#include "club/screens/open_popup.h"
#include "club/screens/screen_tweens.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/tween/tween_module.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(FeedbackEmailPopup);

void FeedbackEmailPopup::Describe(engine::ComponentBuilder<FeedbackEmailPopup>& d) {
  d.Field("rootMainGroupInitial", &FeedbackEmailPopup::rootMainGroupInitial)
      .Field("rootMainGroupAfter", &FeedbackEmailPopup::rootMainGroupAfter)
      .Field("consentGroup", &FeedbackEmailPopup::consentGroup)
      .Field("emailGroup", &FeedbackEmailPopup::emailGroup)
      .Field("checkbox", &FeedbackEmailPopup::checkbox)
      .Field("checkImage", &FeedbackEmailPopup::checkImage)
      .Field("boxImage", &FeedbackEmailPopup::boxImage)
      .Field("consentText", &FeedbackEmailPopup::consentText)
      .Field("inputField", &FeedbackEmailPopup::inputField)
      .Field("consentGivenColor", &FeedbackEmailPopup::consentGivenColor)
      .Field("consentNotGivenColor", &FeedbackEmailPopup::consentNotGivenColor)
      .Field("shakeStrength", &FeedbackEmailPopup::shakeStrength)
      .Field("singleShakeTime", &FeedbackEmailPopup::singleShakeTime)
      .Method("SubmitButtonClicked", &FeedbackEmailPopup::SubmitButtonClicked)
      .Method("ToggleConsentButtonClicked", &FeedbackEmailPopup::ToggleConsentButtonClicked);
}

engine::Handle<FeedbackEmailPopup> FeedbackEmailPopup::Open() { return OpenPopup<FeedbackEmailPopup>(kTemplateName); }

void FeedbackEmailPopup::OnCreate() {
  SubscriptionPopup::OnCreate();
  // The target is fixed once from the resting place, so later shakes can't drift: a group at x =
  // 20 with strength 50 gets target -30.
  if (const engine::RectTransform* rect = consentGroup.get())
    consentShake_.target = rect->anchoredPosition().x - shakeStrength;
  if (const engine::RectTransform* rect = emailGroup.get())
    emailShake_.target = rect->anchoredPosition().x - shakeStrength;
  // Whatever state the template was saved in, the form starts visible and the thank-you group
  // starts off and transparent.
  if (engine::CanvasGroup* form = rootMainGroupInitial.get()) {
    form->object().SetActive(true);
    form->alpha = 1;
  }
  if (engine::CanvasGroup* thanks = rootMainGroupAfter.get()) {
    thanks->object().SetActive(false);
    thanks->alpha = 0;
  }
}

void FeedbackEmailPopup::Show() {
  SubscriptionPopup::Show();
  Config::SubscriptionFirebaseAnalytics::FeedbackEmailPopUpOpened();
}

// A missing checkbox counts as no consent, so nothing can be submitted without one.
bool FeedbackEmailPopup::Ticked() const {
  const engine::Toggle* box = checkbox.get();
  return box && box->isOn();
}

void FeedbackEmailPopup::UpdateUI() {
  const engine::Color color = Ticked() ? consentGivenColor : consentNotGivenColor;
  if (engine::Image* image = checkImage.get()) image->color = color;
  if (engine::Image* image = boxImage.get()) image->color = color;
  if (engine::Text* text = consentText.get()) text->color = color;
}

void FeedbackEmailPopup::SubmitButtonClicked() {
  UpdateUI();
  if (!Ticked()) {
    Start(consentShake_, consentGroup.get());
    return;
  }
  const engine::InputField* field = inputField.get();
  // Without an input field the address is empty, which fails validation for want of an "@" and
  // shakes the e-mail group.
  const std::string address = field ? field->text() : std::string();
  if (!EmailAddress::IsValid(address)) {
    Start(emailShake_, emailGroup.get());
    return;
  }
  LoadingPopup::Open();
  // The callback holds a handle instead of a raw pointer, because the popup can be destroyed
  // before the answer arrives.
  Account::DatabaseConnector::AddFeedbackEmail(address, [self = HandleAs<FeedbackEmailPopup>()](bool success) {
    if (FeedbackEmailPopup* popup = self.get()) {
      popup->FeedbackEmailCallback(success);
    } else {
      // With the popup gone there are no views to fade, but the shared overlay must still come
      // down and a success must still be recorded.
      LoadingPopup::Disable();
      if (success) Account::AuthenticationData::SetEmailAdded(true);
    }
  });
}

void FeedbackEmailPopup::Start(Shake& shake, engine::RectTransform* rect) {
  // A shake already running is left alone, so repeated clicks neither stack tweens nor start one
  // from a displaced position.
  if (!rect || engine::TweenModule::IsTweening(shake.tween)) return;
  // Out to the target and back to where it was.
  const engine::Vector2 to(shake.target, rect->anchoredPosition().y);
  // The id is kept for the check above; Punch replaces the sine ease that MoveAnchored sets.
  shake.tween = MoveAnchored(*rect, to, singleShakeTime).SetEase(engine::Ease::Punch).id();
}

void FeedbackEmailPopup::FeedbackEmailCallback(bool success) {
  LoadingPopup::Disable();
  if (!success) return;
  Account::AuthenticationData::SetEmailAdded(true);
  if (engine::CanvasGroup* form = rootMainGroupInitial.get()) {
    // Input is cut off before the fade starts, so the form can't be submitted again during its
    // 0.25 s.
    form->interactable = false;
    form->blocksRaycasts = false;
    FadeGroup(*form, 0, kCrossFadeTime).OnComplete([held = rootMainGroupInitial] {
      if (engine::CanvasGroup* group = held.get()) group->object().SetActive(false);
    });
  }
  if (engine::CanvasGroup* thanks = rootMainGroupAfter.get()) {
    // Alpha goes to zero before activation, so the group doesn't flash at full strength before
    // fading in.
    thanks->alpha = 0;
    thanks->object().SetActive(true);
    FadeGroup(*thanks, 1, kCrossFadeTime);
  }
}

}  // namespace Kestrova::Subscription::UI
