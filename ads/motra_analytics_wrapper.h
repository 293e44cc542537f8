#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kestrova {

// The engine vendor's analytics service: created on the first use of `instance`, which starts the
// vendor's services core and the analytics service and settles the required consents ("PIPL" is
// refused); custom events tracked before the start has finished wait for it. Logs to the console
// under the service MotraAnalytics. Main thread.
class MotraAnalyticsWrapper {
 public:
  static constexpr const char* kServicesClass = "com.motra.services.MotraServices";

  static MotraAnalyticsWrapper& instance();
  // Returns at once; sent once the start has finished (an empty name sends nothing, no map an
  // empty one).
  void TrackCustomEvent(const std::string& event_name, std::optional<nlohmann::json> parameters = std::nullopt);

  // Whether the start has finished (none while it runs).
  static std::optional<bool> initialized_source() { return initialized_source_; }
  static void ResetForTests();

 private:
  MotraAnalyticsWrapper() = default;
  void Init();
  void AskForConsents();
  void Complete();
  void Send(const std::string& event_name, const nlohmann::json& parameters);

  static std::unique_ptr<MotraAnalyticsWrapper> _instance;
  static std::optional<bool> initialized_source_;
  static int generation_;
  std::vector<std::pair<std::string, nlohmann::json>> waiting_;
};

}  // namespace Kestrova
