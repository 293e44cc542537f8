/*
 * Checks when the video button hides itself, given the state of the ad services and the loaded
 * settings. Both are static, so a test sets them before it creates the button. The first test
 * reads the result straight after creation, the second lets time pass in quarter-second frames.
 */
#include <optional>

#include "ads/ad_services.h"
#include "core/app_config.h"
#include "engine/object.h"
#include "framework/video_ads_handler.h"
#include "framework_fixture.h"

using Kestrova::Ads::AdServices;
using Kestrova::AppConfig;
using Vantor::VideoAdsHandler;

namespace {

class VideoAdsHandlerTest : public FrameworkTest {
 protected:
  // The loaded settings, or none for a configuration not yet applied.
  static void Settings(std::optional<bool> ads, bool rewarded = true) {
    // The reset clears what an earlier case left behind; without a value for ads the settings then
    // stay empty and rewarded is not used.
    AppConfig::settings.reset();
    if (!ads) return;
    AppConfig::settings.emplace();
    AppConfig::settings->ads_enabled = *ads;
    AppConfig::settings->rewarded_ads_enabled = rewarded;
  }
  engine::Object& Button() {
    auto o = engine::Object::Create("btn_video");
    o->AddComponent<VideoAdsHandler>();
    return *o;
  }
};

TEST_F(VideoAdsHandlerTest, HiddenAtCreationWhileAdsDoNotRun) {
  struct Case {
    const char* name;
    int state;
    std::optional<bool> ads;
    bool rewarded;
    bool shown;
  };
  // Missing settings do not hide the button, but a disabled service does, with or without
  // settings. Once settings are loaded, both ads_enabled and rewarded_ads_enabled have to be true.
  const Case cases[] = {
      {"running", AdServices::STATE_ENABLED, true, true, true},
      {"still loading", AdServices::STATE_LOADING_CONFIG, true, true, true},
      {"showing an ad", AdServices::STATE_SHOWING_AD, true, true, true},
      {"no settings yet", AdServices::STATE_LOADING_CONFIG, std::nullopt, true, true},
      {"services disabled", AdServices::STATE_DISABLED, true, true, false},
      {"disabled without settings", AdServices::STATE_DISABLED, std::nullopt, true, false},
      {"ads off", AdServices::STATE_ENABLED, false, true, false},
      {"rewarded ads off", AdServices::STATE_ENABLED, true, false, false},
  };
  for (const Case& c : cases) {
    AdServices::SetState(c.state);
    Settings(c.ads, c.rewarded);
    // No frame runs before this check, so the button has to decide while the component is being
    // added.
    EXPECT_EQ(Button().activeSelf(), c.shown) << c.name;
  }
}

TEST_F(VideoAdsHandlerTest, ChecksAgainEveryFiveSecondsAndStaysHidden) {
  AdServices::SetState(AdServices::STATE_ENABLED);
  Settings(true);
  engine::Object& button = Button();
  // The time counts from creation, not from the change of state: 8 + 11 frames make 4.75 s and the
  // 20th reaches 5 s. Steps of 0.25 add up exactly in binary, so the check falls on that frame.
  Frames(8, 0.25f);  // 2 s
  AdServices::SetState(AdServices::STATE_DISABLED);
  Frames(11, 0.25f);  // 4.75 s: no check yet
  EXPECT_TRUE(button.activeSelf());
  Frames(1, 0.25f);  // 5 s
  EXPECT_FALSE(button.activeSelf());

  AdServices::SetState(AdServices::STATE_ENABLED);
  // Ten seconds cover two more intervals, so a check that showed the button again would be
  // noticed.
  Frames(40, 0.25f);
  EXPECT_FALSE(button.activeSelf());
}

}  // namespace
