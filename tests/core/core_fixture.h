#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/cryptography/aes.h"
#include "core/indicators/indicator_manager.h"
#include "core/math_utils.h"
#include "core/saved_data.h"
#include "core/subscription_facade.h"
#include "core/system_utils.h"
#include "core/utils/time_utils.h"
#include "engine/culture_info.h"
#include "engine/engine_fixture.h"
#include "engine/native_bridge.h"
#include "platform/firebase_analytics.h"

// A fresh engine (every static service starts clean with it). Every log line (information
// included, workers too) is kept under a lock.
class CoreTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Listen();
  }
  // A new run of the application over the same folders: the services' statics start over.
  void RestartApp() {
    Restart();
    Listen();
  }
  void Listen() {
    engine->log().RemoveListener(logId);
    engine->log().AddListener([this](engine::LogType, const std::string& message, const std::string&) {
      std::lock_guard<std::mutex> lock(allMutex);
      all.push_back(message);
    });
  }
  int CountLogged(const std::string& part) {
    std::lock_guard<std::mutex> lock(allMutex);
    int n = 0;
    for (const auto& m : all) n += m.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  std::shared_ptr<platform::FirebaseAnalytics> Analytics() {
    return engine->nativeBridge().FindClassAs<platform::FirebaseAnalytics>(platform::FirebaseAnalytics::kClassName);
  }
  std::vector<std::string> RecoveredCauses() {
    std::vector<std::string> causes;
    for (const auto& event : Analytics()->EventsNamed("saved_data_recovered"))
      causes.push_back(event.parameters.at("error_cause"));
    return causes;
  }

  std::mutex allMutex;
  std::vector<std::string> all;
};
