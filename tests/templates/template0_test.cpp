/*
 * Drives a title scene frame by frame through the fixture's buttons and checks what the title does
 * with them. Title() builds the title and also runs its first frame, so anything that frame should
 * see, such as the settings written by Configure, has to be in place before. Those settings are
 * static and would outlive a scene, which is why the fixture resets them in TearDown. Tests that
 * loop over cases call SetUp and TearDown themselves to get a new scene for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app_config.h"
#include "core/privacy_policy_controller.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/object_alignment.h"
#include "template_fixture.h"
#include "templates/play/template0.h"

using engine::Vector3;
using Kestrova::AppConfig;
using Kestrova::PrivacyPolicyController;
using Vantor::ObjectAlignment;
using Vantor::PlayObj;
using Vantor::Template;
using Vantor::Template0;

namespace {

// The title's scene: start, privacy and rate-us buttons, a home and an about button, and a coin
// counter and level bar with something to show.
class Template0Test : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    start = &Obj("btn_start", Vector3(0, -1, 0));
    privacy = &Obj("btn_privacy", Vector3(-4, -3, 0));
    rateUs = &Obj("btn_rate_us", Vector3(4, -3, 0));
    home = &Obj("btn_home", Vector3(-5, 3, 0));
    about = &Obj("btn_about", Vector3(5, 3, 0));
    // The coin bar is hidden by switching its renderer off and the level bar by deactivating its
    // child, so each gets one part on which that can be seen.
    coins->object().AddComponent<engine::SpriteRenderer>();
    engine::Object::Create("level_star", &levels->object());
  }
  void TearDown() override {
    AppConfig::settings.reset();
    TemplateTest::TearDown();
  }

  Template0& Title() {
    Template0& t = MakeTemplate<Template0>();
    Step();
    return t;
  }
  static void Configure(int showRateUs, bool showPrivacy) {
    // emplace starts from newly built settings, so nothing set by an earlier call carries over.
    AppConfig::settings.emplace();
    AppConfig::settings->show_rate_us = showRateUs;
    AppConfig::settings->show_privacy_policy = showPrivacy;
  }

  PlayObj* start = nullptr;
  PlayObj* privacy = nullptr;
  PlayObj* rateUs = nullptr;
  PlayObj* home = nullptr;
  PlayObj* about = nullptr;
};

TEST_F(Template0Test, FirstFrameHidesTheBarsHomeAboutAndRateUs) {
  Template0& t = Title();
  EXPECT_FALSE(home->object().activeSelf());
  EXPECT_FALSE(about->object().activeSelf());
  EXPECT_FALSE(rateUs->object().activeSelf());
  EXPECT_TRUE(privacy->object().activeSelf()) << "the privacy button stays as the scene made it until configured";
  EXPECT_FALSE(coins->object().GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_FALSE(t.coinsBarActive);
  EXPECT_FALSE(levels->object().children().front()->activeSelf());
  EXPECT_FALSE(t.levelupBarActive);
  EXPECT_EQ(t.btnStart.get(), start);
  EXPECT_EQ(t.btnPrivacyPolicy.get(), privacy);
  EXPECT_EQ(t.btnRateUs.get(), &rateUs->object());
  EXPECT_NE(start->object().GetComponent<engine::CircleCollider2D>(), nullptr);
}

TEST_F(Template0Test, TheConfigurationSetsTheButtonsUpOnceInTheFrameItArrives) {
  struct Case {
    int showRateUs;
    bool showPrivacy;
    int framesLate;
    bool rateUsShown;
  };
  std::vector<Case> cases;
  // Three values by two by two give 12 cases. Only show_rate_us 1 shows the button; 0 and 2 both
  // leave it hidden, so the value is not a plain yes or no.
  for (int rate : {0, 1, 2})
    for (bool privacyShown : {false, true})
      for (int late : {0, 4}) cases.push_back({rate, privacyShown, late, rate == 1});
  for (const Case& c : cases) {
    SCOPED_TRACE("show_rate_us " + std::to_string(c.showRateUs) + ", show_privacy_policy " +
                 std::to_string(c.showPrivacy) + ", " + std::to_string(c.framesLate) + " frames late");
    SetUp();
    // With framesLate 0 the settings exist before the title's first frame. With 4 the title runs
    // five frames without them, and the single Step after Configure must then be enough to set the
    // buttons up.
    if (c.framesLate == 0) Configure(c.showRateUs, c.showPrivacy);
    Template0& t = Title();
    if (c.framesLate > 0) {
      Step(c.framesLate);
      EXPECT_FALSE(t.m_promoContentInitialized);
      EXPECT_FALSE(rateUs->object().activeSelf());
      EXPECT_TRUE(privacy->object().activeSelf());
      Configure(c.showRateUs, c.showPrivacy);
      Step();
    }
    EXPECT_TRUE(t.m_promoContentInitialized);
    EXPECT_EQ(rateUs->object().activeSelf(), c.rateUsShown);
    EXPECT_EQ(rateUs->alignment, c.rateUsShown ? ObjectAlignment::ALIGN_RIGHT : ObjectAlignment::ALIGN_NONE);
    EXPECT_EQ(privacy->object().activeSelf(), c.showPrivacy);

    // Once: a later configuration changes nothing.
    Configure(c.showRateUs == 1 ? 0 : 1, !c.showPrivacy);
    Step(2);
    EXPECT_EQ(rateUs->object().activeSelf(), c.rateUsShown);
    EXPECT_EQ(privacy->object().activeSelf(), c.showPrivacy);
    TearDown();
  }
}

TEST_F(Template0Test, StartHidesThePanelAdOnceAndEndsTheTitle) {
  auto hook = AdsOn();
  Template0& t = Title();
  Tap(*start);
  EXPECT_EQ(hook->requests.back(), "HidePanelAd(true)");
  EXPECT_NE(t.state, Template::STAT_ENABLED);
  ASSERT_TRUE(StepUntil([&] { return t.state == Template::STAT_COMPLETED; }));

  // A second click, by finger or by call, does nothing.
  Tap(*start);
  t.OnButtonStartClick();
  Step(2);
  EXPECT_EQ(std::count(hook->requests.begin(), hook->requests.end(), "HidePanelAd(true)"), 1);
  EXPECT_EQ(t.state, Template::STAT_COMPLETED);
}

TEST_F(Template0Test, PrivacyShowsThePolicyOnlyWhileTheTitlePlays) {
  struct Case {
    int state;
    bool shows;
  };
  for (const Case c : {Case{Template::STAT_ENABLED, true}, Case{Template::STAT_TIMEOUT, false}}) {
    SCOPED_TRACE(c.state);
    SetUp();
    Configure(0, true);
    Template0& t = Title();
    Step();
    // Forcing the state leaves the scene and the visible button the same in both cases, so only
    // the state can decide whether the tap shows the policy.
    t.state = c.state;
    Tap(*privacy);
    EXPECT_EQ(PrivacyPolicyController::state, c.shows);
    TearDown();
  }
}

}  // namespace
