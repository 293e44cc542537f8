#pragma once

#include <string>
#include <vector>

namespace Kestrova::Ads {

// The legacy analytics facade. Its tracking calls send nothing, by design: the live analytics go
// through `FirebaseWrapper` and the analytics helper. Each call is kept in `recordedCalls`, the only
// trace such a call leaves, so that the callers' tests can see what they tracked.
class GoogleAnalytics {
 public:
  // The analytics switch, decided from the configuration: false without settings, with `ga_disabled`
  // or with an empty `ga_disabled_countries`; otherwise true unless the configuration's country is
  // one of the ";"-separated entries (any letter case, entries not trimmed).
  static bool CanSendEvent();

  static void TrackPageview(const std::string& _page);
  static void TrackEvent(const std::string& _category, const std::string& _action, const std::string& _label,
                         int _value);

  // "TrackPageview(page)" and "TrackEvent(category,action,label,value)", oldest first; the latest
  // ones only (engine/bounded_record.h), as the game tracks a page at every scene.
  static std::vector<std::string> recordedCalls;
  static void ResetForTests() { recordedCalls.clear(); }
};

}  // namespace Kestrova::Ads
