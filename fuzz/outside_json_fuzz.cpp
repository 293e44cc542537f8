// The JSON readers of outside files over arbitrary text: the saved-data file and the remote
// configuration document. Seeds include documents far deeper and longer than mutations reach.

#include <string>
#include <vector>

#include "core/config/app_config_data.h"
#include "core/saved_data_parser_pairs.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Kestrova::SavedDataParserPairs pairs;
  std::string error;
  if (!Kestrova::SavedDataParserPairs::Parse(text, pairs, error)) {
    // Messages stay short whatever the input: no text of it is quoted.
    if (error.size() > 200) __builtin_trap();
  } else {
    pairs.ToDictionary();
  }
  try {
    std::vector<std::string> problems;
    Kestrova::AppConfigData::Parse(text, &problems);
    for (const auto& problem : problems) {
      if (problem.size() > 400) __builtin_trap();
    }
  } catch (const Kestrova::AppConfigParseError& e) {
    if (std::string(e.what()).size() > 200) __builtin_trap();
  }
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "{\n\t\"pairs\":[\n\t\t{\n\t\t\t\"k\":\"coins\",\n\t\t\t\"v\":\"12\"\n\t\t}\n\t]\n}\n   ",
      R"({"info": {"bundle_id": "com.kestrova.app.x.free", "production_app_id": "2001"}, "ads": [{"keyword": "k",
          "ad": [{"ad_id": 1, "enabled": true}]}], "ad_networks": [{"ad_network_id": 3, "settings": {"enabled": true}}],
          "settings": {"ads_enabled": true, "first_ad_delay": 30, "ab_tests": {"tests": [{"test_id": 1,
          "percentage": 0.5, "variants": [{"variant_id": 2}]}]}}})",
      R"({"settings": {"first_ad_delay": 1e999, "ad_reward_time": "ten"}, "pairs": [1, {"k": []}]})",
      // Deep: lists and objects nested 100,000 levels.
      "{\"pairs\":[" + std::string(100000, '[') + std::string(100000, ']') + "]}",
      "{\"settings\":" +
          [] {
            std::string deep;
            for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
            return deep + "1" + std::string(100000, '}');
          }() +
          "}",
      // Large: a string of 2 MB that never ends, and one that does.
      "{\"pairs\":[{\"k\":\"a\",\"v\":\"" + std::string(2 << 20, 'x'),
      "{\"pairs\":[{\"k\":\"a\",\"v\":\"" + std::string(2 << 20, 'x') + "\"}]}",
  };
}
