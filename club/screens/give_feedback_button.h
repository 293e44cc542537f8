#pragma once

#include "engine/component.h"
#include "engine/type_builder.h"

namespace Kestrova::Subscription::UI {

// A button that opens the feedback e-mail form once the parental gate is passed.
class GiveFeedbackButton : public engine::Component {
  ENGINE_CLASS(GiveFeedbackButton, engine::Component)

 public:
  static void Describe(engine::ComponentBuilder<GiveFeedbackButton>& d) {
    d.Method("OnButtonClicked", &GiveFeedbackButton::OnButtonClicked);
  }

  void OnButtonClicked();
};

}  // namespace Kestrova::Subscription::UI
