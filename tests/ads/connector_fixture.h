#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_data.h"
#include "ads/ad_location.h"
#include "ads/ad_location_keyword.h"
#include "ads/analytics_helper.h"
#include "core/app_config.h"
#include "core/config/app_config_ad_network.h"
#include "core/config_fixture.h"
#include "devtools/console/content_sdk_debugging.h"
#include "support/recording_analytics_listener.h"

// One ad-network connector on its own, over the stand-in of its SDK: `Configure` hands it its
// network entry and starts it, `Unit` gives it an ad unit, `Frames` runs frames (the stand-ins answer
// a frame after each call), `SdkLines` are its console SDK-debug lines, oldest first.
template <class ConnectorT, class SdkT>
class ConnectorTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // Puts empty settings in place, so code that reads them finds an object although no
    // configuration was applied.
    Kestrova::AppConfig::settings.emplace();
    // The queue is static and outlives a test, so lines left by an earlier one are thrown away
    // here.
    Kestrova::Utils::Debug::Console::ContentSDKDebugging::logQueue.DrainOldestFirst();
    connector = std::make_shared<ConnectorT>();
    sdk = engine->nativeBridge().template FindClassAs<SdkT>(SdkT::kClassName);
    // A fatal failure in SetUp keeps the test body from running, so tests may use the SDK pointer
    // unchecked.
    ASSERT_NE(sdk, nullptr);
  }
  void Configure(const std::string& key1, const std::string& key2 = {}, const std::string& key1_no_comp = {},
                 const std::string& key2_no_comp = {}) {
    Kestrova::AppConfigAdNetwork entry;
    // The id comes from the connector itself, so the entry always matches the network under test.
    entry.ad_network_id = connector->service_id;
    entry.title = "kids";
    entry.settings.emplace();
    entry.settings->key1 = key1;
    entry.settings->key2 = key2;
    entry.settings->key1_no_comp = key1_no_comp;
    entry.settings->key2_no_comp = key2_no_comp;
    // The data has to be handed over before Init, which starts the connector with these keys.
    connector->SetData(entry);
    connector->Init();
  }
  std::shared_ptr<Kestrova::Ads::AdData> Unit(const std::string& key, const std::string& type,
                                              const std::string& key_no_comp = "900") {
    auto location = std::make_shared<Kestrova::Ads::AdLocation>();
    location->keyword = std::make_shared<Kestrova::Ads::AdLocationKeyword>("movie_theater");
    auto unit = std::make_shared<Kestrova::Ads::AdData>(connector->service_id, key, key_no_comp, type, location);
    // The unit is built with its location, and the location is then pointed back at the unit, so
    // either can be reached from the other.
    location->ad = unit;
    unit->SetAdService(connector);
    connector->ads.push_back(unit);
    // Keeps the location owned by the fixture after this method returns.
    locations.push_back(location);
    return unit;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // Draining empties the queue, so a second call returns only the lines logged since the first.
  static std::vector<std::string> SdkLines() {
    std::vector<std::string> lines;
    for (const auto& line : Kestrova::Utils::Debug::Console::ContentSDKDebugging::logQueue.DrainOldestFirst())
      lines.push_back(line.message);
    return lines;
  }
  // Impression listeners of the three trackers writing into `impressions` ("<tracker> impression ...").
  void ListenToImpressions() {
    using Kestrova::Ads::Trackers;
    for (const auto& [name, tracker] : std::vector<std::pair<std::string, Trackers>>{
             {"firebase", Trackers::firebase}, {"singular", Trackers::singular}, {"pulse", Trackers::ovikpulse}}) {
      // These join the impression list only, so no day lines appear. They write through a pointer
      // to the fixture's member, which must be alive whenever a show is tracked.
      Kestrova::Ads::AnalyticsHelper::onTrackAdImpressionEvents.push_back(
          std::make_shared<test_support::RecordingAnalyticsListener>(name, tracker, &impressions));
    }
  }

  std::shared_ptr<ConnectorT> connector;
  std::shared_ptr<SdkT> sdk;
  std::vector<std::shared_ptr<Kestrova::Ads::AdLocation>> locations;
  std::vector<std::string> impressions;
};
