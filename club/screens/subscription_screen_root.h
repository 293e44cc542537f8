#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace Kestrova::Subscription::UI {

// Marks the club screen's content, so a screen drawn over it can switch it off. The first copy
// serves; a later one removes its object.
class SubscriptionScreenRoot : public engine::Component {
  ENGINE_CLASS(SubscriptionScreenRoot, engine::Component)

 public:
  static engine::Handle<SubscriptionScreenRoot> instance;

  static void SetEnabled(bool enabled);

 protected:
  void OnCreate() override;
  void OnRemoved() override;
};

}  // namespace Kestrova::Subscription::UI
