#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ads/eventservice/key_value.h"
#include "ads/eventservice/send_result.h"
#include "core/config/config_record.h"

namespace Kestrova::OvikPulsePackage {

class OvikPulseEvent;

// The downloaded rule of one event name: on or off (`en`), the most sends per session (`mts`) and
// parameters per event (`mp`), negative for unlimited, the share of users that send it (`p`) and
// free parameters (`pr`). Beside the download it keeps the session's quota and burst state, which
// start fresh with every process. Main thread.
#define KESTROVA_OVIK_PULSE_EVENT_CONFIG_FIELDS(F) \
  F(std::string, ev, {})                           \
  F(bool, en, false)                               \
  F(int, mts, 0)                                   \
  F(int, mp, 0)                                    \
  F(double, p, 0.0)                                \
  F(std::optional<std::vector<KeyValue>>, pr, std::nullopt)

class EventConfig {
 public:
  KESTROVA_CONFIG_RECORD(EventConfig, KESTROVA_OVIK_PULSE_EVENT_CONFIG_FIELDS)

  // Sends left in this session; -1 until the first quota check copies `mts` into it.
  int leftEvents = -1;
  bool eventThrottlingEnabled = false;
  // The burst limit banned this name for the session (`en` is then false).
  bool eventThrottlingReached = false;
  double eventThrottlingWindow = 0;  // seconds
  int eventThrottlingThreshold = 0;
  // Relative times of the admitted events still inside the window, oldest first.
  std::deque<float> lastEvents;

  // The rule's checks (on, sampled share, quota) without the parameter count and consuming
  // nothing; `reason` is Success when it answers true.
  bool CanSend(double percentage, SendResult& reason);
  // The user's sampling value lies below `p`.
  bool CheckPercentage(double percentage) const;
  // True for an unlimited rule; otherwise starts the quota from `mts` on the first check and
  // answers whether a send is left.
  bool CheckEventTrackCount();
  // Consumes one send of the quota and, when the burst limit applies, one slot of it.
  void UpdateStats(const OvikPulseEvent& event);
  // Counts the admitted event in the burst window and bans the name once the window holds the
  // threshold's number of events.
  void UpdateThrottling(const OvikPulseEvent& event);
  void SetThrottlingParameters(double window, int threshold);

  // The value of the first free parameter named `key`; the default when there is none.
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  // The value as a decimal integer; the default when absent or not one.
  int GetInt(const std::string& key, int defaultValue) const;
  float GetFloat(const std::string& key, float defaultValue) const;
  // False when absent; otherwise whether the value is "true", "t" or "1" in any case.
  bool GetBool(const std::string& key) const;

 private:
  const std::string* Find(const std::string& key) const;
};

}  // namespace Kestrova::OvikPulsePackage
