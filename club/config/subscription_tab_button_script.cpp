/*
 * Runs a two-state switch whose value outlives the session in SavedData. Creation reads the stored
 * value, paints it and connects the button to Toggle, which flips the state, stores it and
 * repaints, so the label, the colour and the saved int stay in step. Each UI handle is tested
 * before use, so a row may lack any of them.
 */
#include "club/config/subscription_tab_button_script.h"

#include "core/saved_data.h"
#include "engine/component_registry.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Kestrova::Subscription::Config {

ENGINE_REGISTER_COMPONENT(SubscriptionTabButtonScript);

void SubscriptionTabButtonScript::Describe(engine::ComponentBuilder<SubscriptionTabButtonScript>& d) {
  d.Field("setting_name", &SubscriptionTabButtonScript::setting_name)
      .Field("settings_value", &SubscriptionTabButtonScript::settings_value)
      .Field("textTitle", &SubscriptionTabButtonScript::textTitle)
      .Field("textButton", &SubscriptionTabButtonScript::textButton)
      .Field("btn", &SubscriptionTabButtonScript::btn)
      .Field("img", &SubscriptionTabButtonScript::img)
      .Method("Toggle", &SubscriptionTabButtonScript::Toggle);
}

void SubscriptionTabButtonScript::OnCreate() {
  if (engine::Text* title = textTitle.get()) title->SetText(setting_name);
  // A key not stored yet falls back to 0, so the switch starts as Disabled; a stored value other
  // than 1 counts as off too.
  isEnabled = SavedData::GetInt(SavedKey(), 0) == 1;
  ShowState();
  if (engine::Button* button = btn.get()) button->onClick.AddListener([this] { Toggle(); });
}

void SubscriptionTabButtonScript::Toggle() {
  isEnabled = !isEnabled;
  SavedData::SetInt(SavedKey(), isEnabled ? 1 : 0);
  ShowState();
}

void SubscriptionTabButtonScript::ShowState() {
  if (engine::Text* label = textButton.get()) label->SetText(isEnabled ? "Enabled" : "Disabled");
  if (engine::Image* image = img.get()) image->color = isEnabled ? engine::Color::Green() : engine::Color::Red();
}

}  // namespace Kestrova::Subscription::Config
