#pragma once

#include "engine/component.h"

namespace Vantor {

// Deactivates its object at creation when the ad services are switched off (nothing to offer).
class DisableOnNoAds : public engine::Component {
  ENGINE_CLASS(DisableOnNoAds, engine::Component)

 protected:
  void OnCreate() override;
};

}  // namespace Vantor
