#include "ads/ad_services_audio.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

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

}  // namespace
