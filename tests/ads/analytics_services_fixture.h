#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/firebase_wrapper.h"
#include "core/config_fixture.h"
#include "engine/object.h"
#include "platform/firebase_analytics.h"
#include "platform/singular_sdk.h"

// The core with the load-time registrations run (the analytics listeners included) and the
// analytics stand-ins at hand. `Apply` applies a configuration (loaded at once: no ad-quality key).
class AnalyticsServicesTest : public ConfigTest {
 protected:
  void Apply(const std::string& extra_settings, const std::string& country = "DE") {
    std::string text = Document("app", "", extra_settings);
    const std::string from = R"("country": "DE")";
    text.replace(text.find(from), from.size(), R"("country": ")" + country + R"(")");
    ASSERT_TRUE(Kestrova::AppConfig::InitData(text));
  }
  // A wrapper on a scene object of its own; its first frame starts it.
  void AddFirebaseWrapper() { engine::Object::Create("Firebase")->AddComponent<Kestrova::FirebaseWrapper>(); }
  void Seconds(double seconds) {
    for (double t = 0; t < seconds; t += 0.25) Step();
  }
  std::vector<std::string> EventNames(const std::string& prefix = "ad_") {
    std::vector<std::string> names;
    for (const auto& event : Analytics()->Events())
      if (event.name.rfind(prefix, 0) == 0 || event.name == "custom_event") names.push_back(event.name);
    return names;
  }
  std::shared_ptr<platform::SingularSdk> Singular() {
    return engine->nativeBridge().FindClassAs<platform::SingularSdk>(platform::SingularSdk::kClassName);
  }
  // The attribution SDK's calls as "method" or "method(arg,...)" for text arguments.
  std::vector<std::string> SingularCalls() {
    std::vector<std::string> calls;
    for (const auto& call : Singular()->Calls()) {
      std::string line = call.method;
      std::string args;
      for (const auto& arg : call.args) {
        if (const auto* text = std::get_if<std::string>(&arg)) args += (args.empty() ? "" : ",") + *text;
        if (const auto* list = std::get_if<std::vector<std::string>>(&arg))
          for (const auto& item : *list) args += (args.empty() ? "" : ",") + item;
        if (const auto* flag = std::get_if<bool>(&arg))
          args += (args.empty() ? "" : ",") + std::string(*flag ? "true" : "false");
        if (const auto* number = std::get_if<std::int64_t>(&arg))
          args += (args.empty() ? "" : ",") + std::to_string(*number);
      }
      calls.push_back(args.empty() ? line : line + "(" + args + ")");
    }
    return calls;
  }
};
