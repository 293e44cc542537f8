/*
 * Runs the ad orchestrator's start-up one frame at a time and compares what it did with a journal
 * that fake connectors write. SetUp registers connectors 4, 6 and 7, Init puts the orchestrator
 * into its loading state, AppConfig::InitData supplies the networks, and a later Step matches
 * networks to connectors and settles the state. The journal fixes the order of the calls, while
 * the state and the log lines show the outcome. AdServices, AppConfig and SavedData hold static
 * state, so each test sets its inputs before the Step that reads them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/config_fixture.h"

namespace {

using Kestrova::AppConfig;
using Kestrova::Ads::AdService;
using Kestrova::Ads::AdServices;

// A connector that writes what the orchestrator does to it into a shared journal.
class JournalService : public AdService {
 public:
  // With fail set, Init throws after writing its journal line, so a failed start still leaves a
  // trace.
  JournalService(int id, std::vector<std::string>* journal, bool fail = false)
      : AdService(id), journal_(journal), fail_(fail) {}
  // The base class runs first because it takes over the network's data, such as the title that the
  // tests read back as "net4" and "bare".
  void SetData(const Kestrova::AppConfigAdNetwork& data) override {
    AdService::SetData(data);
    journal_->push_back("SetData " + std::to_string(service_id));
  }
  void Init() override {
    journal_->push_back("Init " + std::to_string(service_id));
    if (fail_) throw std::runtime_error("no SDK");
  }
  void Update() override { ++updates; }
  void OnApplicationPause(bool paused) override {
    journal_->push_back("Pause " + std::to_string(service_id) + (paused ? " on" : " off"));
  }
  int updates = 0;

 private:
  std::vector<std::string>* journal_;
  bool fail_;
};

class Blocker : public Kestrova::Ads::IAdServiceInitBlocker {
 public:
  // Asked again on later frames, so a test can release the start by flipping the flag.
  bool ShouldBlock() override { return blocking; }
  bool blocking = true;
};

class AdServicesStartTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // The orchestrator on its own: without the consent package's blocker (its own tests cover it).
    AdServices::initBlockers.clear();
    AdServices::unintialized_ad_services.clear();  // only the journal's connectors
    // The fixture keeps its own shared pointers, so a test can still read a connector that the
    // orchestrator has dropped. Indexes 0, 1 and 2 are ids 4, 6 and 7, and only 7 throws.
    for (int id : {4, 6, 7}) {
      services.push_back(std::make_shared<JournalService>(id, &journal, id == 7));
      AdServices::RegisterAdService(services.back());
    }
  }
  // Networks 4 (allows players over the limit), 6 (does not), 7 (fails to start), 9 (no
  // connector) and a disabled 6.
  static std::string Networks(bool ads_enabled = true) {
    auto network = [](int id, bool enabled, bool allow) {
      return R"({"ad_network_id": )" + std::to_string(id) + R"(, "title": "net)" + std::to_string(id) +
             R"(", "settings": {"enabled": )" + (enabled ? "true" : "false") + R"(, "allow_no_comp": )" +
             (allow ? "true" : "false") + "}}";
    };
    // The disabled 6 stands before the enabled 6, so matching must look past a disabled entry with
    // the same id. The delays 80 and 300 differ from the values after Init, 90 and 600, which
    // shows whether the configuration was applied.
    return R"({"info": {}, "ads": [{"keyword": "start", "location_id": 1, "ad": [{"ad_network_id": 4, "key": "k", "type": "video", "enabled": true}]}], "settings": {"soomla_app_key": "", "ads_enabled": )" +
           std::string(ads_enabled ? "true" : "false") +
           R"(, "first_ad_delay": 45, "next_ad_delay": 80, "forced_video_ad_interval": 300,
              "ad_priorities": [{"type": "video", "ad_networks": [6, 4]}]},
            "ad_networks": [)" +
           network(6, false, false) + "," + network(4, true, true) + "," + network(6, true, false) + "," +
           network(7, true, true) + "," + network(9, true, true) + "]}";
  }
  std::vector<std::string> journal;
  std::vector<std::shared_ptr<JournalService>> services;
};

TEST_F(AdServicesStartTest, InitResetsTheTimersAndEntersLoadingConfigUnlessWaitingForPrivacy) {
  std::vector<int> states;
  AdServices::OnStateChange.Add([&](int s) { states.push_back(s); });
  AdServices::Init();
  // A second Init while already loading must not announce the state again, so the listener hears
  // one change.
  AdServices::Init();
  EXPECT_EQ(states, std::vector<int>{AdServices::STATE_LOADING_CONFIG});
  EXPECT_EQ(AdServices::next_ad_delay, 90);
  EXPECT_EQ(AdServices::forced_location_delay, 600);
  // Init must leave this state alone, or a repeated call would skip the wait for the player's
  // privacy choices.
  AdServices::SetState(AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
  AdServices::Init();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
}

TEST_F(AdServicesStartTest, WaitsForTheLoadedConfigurationAndItsBlockersThenStartsTheMatchingConnectors) {
  auto blocker = std::make_shared<Blocker>();
  // SetUp emptied the blocker list, so this is the only thing that can hold the start back once
  // the configuration is loaded.
  AdServices::AddInitBlocker(blocker);
  AdServices::Init();
  Kestrova::SoomlaWrapper::ResetForTests();  // the configuration stays loading until the test says
  ASSERT_TRUE(AppConfig::InitData(Networks()));
  Step();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_LOADING_CONFIG) << "the configuration is not loaded yet";
  AppConfig::SetState(AppConfig::STATE_LOADED);
  Step();
  // A second blocked frame shows that the blocker is not a one-time check.
  Step();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_LOADING_CONFIG) << "blocked";
  EXPECT_FALSE(AdServices::ad_services_initialized);
  blocker->blocking = false;
  Step();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  // Id 6 appears once because its disabled entry is skipped, and 9 is absent because no connector
  // has that id. "Init 7" is there because the line is written before the throw.
  EXPECT_EQ(journal, (std::vector<std::string>{"SetData 4", "Init 4", "SetData 6", "Init 6", "SetData 7", "Init 7"}));
  // The three are connectors 4 and 6 plus the placeholder; the exception from 7 does not stop the
  // rest from starting.
  ASSERT_EQ(AdServices::ad_services.size(), 3u)
      << "the connector that failed to start is left out; the placeholder joins";
  EXPECT_EQ(AdServices::ad_services[0]->title, "net4");
  EXPECT_EQ(CountLogged("Failed to add ad service ID: net7 with error: no SDK"), 1);
  EXPECT_EQ(CountLogged("Initializing AdServices with age over False, age 1, data False"), 1);
  EXPECT_EQ(CountLogged("AdServices state: STATE_DISABLED (0) -> STATE_LOADING_CONFIG (1)"), 1);
  EXPECT_EQ(CountLogged("AdServices state: STATE_LOADING_CONFIG (1) -> STATE_ENABLED (3)"), 1);
  EXPECT_EQ(CountLogged("AdServices state: "), 2) << "one line per change";
  EXPECT_EQ(AdServices::ad_priorities.at("video"), (std::vector<int>{6, 4}));
  EXPECT_EQ(AdServices::next_ad_delay, 80);
  EXPECT_EQ(AdServices::forced_location_delay, 300);
  // The count of exactly 1 also shows that the frame which enabled the orchestrator did not yet
  // update its connectors.
  Step();
  EXPECT_EQ(services[0]->updates, 1) << "connectors in use are stepped while enabled";
  EXPECT_EQ(services[2]->updates, 0);

  // Drops the start-up lines so that only the pause calls are compared; 7 is missing because it
  // never joined.
  journal.clear();
  AdServices::OnApllicationPause(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"Pause 4 on", "Pause 6 on"}));
}

TEST_F(AdServicesStartTest, PlayersOverTheAgeLimitOnlyGetNetworksThatAllowIt) {
  // Stored before the Step that picks the networks. Network 6 has allow_no_comp false and drops
  // out, while 4 and 7 allow such players and are still tried.
  Kestrova::SavedData::SetInt("age_over_kids_protection_limit", 1);
  AdServices::Init();
  ASSERT_TRUE(AppConfig::InitData(Networks()));
  // The empty soomla_app_key lets the configuration count as loaded at once, so a single Step is
  // enough here.
  ASSERT_TRUE(AppConfig::state() == AppConfig::STATE_LOADED);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"SetData 4", "Init 4", "SetData 7", "Init 7"}));
}

TEST_F(AdServicesStartTest, AdsSwitchedOffOrNoConnectorLeaveTheOrchestratorDisabled) {
  AdServices::Init();
  ASSERT_TRUE(AppConfig::InitData(Networks(false)));
  Step();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_DISABLED);
  // With ads switched off the connectors are not even given their data.
  EXPECT_TRUE(journal.empty());

  // The connectors are not registered again after this reset, so the second half has ads enabled
  // but nothing to match the networks with.
  AdServices::ResetForTests();
  AdServices::Init();
  AppConfig::initializing_app_config_data = false;
  ASSERT_TRUE(AppConfig::InitData(Networks()));
  Step();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_DISABLED) << "no registered connector";
}

// A network entry without its settings record counts as enabled; its defaults do not allow players
// over the kids-protection age limit.
TEST_F(AdServicesStartTest, ANetworkWithoutSettingsCountsAsEnabled) {
  const std::string config =
      R"({"info": {}, "ads": [{"keyword": "start", "location_id": 1, "ad": [{"ad_network_id": 4, "key": "k", "type": "video", "enabled": true}]}], "settings": {"soomla_app_key": "", "ads_enabled": true},
      "ad_networks": [{"ad_network_id": 4, "title": "bare"}]})";
  for (bool overAge : {false, true}) {
    // Each pass needs a fresh run, and the restart undoes the fixture's preparation, so the
    // blocker and connector lists are set up again with the same connector objects.
    RestartRun();
    AdServices::initBlockers.clear();
    AdServices::unintialized_ad_services.clear();
    for (const auto& service : services) AdServices::RegisterAdService(service);
    // The journal belongs to the fixture and outlives the restart; without this the second pass
    // would still hold the first pass's lines.
    journal.clear();
    Kestrova::SavedData::SetInt("age_over_kids_protection_limit", overAge ? 1 : 0);
    AdServices::Init();
    ASSERT_TRUE(AppConfig::InitData(config));
    Step();
    if (overAge) {
      EXPECT_TRUE(journal.empty()) << "the default settings do not allow players over the limit";
      // The only network was rejected, so the result is the same as with no connector at all.
      EXPECT_EQ(AdServices::state(), AdServices::STATE_DISABLED);
    } else {
      EXPECT_EQ(journal, (std::vector<std::string>{"SetData 4", "Init 4"}));
      EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
      EXPECT_EQ(services[0]->title, "bare");
    }
  }
}

TEST_F(AdServicesStartTest, InsideTheEditorNoConnectorIsSetUp) {
  // Must be set before the Step that would set up the connectors.
  engine->application().platform = engine::RuntimePlatform::LinuxEditor;
  AdServices::Init();
  ASSERT_TRUE(AppConfig::InitData(Networks()));
  Step();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(AdServices::ad_services.empty());
  // Set-up counts as done although the list is empty, unlike the blocked case above, where this
  // flag stays false.
  EXPECT_TRUE(AdServices::ad_services_initialized);
  EXPECT_EQ(AdServices::state(), AdServices::STATE_DISABLED);
}

TEST_F(AdServicesStartTest, WaitingForPrivacyNeedsCollectedSettingsAndAnUnlockedInit) {
  // Called before Init, which keeps the waiting state. With true, collecting the settings is not
  // enough and a separate unlock is needed as well.
  AdServices::WaitForPrivacySettings(true);
  AdServices::Init();
  ASSERT_TRUE(AppConfig::InitData(Networks()));
  Step();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
  EXPECT_EQ(services[0]->updates, 0);
  AdServices::SetAgeOverKidsProtectionLimit(false);
  // Collection comes first and the unlock second, so the Step between them shows that the first
  // condition alone does not start the connectors.
  AdServices::PrivacySettingsCollected();
  Step();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS) << "still locked";
  AdServices::UnlockPrivacyInit();
  Step();
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
}

}  // namespace
