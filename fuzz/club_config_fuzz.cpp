// The readers of the club configuration over arbitrary text: the document (downloaded or cached),
// the analytics quotas it carries as a nested text, and the escapes of its texts.

#include <stdexcept>
#include <string>
#include <vector>

#include "club/config/escape_sequences.h"
#include "club/config/subscription_data.h"
#include "club/config/subscription_events_config.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using namespace Kestrova::Subscription::Config;
  std::string error;
  if (const auto document = SubscriptionData::FromText(text, 4 * 1024 * 1024, &error)) {
    for (const auto& settings : document->settings) {
      try {
        SubscriptionEventsConfig::FromText(settings.firebase_tracking_config).CanSendEvent("e", "s");
      } catch (const std::runtime_error& e) {
        if (std::string(e.what()).size() > 200) __builtin_trap();
      }
    }
  } else if (error.size() > 200) {
    __builtin_trap();  // messages stay short whatever the input
  }
  const std::string resolved = EscapeSequences::Resolve(text);
  if (resolved.size() > text.size() * 2 + 4) __builtin_trap();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      R"({"version": "2.0.5", "games": [{"bundle": "com.kestrova.app.x.free", "active": true, "rew": true}],
          "translations": [{"sign_in_title_v2": "a\\nb\\u00e9\\x41\\101\\cA\\"}, null],
          "settings": [{"firebase_tracking_config": "{\"trackedEvents\": [{\"ev\": \"e\", \"en\": true, \"mev\": 2,
          \"sev\": [{\"ev\": \"s\", \"en\": true, \"mev\": 1}]}]}"}]})",
      R"({"version": "1.2.3.4.5", "firebase_endpoints": [{"silent_sign_in": 7}]})",
      R"(\uD83D\uDE00\uD83D\u12\x\c)",
      "{\"version\": \"" + std::string(1 << 20, '9') + "\"}",
      "{\"games\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
  };
}
