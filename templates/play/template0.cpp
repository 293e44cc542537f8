/*
 * Sets up the title screen in its first frame, finding the buttons by object name and attaching
 * their clicks. Later frames wait for the remote settings and apply them to the rate-us and
 * privacy buttons a single time. Both click handlers do nothing unless the state is STAT_ENABLED,
 * and the start click hands over to the end sequence inherited from the base.
 */
#include "templates/play/template0.h"

#include "ads/ad_services.h"
#include "core/app_config.h"
#include "core/privacy_policy_controller.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "framework/object_alignment.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template0);

namespace {

PlayObj* PlayObjOf(engine::Object* obj) { return obj ? obj->GetComponent<PlayObj>() : nullptr; }

}  // namespace

void Template0::OnFirstFrame() {
  Template::OnFirstFrame();
  if (PlayObj* start = PlayObjOf(engine::Object::Find("btn_start"))) {
    btnStart = start->HandleAs<PlayObj>();
    // A circle collider in particular, because EnableButtons switches that collider type and no
    // other.
    if (!start->object().GetComponent<engine::CircleCollider2D>())
      start->object().AddComponent<engine::CircleCollider2D>();
    start->onClick = [this] { OnButtonStartClick(); };
  } else {
    engine::Engine::Current().log().Error("Template0.OnFirstFrame: the title has no play object 'btn_start'");
  }
  EnableCoinsBar(false);
  EnableLevelUpBar(false);
  for (const char* name : {"btn_home", "btn_about"})
    if (engine::Object* obj = engine::Object::Find(name)) obj->SetActive(false);
  // The base's first frame has already started the intro sound and the soundtrack; they start once.
  if (PlayObj* privacy = PlayObjOf(engine::Object::Find("btn_privacy"))) {
    btnPrivacyPolicy = privacy->HandleAs<PlayObj>();
    privacy->onClick = [this] { OnPrivacyPolicyButtonClick(); };
  }
  if (engine::Object* rateUs = engine::Object::Find("btn_rate_us")) {
    btnRateUs = rateUs->handle();
    // Stays hidden until OnFrame has read show_rate_us; any value other than 1 leaves it so.
    rateUs->SetActive(false);
  }
}

void Template0::OnFrame() {
  Template::OnFrame();
  // The settings can still be null during the first frames, so this is tried again each frame.
  // Once they have been applied, the flag keeps later changes from reaching the buttons.
  if (m_promoContentInitialized || !Kestrova::AppConfig::settings) return;
  const auto& settings = *Kestrova::AppConfig::settings;
  if (settings.show_rate_us == 1) {
    if (engine::Object* rateUs = btnRateUs.get()) {
      // Aligned while still inactive, so the button does not appear in its old place first.
      if (PlayObj* play = rateUs->GetComponent<PlayObj>()) play->SetAlignment(ObjectAlignment::ALIGN_RIGHT);
      rateUs->SetActive(true);
    }
  }
  if (PlayObj* privacy = btnPrivacyPolicy.get()) privacy->object().SetActive(settings.show_privacy_policy);
  m_promoContentInitialized = true;
}

void Template0::OnButtonStartClick() {
  if (state != STAT_ENABLED) return;
  Kestrova::Ads::AdServices::HidePanelAd(true);
  PlayEndAnimationsAndSounds();
}

void Template0::OnPrivacyPolicyButtonClick() {
  if (state != STAT_ENABLED) return;
  Kestrova::PrivacyPolicyController::Show();
}

void Template0::EnableButtons(bool enable) {
  for (auto* collider : engine::Engine::Current().FindComponentsOfType<engine::CircleCollider2D>())
    collider->SetEnabled(enable);
}

}  // namespace Vantor
