#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Kestrova::Subscription::Config {

// A switch row of the console's Subscription tab: overrides one of the club configuration's
// switches for this app, stored as the int "subscription_<settings_value>" (1 or 0). A change
// counts from the next time the configuration is applied.
class SubscriptionTabButtonScript : public engine::Component {
  ENGINE_CLASS(SubscriptionTabButtonScript, engine::Component)

 public:
  static constexpr const char* KEY_PREFIX = "subscription_";

  std::string setting_name;
  std::string settings_value;
  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textButton;
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::Image> img;
  bool isEnabled = false;

  static void Describe(engine::ComponentBuilder<SubscriptionTabButtonScript>& d);

  // The button's click: flips the switch and stores it.
  void Toggle();
  std::string SavedKey() const { return KEY_PREFIX + settings_value; }

 protected:
  void OnCreate() override;

 private:
  void ShowState();
};

}  // namespace Kestrova::Subscription::Config
