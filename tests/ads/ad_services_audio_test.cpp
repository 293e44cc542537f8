#include "ads/ad_services_audio.h"

#include "ads/ad_location.h"
#include "ads/ad_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine_fixture.h"
#include "support/scripted_ad_service.h"

namespace {

using Kestrova::Ads::AdServicesAudio;

using AdServicesAudioTest = EngineTest;

TEST_F(AdServicesAudioTest, MutedExactlyWhileTheActiveConnectorShows) {
  auto& listener = engine->audioListener();
  AdServicesAudio::HandleAudio(true);
  EXPECT_EQ(listener.volume, 0.0f);
  AdServicesAudio::HandleAudio(true);
  EXPECT_EQ(listener.volume, 0.0f);
  AdServicesAudio::HandleAudio(false);
  EXPECT_EQ(listener.volume, 1.0f);
}

TEST_F(AdServicesAudioTest, VolumeSetElsewhereLastsUntilTheNextStep) {
  auto& listener = engine->audioListener();
  listener.volume = 0.3f;
  AdServicesAudio::HandleAudio(false);
  EXPECT_EQ(listener.volume, 1.0f);
  listener.volume = 0.7f;
  AdServicesAudio::HandleAudio(true);
  EXPECT_EQ(listener.volume, 0.0f);
  EXPECT_FALSE(listener.pause);  // only the volume is the orchestrator's
}

// A connector that notes the volume it finds in its own step.
class VolumeProbe : public Kestrova::Ads::AdService {
 public:
  VolumeProbe() : AdService(4, "probe") {}
  void Update() override { heard.push_back(engine::Engine::Current().audioListener().volume); }
  std::vector<float> heard;
};

// The sound is set at the start of the step, before the connectors' steps: they find it muted from
// the first step of a shown ad, and it comes back in the step after the one that closed the ad.
TEST_F(AdServicesAudioTest, TheOrchestratorsStepMutesBeforeTheConnectorsStep) {
  using Kestrova::Ads::AdServices;
  auto hook = test_support::ScriptedAds::Enable();
  hook->frames_open = 2;
  auto probe = std::make_shared<VolumeProbe>();
  AdServices::ad_services.push_back(probe);
  auto& listener = engine->audioListener();
  ASSERT_TRUE(AdServices::ShowAd(Kestrova::Ads::AdLocation::KEYWORD_BETWEEN_SCENES, [](bool) {}));
  AdServices::Update();
  EXPECT_EQ(listener.volume, 0.0f);
  AdServices::Update();  // the ad closes in this step
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  EXPECT_EQ(listener.volume, 0.0f);
  AdServices::Update();
  EXPECT_EQ(listener.volume, 1.0f);
  EXPECT_EQ(probe->heard, (std::vector<float>{0.0f, 0.0f, 1.0f}));
}

}  // namespace
