/*
 * Follows the consent flow from a configuration text to the moment the ad orchestrator may leave
 * its loading state. A test applies a configuration, steps a frame so the wrapper contacts the
 * consent SDK, joins the SDK's threads, and steps again so the main thread takes the ready report.
 * The player's answer then decides whether a later frame sets up ads. The configuration, the
 * wrapper and the orchestrator are static state, so a test that needs a second clean pass calls
 * RestartRun.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_fixture.h"
#include "core/consent_package.h"
#include "core/sfbx/sfbx_ad_services_blocker.h"
#include "core/sfbx/sfbx_consent_package_versions.h"
#include "core/sfbx/sfbx_consent_test.h"
#include "core/sfbx/sfbx_wrapper.h"
#include "engine/class_registry.h"
#include "platform/consent_sdk.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::ConsentPackage;
using Kestrova::Ads::AdServices;
using Kestrova::SFBX::SFBXWrapper;
using platform::ConsentSdk;

// The load-time registrations ran (the consent connector is installed and blocks the ad
// orchestrator); the configuration is applied from a text of the test's.
class ConsentTest : public ConfigTest {
 protected:
  // Looked up through the current engine at each call, so a test that restarts the run does not
  // keep an earlier pointer.
  std::shared_ptr<ConsentSdk> Consent() {
    return engine->nativeBridge().FindClassAs<ConsentSdk>(ConsentSdk::kClassName);
  }
  // The arguments are pasted into the JSON unescaped, so they must not contain quotes or
  // backslashes. The Soomla key stays empty; only the country list, the country and the consent
  // key vary.
  static std::string Config(const std::string& countries, const std::string& key, const std::string& country = "DE") {
    return R"({"info": {"country": ")" + country + R"("}, "ads": [], "ad_networks": [],
      "settings": {"soomla_app_key": "", "ump_enabled_countries": ")" + countries + R"(", "sfbx_app_key": ")" + key +
           R"("}})";
  }
  // The orchestrator is initialised before the configuration arrives, so it is already waiting
  // when the data is applied. A failed ASSERT_TRUE leaves only this helper: the calling test is
  // marked failed but runs on.
  void Apply(const std::string& text) {
    AdServices::Init();
    ASSERT_TRUE(AppConfig::InitData(text));
  }
  // Any state other than loading the configuration counts as set up, so this tells that the block
  // was lifted and not how far the ads got.
  bool AdsSetUp() const { return AdServices::state() != AdServices::STATE_LOADING_CONFIG; }
  SFBXWrapper& Wrapper() { return SFBXWrapper::Instance(); }
};

TEST_F(ConsentTest, TheCountryListDecidesWhereConsentIsRequested) {
  struct Case {
    std::string countries, country;
    bool required;
  };
  // Country codes match without regard to case, but the keyword ALL does not: "all" is read as a
  // list with one country named ALL, so it misses DE and matches ALL. Entries are not trimmed,
  // which is why "de; fr" does not contain "fr".
  const std::vector<Case> cases = {
      {"ALL", "DE", true},   {"all", "DE", false}, {"all", "ALL", true}, {"de;FR", "fr", true},
      {"de;FR", "FR", true}, {"de;FR", "it", false}, {"", "DE", false}, {"ALL", "XX", true},
      {"de;fr", "XX", false}, {"de; fr", "fr", false},
  };
  for (const auto& c : cases) {
    // Several configurations are loaded within one run, so the flag is cleared before each pass
    // and InitData must succeed every time.
    AppConfig::initializing_app_config_data = false;
    ASSERT_TRUE(AppConfig::InitData(Config(c.countries, "k", c.country)));
    EXPECT_EQ(Wrapper().CanRequestInCurrentCountry(), c.required) << "'" << c.countries << "' " << c.country;
  }
}

// Consent required: the orchestrator waits for the SDK, whose ready report comes from its own
// thread and changes nothing before the main thread takes it; the notice then shows and the
// orchestrator waits for the player's consent.
TEST_F(ConsentTest, AdsWaitForTheReadySdkAndTheGivenConsent) {
  Apply(Config("ALL", "sfbx-key"));
  Step();
  EXPECT_FALSE(AdsSetUp());
  ASSERT_EQ(Consent()->NoticesCreated().size(), 1u);
  EXPECT_EQ(Consent()->NoticesCreated()[0].app_key, "sfbx-key");
  EXPECT_TRUE(Consent()->NoticesCreated()[0].force_gdpr);
  EXPECT_FALSE(Consent()->NoticesCreated()[0].force_att);
  Consent()->JoinThreads();
  EXPECT_FALSE(Wrapper().noticeInitialized) << "the ready report waits for the main thread";
  EXPECT_EQ(Consent()->NoticeShows(), 0);

  Step();
  EXPECT_TRUE(Wrapper().noticeInitialized);
  EXPECT_EQ(Consent()->NoticeShows(), 1);
  EXPECT_TRUE(CountLogged("SFBXWrapper OnReadyOnSuccess"));
  // Extra frames show that time alone does not lift the block; only an answer does.
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_FALSE(AdsSetUp()) << "no answer yet";

  ASSERT_TRUE(Consent()->PlayerAnswers(true));
  // The answer is given between frames, and the orchestrator takes note of it in its next update.
  Step();
  EXPECT_TRUE(AdsSetUp());
  EXPECT_EQ(Consent()->NoticesCreated().size(), 1u) << "the start routine runs once";
}

// The stand-in player's answer to the notice comes from the game's settings (the shipped game
// accepts); without the setting the notice stays open.
TEST_F(ConsentTest, TheScriptedPlayerAcceptsRefusesOrStaysSilent) {
  struct Case {
    const char* answer;
    bool adsSetUp;
    bool stillOpen;
  };
  for (const Case& c : {Case{"accept", true, false}, Case{"refuse", false, false}, Case{"silent", false, true}}) {
    RestartRun();
    // Set before the configuration is applied, so the answer is in place when the second frame
    // shows the notice.
    engine->gameSettings().SetOverride(ConsentSdk::kPlayerAnswerSetting, c.answer);
    Apply(Config("ALL", "sfbx-key"));
    Step();
    Consent()->JoinThreads();
    Step();  // the ready SDK shows the notice and the player answers (or not)
    EXPECT_EQ(Consent()->NoticeShows(), 1) << c.answer;
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(AdsSetUp(), c.adsSetUp) << c.answer;
    EXPECT_EQ(Wrapper().ConsentCollected(), c.adsSetUp) << c.answer;
    // PlayerAnswers returns whether a notice was open to answer, so it serves as a probe. It also
    // gives that answer, so it has to come after the other checks.
    EXPECT_EQ(Consent()->PlayerAnswers(true), c.stillOpen) << c.answer << ": the notice is still open";
  }
}

// A refusal also closes the notice, but ConsentCollected stays false, so the orchestrator is still
// loading after ten more frames.
TEST_F(ConsentTest, ARefusalKeepsAdsBlocked) {
  Apply(Config("de;fr", "sfbx-key", "FR"));
  Step();
  Consent()->JoinThreads();
  Step();
  ASSERT_TRUE(Consent()->PlayerAnswers(false));
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FALSE(AdsSetUp());
  EXPECT_FALSE(Wrapper().ConsentCollected());
}

TEST_F(ConsentTest, AnSdkErrorKeepsTheWrapperNotReadyForTheRun) {
  // The outcome is scripted before the first frame, because that frame starts the SDK and its
  // thread may report right away.
  Consent()->Script(ConsentSdk::Ready::Error);
  Apply(Config("ALL", "sfbx-key"));
  for (int i = 0; i < 10; ++i) {
    Step();
    // Joining in every pass gives any further attempt by the wrapper the chance to report before
    // the next frame.
    Consent()->JoinThreads();
  }
  EXPECT_FALSE(Wrapper().Initialized());
  EXPECT_FALSE(AdsSetUp());
  EXPECT_EQ(Consent()->NoticeShows(), 0);
  EXPECT_TRUE(CountLogged("SFBXWrapper OnReadyOnError"));
}

// No consent needed here: ready at once without a notice, ads start a frame later. Consent needed
// but no key: ready without a notice, and blocked for the run.
TEST_F(ConsentTest, WithoutANoticeTheCountryAloneDecides) {
  Apply(Config("", "sfbx-key"));
  Step();
  EXPECT_TRUE(Wrapper().Initialized());
  Step();
  EXPECT_TRUE(AdsSetUp());
  EXPECT_TRUE(Consent()->NoticesCreated().empty());

  // The first half left the wrapper ready and the ads set up, so the second half needs a new run
  // to show a block.
  RestartRun();
  Apply(Config("ALL", ""));
  for (int i = 0; i < 5; ++i) Step();
  // Ready does not mean permitted: the wrapper is initialised here while the ads remain blocked.
  EXPECT_TRUE(Wrapper().Initialized());
  EXPECT_FALSE(AdsSetUp());
  EXPECT_TRUE(Consent()->NoticesCreated().empty());
}

// Asked before any configuration exists, the connector waits for one, checking every 100 ms.
TEST_F(ConsentTest, TheStartWaitsForTheConfiguration) {
  SFBXAdServicesBlocker blocker;
  EXPECT_TRUE(blocker.ShouldBlock());
  // Four frames of 50 ms cover two checks of 100 ms, and neither finds a configuration.
  for (int i = 0; i < 4; ++i) Step(0.05f);
  EXPECT_FALSE(Wrapper().Initialized());
  ASSERT_TRUE(AppConfig::InitData(Config("", "")));
  // Three frames make 150 ms, longer than one interval, so a check falls within them wherever the
  // configuration arrived in the cycle.
  Step(0.05f);
  Step(0.05f);
  Step(0.05f);
  EXPECT_TRUE(Wrapper().Initialized());
  EXPECT_FALSE(blocker.ShouldBlock());
}

TEST_F(ConsentTest, TheFacadeReportsTheSettingsButtonOnlyOnAChange) {
  std::vector<bool> reported;
  ASSERT_TRUE(ConsentPackage::impl) << "installed at load time";
  // The listener writes to a local vector, so it is removed by this id before the test ends.
  const int id = ConsentPackage::AddOnCanShowSettingsValueChanged([&](bool v) { reported.push_back(v); });
  Apply(Config("ALL", "sfbx-key"));
  Step();
  Consent()->JoinThreads();
  Step();
  EXPECT_FALSE(ConsentPackage::CanShowSettingsPopup());
  ConsentPackage::ShowSettingsPopup();
  EXPECT_EQ(Consent()->SettingsShows(), 0) << "no settings before consent";
  ASSERT_TRUE(Consent()->PlayerAnswers(true));
  EXPECT_TRUE(ConsentPackage::CanShowSettingsPopup());
  // Both calls find the value still true, so they add nothing: the list holds the single change
  // from false to true.
  Wrapper().SetInitialized();
  Wrapper().SetInitialized();
  EXPECT_EQ(reported, std::vector<bool>{true});
  ConsentPackage::ShowSettingsPopup();
  EXPECT_EQ(Consent()->SettingsShows(), 1);
  ConsentPackage::ShowConsentPopup();
  // The first show came from the ready SDK; this request makes the second.
  EXPECT_EQ(Consent()->NoticeShows(), 2);
  ConsentPackage::RemoveOnCanShowSettingsValueChanged(id);
  EXPECT_EQ(Wrapper().OnCanShowSettingsValueChanged.size(), 0u);
}

TEST_F(ConsentTest, WithoutAPackageTheFacadeAnswersDefaults) {
  // Drops the package that the load-time registration installed. The facade must then answer
  // false, hand out id 0 and log the popup request instead of failing.
  ConsentPackage::ResetForTests();
  EXPECT_FALSE(ConsentPackage::CanShowSettingsPopup());
  EXPECT_EQ(ConsentPackage::AddOnCanShowSettingsValueChanged([](bool) {}), 0);
  ConsentPackage::ShowConsentPopup();
  EXPECT_TRUE(CountLogged("no consent package installed"));
}

TEST_F(ConsentTest, TheSelfTestReportsCountryReadinessAndConsent) {
  auto test = engine::ClassRegistry::Global().Create<Kestrova::IntegrationTest>("Kestrova.SFBXConsentTest");
  ASSERT_TRUE(test);
  using R = Kestrova::IntegrationTestResult::Result;
  auto lines = test->TestIntegration();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "SFBXConsent");
  EXPECT_EQ(lines[0].result, R::Warning);
  EXPECT_EQ(lines[1].text, "Consent should be requested in current country: False");
  EXPECT_EQ(lines[1].result, R::Warning);
  EXPECT_EQ(lines[2].text, "SFBX Initialized: False");
  EXPECT_EQ(lines[3].text, "Consent Collected: 'False'");
  // Uncollected consent still counts as Succeeded while the country line says False, so text and
  // result are checked separately.
  EXPECT_EQ(lines[3].result, R::Succeeded);

  Apply(Config("ALL", "sfbx-key"));
  Step();
  Consent()->JoinThreads();
  Step();
  Consent()->PlayerAnswers(true);
  lines = test->TestIntegration();
  EXPECT_EQ(lines[0].result, R::Succeeded);
  EXPECT_EQ(lines[1].text, "Consent should be requested in current country: True");
  EXPECT_EQ(lines[1].result, R::Succeeded);
  EXPECT_EQ(lines[2].text, "SFBX Initialized: True");
  EXPECT_EQ(lines[2].result, R::Succeeded);
  EXPECT_EQ(lines[3].text, "Consent Collected: 'True'");

  ASSERT_EQ(SFBXConsentPackageVersions::versions.size(), 2u);
  EXPECT_EQ(SFBXConsentPackageVersions::versions[0].ToString(), "Kestrova SFBXConsent: 1.0.10 December 18, 2023");
  // The trailing space belongs to the expected text; unlike the first entry, this one has no date
  // after the version.
  EXPECT_EQ(SFBXConsentPackageVersions::versions[1].ToString(), "SFBXConsent Android: 3.1.2 ");
}

}  // namespace
