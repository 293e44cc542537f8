#pragma once

#include "engine/component.h"
#include "engine/type_builder.h"

namespace Kestrova::Ads {

// The actions of the test-ads popup's two buttons: the ad closes completed or not completed.
class TestAdsEvents : public engine::Component {
  ENGINE_CLASS(TestAdsEvents, engine::Component)

 public:
  static void Describe(engine::ComponentBuilder<TestAdsEvents>& d) {
    d.Method("CloseCompleted", &TestAdsEvents::CloseCompleted)
        .Method("CloseNotCompleted", &TestAdsEvents::CloseNotCompleted);
  }

  void CloseCompleted();
  void CloseNotCompleted();
};

}  // namespace Kestrova::Ads
