#pragma once

#include <string>

#include "club/screens/subscription_popup.h"

namespace engine {
class Text;
}

namespace Kestrova::Subscription::UI {

// A banner that drops from the top edge, shows a message for `closeAfter` seconds and goes up
// again. Every Open makes a new one; banners do not queue.
class WarningHeaderPopup : public SubscriptionPopup {
  ENGINE_CLASS(WarningHeaderPopup, SubscriptionPopup)

 public:
  static constexpr const char* kTemplateName = "WarningHeaderPopup";

  engine::Handle<engine::Text> text;
  float closeAfter = 3;

  static void Describe(engine::ComponentBuilder<WarningHeaderPopup>& d);

  static engine::Handle<WarningHeaderPopup> Open(const std::string& message);
  void Show(const std::string& message);
  void Close() override;
};

}  // namespace Kestrova::Subscription::UI
