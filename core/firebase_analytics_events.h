#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Kestrova {

// Analytics events to the analytics SDK, through the native bridge. Main thread.
class FirebaseAnalyticsEvents {
 public:
  static constexpr const char* kSdkClass = "com.google.firebase.analytics.FirebaseAnalytics";
  // A failure of the SDK is logged and dropped.
  static void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters);
};

}  // namespace Kestrova
