#pragma once

#include <string>

#include "club/screens/subscription_popup.h"
#include "engine/math/color.h"

namespace engine {
class CanvasGroup;
class Image;
class InputField;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

namespace Kestrova::Subscription::UI {

// The feedback e-mail form: with the consent box ticked and a valid address, the address goes to
// the back end as typed; a missing consent or a bad address shakes the group at fault (the consent
// first). A success cross-fades the form into the thank-you view; a failure leaves the form filled
// in for another try.
class FeedbackEmailPopup : public SubscriptionPopup {
  ENGINE_CLASS(FeedbackEmailPopup, SubscriptionPopup)

 public:
  static constexpr const char* kTemplateName = "FeedbackEmailPopup";
  static constexpr float kCrossFadeTime = 0.25f;

  engine::Handle<engine::CanvasGroup> rootMainGroupInitial;
  engine::Handle<engine::CanvasGroup> rootMainGroupAfter;
  engine::Handle<engine::RectTransform> consentGroup;
  engine::Handle<engine::RectTransform> emailGroup;
  engine::Handle<engine::Toggle> checkbox;
  engine::Handle<engine::Image> checkImage;
  engine::Handle<engine::Image> boxImage;
  engine::Handle<engine::Text> consentText;
  engine::Handle<engine::InputField> inputField;
  engine::Color consentGivenColor = engine::Color::White();
  engine::Color consentNotGivenColor{0, 0, 0, 1};
  float shakeStrength = 50;
  float singleShakeTime = 0.25f;

  static void Describe(engine::ComponentBuilder<FeedbackEmailPopup>& d);

  static engine::Handle<FeedbackEmailPopup> Open();
  void Show() override;
  void UpdateUI();
  void SubmitButtonClicked();
  void ToggleConsentButtonClicked() { UpdateUI(); }
  void FeedbackEmailCallback(bool success);

 protected:
  void OnCreate() override;

 private:
  struct Shake {
    float target = 0;
    int tween = -1;
  };
  void Start(Shake& shake, engine::RectTransform* rect);
  bool Ticked() const;

  Shake consentShake_;
  Shake emailShake_;
};

}  // namespace Kestrova::Subscription::UI
