#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "ads/eventservice/ovik_pulse_wrapper.h"
#include "core/ab_testing.h"
#include "core/config_fixture.h"
#include "core/tools/ovik_tools.h"
#include "devtools/console/content_sdk_debugging.h"
#include "engine/application.h"
#include "engine/game_settings.h"
#include "engine/object.h"
#include "support/loopback_http_server.h"

// The event service on a loopback server of the test's own: "/api/v1/config" answers with
// `configStatus` and `configBody` (by default `Config()`), held back while `configHeld` is set (until
// `ReleaseConfig`), and "/track" records every POST. The client
// runs on its own scene object; `Answer` raises the tools bridge's install-referrer event as the
// native side would.
class OvikPulseTest : public ConfigTest {
 protected:
  using Wrapper = Kestrova::OvikPulsePackage::OvikPulseWrapper;

  struct Post {
    std::string body;
    std::string contentType;
  };

  void SetUp() override {
    ConfigTest::SetUp();
    engine->application().version = "1.2.3";
    server.Routes().Get("/api/v1/config", [this](const httplib::Request& request, httplib::Response& response) {
      std::unique_lock<std::mutex> lock(mutex);
      configTargets.push_back(request.target);
      configGate.wait(lock, [this] { return !configHeld; });
      response.status = configStatus;
      response.set_content(configBody, "application/json");
    });
    server.Routes().Post("/track", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard<std::mutex> lock(mutex);
      posts.push_back({request.body, request.get_header_value("Content-Type")});
      response.set_content("stored", "text/plain");
    });
    server.Start();
    engine->gameSettings().SetOverride(Wrapper::kServiceUrlSetting, server.Url("/"));
    configBody = Config();
    Kestrova::SavedData::SetDouble(Wrapper::PERCENTAGE_KEY, 0.5);
    Kestrova::Utils::Debug::Console::ContentSDKDebugging::logQueue.Clear();
  }
  void TearDown() override {
    ReleaseConfig();
    server.Stop();
    ConfigTest::TearDown();
  }

  // A configuration of the loopback endpoint; `rules` are the default rules, `extra` further
  // members. Without rules every name used by the tests may be sent without limits.
  std::string Config(const std::string& rules = "", const std::string& extra = "") const {
    const std::string open = R"({"ev": "%", "en": true, "mts": -1, "mp": -1, "p": 1})";
    std::string all;
    for (const char* name : {"first_open", "app_open", "ovikpulse_config", "level", "tap"}) {
      std::string rule = open;
      rule.replace(rule.find('%'), 1, name);
      all += (all.empty() ? "" : ",") + rule;
    }
    return R"({"country": "DE", "trackingEndpoint": ")" + server.Url("/track") +
           R"(", "defaultEventsEnabled": true, "customEventsEnabled": true, "maxSessionLength": 3600,
      "value_schema": "", "platformId": 3, "timestamp": 1700000000000, "defaultEvents": [)" +
           (rules.empty() ? all : rules) + "]" + extra + "}";
  }

  // The client on a scene object of its own; its OnCreate requests the configuration.
  Wrapper* AddClient(const std::string& name = "OvikPulse") {
    return engine::Object::Create(name)->AddComponent<Wrapper>();
  }
  static void Answer(Kestrova::Ads::InstallRefererData data = {}) {
    if (Kestrova::Tools::OvikTools::onReceivedInstallReferer)
      Kestrova::Tools::OvikTools::onReceivedInstallReferer(data);
  }
  // Starts the client and runs it until it is initialized, the referrer answering at once.
  void StartClient() {
    AddClient();
    Step();
    Answer();
    ASSERT_TRUE(StepUntil([] { return Wrapper::IsInitialized(); })) << Joined(PulseLog());
  }

  // The client's SDK log lines, oldest first, without their colour tags.
  static std::vector<std::string> PulseLog() {
    std::vector<std::string> lines;
    const auto snapshot = Kestrova::Utils::Debug::Console::ContentSDKDebugging::logQueue.Snapshot();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
      std::string text = it->message;
      if (text.rfind("<color=#", 0) == 0) {
        text = text.substr(text.find('>') + 1);
        text = text.substr(0, text.size() - std::string("</color>").size());
      }
      lines.push_back(text);
    }
    return lines;
  }
  static int CountPulse(const std::string& part) {
    int n = 0;
    for (const std::string& line : PulseLog()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  void ReleaseConfig() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      configHeld = false;
    }
    configGate.notify_all();
  }

  std::vector<Post> Posts() {
    std::lock_guard<std::mutex> lock(mutex);
    return posts;
  }
  std::vector<std::string> ConfigTargets() {
    std::lock_guard<std::mutex> lock(mutex);
    return configTargets;
  }
  bool StepUntilPosts(std::size_t count) {
    return StepUntil([&] { return Posts().size() >= count; });
  }
  // The records of a posted body, parsed.
  static std::vector<nlohmann::json> Records(const std::string& body) {
    std::vector<nlohmann::json> records;
    const nlohmann::json parsed = nlohmann::json::parse(body);
    for (const auto& element : parsed.at("records")) records.push_back(element.at("value"));
    return records;
  }
  // The first posted body holding an event of the name (posts sent side by side may arrive in either
  // order); "" when none has arrived.
  Post PostWith(const std::string& name) {
    for (const Post& post : Posts())
      for (const std::string& posted : Names(post.body))
        if (posted == name) return post;
    return {};
  }
  bool StepUntilPostWith(const std::string& name) {
    return StepUntil([&] { return !PostWith(name).body.empty(); });
  }
  static std::vector<std::string> Names(const std::string& body) {
    std::vector<std::string> names;
    for (const auto& record : Records(body)) names.push_back(record.at("ev"));
    return names;
  }

  int configStatus = 200;
  std::string configBody;
  bool configHeld = false;  // guarded by `mutex`
  std::mutex mutex;
  std::condition_variable configGate;
  std::vector<std::string> configTargets;
  std::vector<Post> posts;
  // Last, so that it stops serving before the members its handlers use are gone.
  test_support::LoopbackHttpServer server;
};
