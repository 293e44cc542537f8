#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/eventservice/event_config.h"
#include "core/config/config_record.h"

namespace Kestrova::OvikPulsePackage {

// The event service's configuration of this client: where events go (`trackingEndpoint`), which
// kinds and names may be sent and how often, the session's length limit, the burst limit, and the
// values copied into every event (country, platform, the service's time). Absent keys keep the
// zero value; `customEvents` absent counts as empty, `defaultEvents` must be there.
#define KESTROVA_OVIK_PULSE_CONFIG_FIELDS(F)                              \
  F(std::optional<std::string>, country, std::nullopt)                    \
  F(std::string, trackingEndpoint, {})                                    \
  F(bool, defaultEventsEnabled, false)                                    \
  F(bool, customEventsEnabled, false)                                     \
  F(double, maxSessionLength, 0.0)                                        \
  F(std::string, value_schema, {})                                        \
  F(int, platformId, 0)                                                   \
  F(std::int64_t, timestamp, 0)                                           \
  F(bool, eventThrottlingEnabled, false)                                  \
  F(int, eventThrottlingWindow, 0)                                        \
  F(int, eventThrottlingThreshold, 0)                                     \
  F(std::optional<std::vector<EventConfig>>, defaultEvents, std::nullopt) \
  F(std::vector<EventConfig>, customEvents, {})

class OvikPulseConfig {
 public:
  KESTROVA_CONFIG_RECORD(OvikPulseConfig, KESTROVA_OVIK_PULSE_CONFIG_FIELDS)

  // Reads the service's reply. Throws std::runtime_error when the text is no JSON object; a value
  // of the wrong type keeps its field's zero value and adds a line to `problems`.
  static OvikPulseConfig Parse(const std::string& text, std::vector<std::string>* problems = nullptr);

  // A configuration the client can work with: it has its default rules and an endpoint.
  bool IsValid() const { return defaultEvents.has_value() && !trackingEndpoint.empty(); }

  // With the burst limit switched on, every rule of both lists gets the configuration's window and
  // threshold; otherwise nothing changes.
  void UpdateEventThrottling();
};

}  // namespace Kestrova::OvikPulsePackage
