#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "core/config_fixture.h"
#include "engine/random_source.h"
#include "support/scripted_ad_service.h"

// The orchestrator over scripted connectors registered like any connector, set up from a
// configuration text the test writes: `Net` and `Ad` build its entries, `Start` applies it and steps
// until the orchestrator has read it. Frames are 0.25 s.
class AdServicesFixture : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    Kestrova::Ads::AdServices::initBlockers.clear();  // without the consent package's blocker
    Kestrova::Ads::AdServices::unintialized_ad_services.clear();  // only the scripted connectors
  }
  std::shared_ptr<test_support::ScriptedAdService> Connector(int id, const std::string& name) {
    auto connector = std::make_shared<test_support::ScriptedAdService>(id, name);
    connector->journal = &journal;
    Kestrova::Ads::AdServices::RegisterAdService(connector);
    return connector;
  }
  static std::string Net(int id, const std::string& title, bool allow_no_comp = true, bool enabled = true,
                         const std::string& extra = "") {
    return R"({"ad_network_id": )" + std::to_string(id) + R"(, "title": ")" + title + R"(", "settings": {"enabled": )" +
           (enabled ? "true" : "false") + R"(, "allow_no_comp": )" + (allow_no_comp ? "true" : "false") + extra + "}}";
  }
  static std::string Ad(int network, const std::string& key, const std::string& type, int priority = 0,
                        int fill_rate = 0, bool enabled = true, int ad_id = 0) {
    return R"({"ad_network_id": )" + std::to_string(network) + R"(, "key": ")" + key + R"(", "key_no_comp": ")" + key +
           R"(_nc", "type": ")" + type + R"(", "priority": )" + std::to_string(priority) + R"(, "fill_rate": )" +
           std::to_string(fill_rate) + R"(, "enabled": )" + (enabled ? "true" : "false") + R"(, "ad_id": )" +
           std::to_string(ad_id) + R"(, "campaign_id": 7})";
  }
  static std::string Location(const std::string& keyword, int id, const std::vector<std::string>& ads) {
    std::string list;
    for (const auto& ad : ads) list += (list.empty() ? "" : ",") + ad;
    return R"({"keyword": ")" + keyword + R"(", "location_id": )" + std::to_string(id) + R"(, "ad": [)" + list + "]}";
  }
  static std::string Config(const std::vector<std::string>& networks, const std::vector<std::string>& locations,
                            const std::string& settings = "") {
    auto join = [](const std::vector<std::string>& items) {
      std::string text;
      for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
      return text;
    };
    return R"({"info": {"bundle_id": ")" + std::string(kBundleId) + R"(", "country": "DE"}, "ads": [)" +
           join(locations) + R"(], "ad_networks": [)" + join(networks) +
           R"(], "settings": {"soomla_app_key": "", "ads_enabled": true, "interstitial_ads_enabled": true,
              "rewarded_ads_enabled": true)" +
           settings + "}}";
  }
  // Applies the configuration and steps until the orchestrator has read it (true when enabled).
  bool Start(const std::string& config) {
    Kestrova::Ads::AdServices::Init();
    if (!Kestrova::AppConfig::InitData(config)) return false;
    for (int i = 0; i < 3 && Kestrova::Ads::AdServices::state() == Kestrova::Ads::AdServices::STATE_LOADING_CONFIG; ++i)
      Step();
    return Kestrova::Ads::AdServices::state() == Kestrova::Ads::AdServices::STATE_ENABLED;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // A seed whose first draw of the orchestrator's range is `r`, so a test chooses the draw.
  static std::uint64_t SeedForDraw(int r) {
    for (std::uint64_t seed = 1;; ++seed) {
      engine::RandomSource source(seed);
      if (source.Range(0, 65535) == r) return seed;
    }
  }
  std::vector<std::string> journal;
};
