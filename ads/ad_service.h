#pragma once

#include <string>

#include "core/config/app_config_ad_network.h"

namespace Kestrova::Ads {

// The base of every ad-network connector: registered with AdServices when the application loads,
// handed its network's configuration and started by the orchestrator, then stepped every frame.
class AdService {
 public:
  explicit AdService(int service_id, std::string title = {}) : service_id(service_id), title(std::move(title)) {}
  virtual ~AdService() = default;

  // The network's configuration entry (keys, test mode, attempt limits).
  virtual void SetData(const AppConfigAdNetwork& data) {
    title = data.title;
    test_mode = data.SettingsOrDefault().test_mode;
  }
  // Starts the network's SDK; may throw (the orchestrator logs it and leaves the connector out).
  virtual void Init() {}
  virtual void Update() {}
  virtual void OnApplicationPause(bool paused) {}

  const int service_id;
  std::string title;
  int test_mode = 0;
};

}  // namespace Kestrova::Ads
