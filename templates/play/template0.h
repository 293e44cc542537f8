#pragma once

#include "engine/handle.h"
#include "engine/object.h"
#include "framework/play_obj.h"
#include "framework/template.h"

namespace Vantor {

// The title screen: a start button that ends the scene and leads on, a privacy-policy button and a
// rate-us button whose visibility the remote configuration decides once it is there, and neither
// coin nor level bar.
class Template0 : public Template {
  ENGINE_CLASS(Template0, Template)

 public:
  // Run time.
  engine::Handle<PlayObj> btnStart;
  engine::Handle<PlayObj> btnPrivacyPolicy;
  engine::Handle<engine::Object> btnRateUs;
  bool m_promoContentInitialized = false;

  static void Describe(engine::ComponentBuilder<Template0>& d) {
    d.Method("OnButtonStartClick", &Template0::OnButtonStartClick)
        .Method("OnPrivacyPolicyButtonClick", &Template0::OnPrivacyPolicyButtonClick);
  }

  // Only while the title plays: hides the panel ad and ends the scene.
  void OnButtonStartClick();
  // Only while the title plays: shows the privacy policy.
  void OnPrivacyPolicyButtonClick();
  // Every circle collider of the scene switched on or off.
  void EnableButtons(bool enable);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
