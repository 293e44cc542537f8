/*
 * Loads a one-button scene under three ad service states and checks whether the button is active,
 * first right after the load and again one frame after the state has become enabled.
 */
#include "ads/ad_services.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "framework/disable_on_no_ads.h"
#include "framework_fixture.h"

using Kestrova::Ads::AdServices;

namespace {

class DisableOnNoAdsTest : public FrameworkTest {};

TEST_F(DisableOnNoAdsTest, DeactivatesItsObjectOnlyWhenTheAdServicesAreOff) {
  struct Case {
    int state;
    bool active;
  };
  for (const Case c : {Case{AdServices::STATE_DISABLED, false}, Case{AdServices::STATE_LOADING_CONFIG, true},
                       Case{AdServices::STATE_ENABLED, true}}) {
    // Set before the load, because the component decides while the scene is being created; the
    // previous pass has left the state enabled.
    AdServices::SetState(c.state);
    WriteScene("Shop", R"([{"name": "video button", "components": [{"type": "DisableOnNoAds"}]}])");
    engine->scenes().LoadScene("Shop");
    const auto roots = engine->scenes().activeScene().GetRootObjects();
    ASSERT_EQ(roots.size(), 1u);
    engine::Object* button = roots[0];  // found even when inactive
    EXPECT_EQ(button->activeSelf(), c.active) << c.state;
    // Decided once, at creation: ads coming on later do not bring it back.
    AdServices::SetState(AdServices::STATE_ENABLED);
    Frames(1);
    EXPECT_EQ(button->activeSelf(), c.active) << c.state;
  }
}

}  // namespace
