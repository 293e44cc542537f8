#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/type_builder.h"
#include "engine/ui/text.h"

namespace Kestrova::Ads {

// The texts of the test-ads popup: the ad location and the ad type it stands for.
class TestAdsReferences : public engine::Component {
  ENGINE_CLASS(TestAdsReferences, engine::Component)

 public:
  static void Describe(engine::ComponentBuilder<TestAdsReferences>& d) {
    d.Field("textAdLocationName", &TestAdsReferences::textAdLocationName)
        .Field("textAdTypeName", &TestAdsReferences::textAdTypeName);
  }

  engine::Handle<engine::Text> textAdLocationName;
  engine::Handle<engine::Text> textAdTypeName;
};

}  // namespace Kestrova::Ads
