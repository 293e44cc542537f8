/*
 * Checks how a configuration text becomes records: which fields are read, which defaults stay, and
 * what is reported. Parse throws when the text is no JSON object, but a value of the wrong type
 * only adds a line to the problem list and leaves the default in place. ConfigWriter turns records
 * back into JSON, and together with ForEachField it lets a test walk over the declared fields, so
 * a newly declared field fails the test until the fixture sets it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/app_config_data.h"
#include "core/config/config_reader.h"
#include "support/folder_files.h"

namespace {

using Kestrova::AppConfigData;
using Kestrova::AppConfigParseError;
using Kestrova::ConfigRecord;
using Kestrova::ConfigWriter;

// Falls back to the working directory when GAME_SOURCE_DIR is not set, so the tests then have to
// be started from the source root.
std::filesystem::path SourceDir() {
  const char* dir = std::getenv("GAME_SOURCE_DIR");
  return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::current_path();
}

using test_support::ReadFile;

// These traits let the walk below tell lists and optionals from plain values at compile time.
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

// Every declared field of the record (and of the records inside it) holds a value other than its
// default: the fixture sets each one, so a field the reader skipped shows up here by its path.
template <ConfigRecord T>
void ExpectEveryFieldRead(const T& record, const std::string& path) {
  // Both sides are compared as JSON, so one comparison serves fields of different types. Reading a
  // const object with [] requires the key to exist, so the writer has to emit the declared keys
  // even at their defaults.
  const nlohmann::json read = ConfigWriter::Write(record);
  const nlohmann::json defaults = ConfigWriter::Write(T{});
  T::ForEachField(record, [&](std::string_view key, const auto& field) {
    const std::string where = path + "." + std::string(key);
    using F = std::decay_t<decltype(field)>;
    EXPECT_NE(read[std::string(key)], defaults[std::string(key)]) << where << " kept its default";
    // A record already differs from its default when one inner field does, so the walk goes down
    // to find the others. The branches must be if constexpr, because value_type and the member
    // calls do not exist for a plain field such as an int.
    if constexpr (ConfigRecord<F>) {
      ExpectEveryFieldRead(field, where);
    } else if constexpr (IsOptional<F>::value) {
      if constexpr (ConfigRecord<typename F::value_type>) {
        EXPECT_TRUE(field.has_value()) << where << " was not read";
        if (field) ExpectEveryFieldRead(*field, where);
      }
    } else if constexpr (IsVector<F>::value) {
      if constexpr (ConfigRecord<typename F::value_type>) {
        // Each element is walked on its own, so one well filled entry cannot hide a missing field
        // in another.
        for (std::size_t i = 0; i < field.size(); ++i) ExpectEveryFieldRead(field[i], where + "[" + std::to_string(i) + "]");
      }
    }
  });
}

TEST(AppConfigFormat, FullDocumentFixtureReadsEveryFieldOfEveryRecord) {
  const std::string text = ReadFile(SourceDir() / "tests/core/fixtures/app_config_full.json");
  ASSERT_FALSE(text.empty());
  std::vector<std::string> problems;
  const AppConfigData data = AppConfigData::Parse(text, &problems);
  // The streamed part runs only when the check fails, so front is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();

  ExpectEveryFieldRead(data, "root");
  // The writer is the reader's inverse over the declared keys, and the fixture declares nothing else.
  EXPECT_EQ(ConfigWriter::Write(data), nlohmann::json::parse(text));

  // A few values spelled out, so that a fault shared by the reader and the writer still shows.
  EXPECT_EQ(data.info.bundle_id, "bundle_id-info");
  EXPECT_EQ(data.ads.at(0).ad.at(0).key_no_comp, "pkn");
  EXPECT_EQ(data.ads.at(0).ad.at(0).fill_rate, 90);
  EXPECT_EQ(data.ad_networks.at(0).settings->max_in_game_attempts, 6);
  EXPECT_EQ(data.settings.ab_tests.tests.at(1).variants->at(0).parameters, "p-c");
  EXPECT_DOUBLE_EQ(data.settings.ab_tests.tests.at(0).percentage, 0.3);
  EXPECT_DOUBLE_EQ(data.settings.ad_rates_by_ad_network.at(0).rates_by_country.at(0).static_, 0.3);
  EXPECT_EQ(data.settings.ad_priorities.at(0).ad_networks, (std::vector<int>{4, 1}));
  EXPECT_EQ(data.settings.allow_webview_navigation, true);
  EXPECT_EQ(data.settings.soomla_app_key, "soomla_app_key-value");
}

TEST(AppConfigFormat, MissingKeysKeepTheBuiltInDefaults) {
  // The unknown key settings_extra is passed over, and the empty ad object still yields an entry
  // with default fields.
  const AppConfigData data = AppConfigData::Parse(R"({"settings": {}, "ad_networks": [{"ad_network_id": 4}],
      "settings_extra": 1, "ads": [{"keyword": "start", "ad": [{}]}]})");
  EXPECT_FLOAT_EQ(data.settings.ad_reward_time, 10.0f);
  EXPECT_FLOAT_EQ(data.settings.unscaled_delta_time_cap, 5.0f);
  EXPECT_DOUBLE_EQ(data.settings.ga_track_amount, 1.0);
  EXPECT_FALSE(data.settings.ads_enabled);
  // An entry without its settings record: the record is absent, its defaults stand in for it.
  EXPECT_FALSE(data.ad_networks.at(0).settings.has_value());
  const auto& limits = data.ad_networks.at(0).SettingsOrDefault();
  EXPECT_FALSE(limits.enabled);
  for (int limit : {limits.max_interstitial_attempts, limits.max_interstitial_video_attempts,
                    limits.max_rewarded_video_attempts, limits.max_panel_attempts, limits.max_banner_attempts,
                    limits.max_in_game_attempts}) {
    EXPECT_EQ(limit, -1);
  }
  EXPECT_EQ(data.ads.at(0).ad.at(0), Kestrova::AppConfigAd{});
  const auto rates = AppConfigData::Parse(R"({"settings": {"ad_rates_by_ad_network": [{}]}})");
  EXPECT_EQ(rates.settings.ad_rates_by_ad_network.at(0).ad_service_id, -1);
}

struct WrongTypeCase {
  const char* settings;         // the "settings" object of the document
  const char* problem;          // the start of the logged line; none when the value is accepted
  // A function rather than an expected value, because the rows look at fields of different types.
  std::function<bool(const Kestrova::AppConfigSettings&)> holds;
};

TEST(AppConfigFormat, WrongTypedValuesAreLoggedAndKeepTheDefault) {
  // 30000000000 is a whole number but beyond the 2147483647 of a 32-bit int, so it is refused for
  // its range, while 2.5 is refused for its fraction. The path in a line carries the list index
  // counted from 0, as in ad_networks[1] for the second entry.
  const std::vector<WrongTypeCase> cases = {
      {R"({"ad_reward_time": "fast"})", "settings.ad_reward_time: expected a number, found string",
       [](const auto& s) { return s.ad_reward_time == 10.0f; }},
      {R"({"ads_enabled": 1})", "settings.ads_enabled: expected a bool, found number",
       [](const auto& s) { return !s.ads_enabled; }},
      {R"({"first_ad_delay": 2.5})", "settings.first_ad_delay: expected a whole number",
       [](const auto& s) { return s.first_ad_delay == 0; }},
      {R"({"first_ad_delay": 30000000000})", "settings.first_ad_delay: expected an int in range",
       [](const auto& s) { return s.first_ad_delay == 0; }},
      {R"({"ab_tests": []})", "settings.ab_tests: expected an object, found array",
       [](const auto& s) { return s.ab_tests.tests.empty(); }},
      {R"({"ad_priorities": {"type": "video"}})", "settings.ad_priorities: expected a list, found object",
       [](const auto& s) { return s.ad_priorities.empty(); }},
      // Elements of the wrong type are left out of their list; the rest of the list stays.
      {R"({"ad_priorities": [{"type": "video", "ad_networks": [4, "six", 7]}]})",
       "settings.ad_priorities[0].ad_networks[1]: expected an int, found string",
       [](const auto& s) { return s.ad_priorities.at(0).ad_networks == std::vector<int>{4, 7}; }},
      {R"({"ad_rates_by_ad_network": [3, {"ad_service_id": 6}]})",
       "settings.ad_rates_by_ad_network[0]: expected an object, found number",
       [](const auto& s) { return s.ad_rates_by_ad_network.size() == 1 && s.ad_rates_by_ad_network[0].ad_service_id == 6; }},
      // Accepted as they are: a whole float for an int, an int for a float, null as a missing key.
      {R"({"first_ad_delay": 30.0, "ad_reward_time": 12, "next_ad_delay": null})", nullptr,
       [](const auto& s) { return s.first_ad_delay == 30 && s.ad_reward_time == 12.0f && s.next_ad_delay == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    std::vector<std::string> problems;
    const auto data = AppConfigData::Parse(std::string(R"({"settings": )") + c.settings + "}", &problems);
    if (c.problem == nullptr) {
      EXPECT_TRUE(problems.empty());
    } else {
      // One fault must give exactly one line; the ASSERT also keeps the next check from indexing
      // an empty list.
      ASSERT_EQ(problems.size(), 1u);
      // rfind from position 0 can match only at the start, so this is a prefix test and the rest
      // of the line stays open.
      EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
    }
    EXPECT_TRUE(c.holds(data.settings));
  }
}

TEST(AppConfigFormat, ProblemLinesNeverQuoteTheValue) {
  std::vector<std::string> problems;
  // Both keys expect a string and get an object and a number, so two lines are logged.
  AppConfigData::Parse(R"({"settings": {"singular_api_secret": {"s": "topsecret-42"}, "soomla_app_key": 987654}})",
                       &problems);
  ASSERT_EQ(problems.size(), 2u);
  for (const auto& line : problems) {
    EXPECT_EQ(line.find("topsecret"), std::string::npos) << line;
    EXPECT_EQ(line.find("987654"), std::string::npos) << line;
  }
}

TEST(AppConfigFormat, TextsThatAreNoDocumentObjectThrow) {
  // The list and the quoted string are valid JSON but not objects; the last text breaks off before
  // its closing braces.
  for (const char* text : {"", "<html>502 Bad Gateway</html>", "[1, 2]", "\"key-abc\"", R"({"settings": {"a": 1)"}) {
    SCOPED_TRACE(text);
    try {
      AppConfigData::Parse(text);
      ADD_FAILURE() << "parsed";
    } catch (const AppConfigParseError& e) {
      // Errors of the JSON library quote the text last read, so passing its message on would carry
      // pieces of the document to whoever reports the error.
      const std::string message = e.what();
      EXPECT_EQ(message.find("Gateway"), std::string::npos) << message;
      EXPECT_EQ(message.find("key-abc"), std::string::npos) << message;
    }
  }
}

TEST(AppConfigFormat, TheGamesEmbeddedDocumentIsCompleteAndClean) {
  const std::string text = ReadFile(SourceDir() / "game/resources/app_config.android.json");
  std::vector<std::string> problems;
  const AppConfigData data = AppConfigData::Parse(text, &problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Every declared settings key is spelled out in the shipped document.
  const nlohmann::json settings = nlohmann::json::parse(text).at("settings");
  const nlohmann::json declared = ConfigWriter::Write(data.settings);
  // The raw JSON has to be searched, because the parsed record fills a missing key with its
  // default and hides the gap. Only the top level of settings is compared.
  for (const auto& [key, value] : declared.items()) EXPECT_TRUE(settings.contains(key)) << key;
  EXPECT_FALSE(data.ads.empty());
  EXPECT_FALSE(data.ad_networks.empty());
  ASSERT_EQ(data.settings.ab_tests.tests.size(), 1u);
  ASSERT_TRUE(data.settings.ab_tests.tests[0].variants);
  EXPECT_FALSE(data.settings.ab_tests.tests[0].variants->empty());
  EXPECT_TRUE(data.settings.ads_enabled);
  EXPECT_EQ(data.info.country, "");
}

}  // namespace
