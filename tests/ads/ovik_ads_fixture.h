#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/ovikads/ovik_ads.h"
#include "core/core_fixture.h"
#include "engine/native_bridge.h"
#include "engine/native_object.h"
#include "engine/object.h"
#include "platform/house_ad_sdk.h"

// A fresh engine with the stand-in of the house-ad SDK. `Facade` puts the facade on a new object;
// `Methods` are the SDK's calls, oldest first; `Args` describes one call's arguments by kind
// ("int 5", "bool true", "text x", "activity", "context", "offset 3,4", "null").
class OvikAdsFixture : public CoreTest {
 protected:
  using OvikAds = Kestrova::OvikAdsPackage::OvikAds;
  using Sdk = platform::HouseAdSdk;

  void SetUp() override {
    CoreTest::SetUp();
    ListenToProblems();
    sdk = engine->nativeBridge().FindClassAs<Sdk>(Sdk::kClassName);
    ASSERT_NE(sdk, nullptr);
  }
  // Warnings, errors and exceptions of the log.
  void ListenToProblems() {
    problems.clear();
    engine->log().AddListener([this](engine::LogType type, const std::string& message, const std::string&) {
      if (type != engine::LogType::Log) problems.push_back(message);
    });
  }
  bool Problem(const std::string& part) const {
    for (const auto& line : problems)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // A new engine, and with it a new stand-in.
  void RestartEngine() {
    RestartApp();
    ListenToProblems();
    sdk = engine->nativeBridge().FindClassAs<Sdk>(Sdk::kClassName);
  }

  OvikAds* Facade(const std::string& name = "Kestrova") {
    auto object = engine::Object::Create(name);
    return object->AddComponent<OvikAds>();
  }
  // The facade on "Kestrova" with its bridge started and, unless asked not to, initialised.
  OvikAds& Started(bool initialised = true) {
    OvikAds* facade = Facade();
    facade->InitNativeBridge();
    if (initialised) facade->Init();
    sdk->ClearCalls();
    return *facade;
  }

  std::vector<std::string> Methods() const {
    std::vector<std::string> methods;
    for (const auto& call : sdk->Calls()) methods.push_back(call.method);
    return methods;
  }

  std::vector<std::string> Args(const engine::NativeArgs& args) const {
    const auto activity = engine->nativeBridge().CurrentActivity();
    std::vector<std::string> kinds;
    for (const auto& value : args) {
      if (const auto* b = std::get_if<bool>(&value)) {
        kinds.push_back(std::string("bool ") + (*b ? "true" : "false"));
      } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
        kinds.push_back("int " + std::to_string(*i));
      } else if (const auto* s = std::get_if<std::string>(&value)) {
        kinds.push_back("text " + *s);
      } else if (const auto* o = std::get_if<engine::NativeObjectRef>(&value); o && *o) {
        if (*o == activity) {
          kinds.push_back("activity");
        } else if (*o == engine->nativeBridge().Call<engine::NativeObjectRef>(activity, "getApplicationContext")) {
          kinds.push_back("context");
        } else {
          kinds.push_back("offset " + std::to_string(engine::FromNativeValue<std::int32_t>((*o)->GetField("x"))) + "," +
                          std::to_string(engine::FromNativeValue<std::int32_t>((*o)->GetField("y"))));
        }
      } else {
        kinds.push_back("null");
      }
    }
    return kinds;
  }

  std::shared_ptr<Sdk> sdk;
  std::vector<std::string> problems;
};
