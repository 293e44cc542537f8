#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "apps/touch_script.h"
#include "devtools/console/console.h"
#include "devtools/console/debug_console.h"
#include "devtools/selftests/content_integration_test.h"
#include "devtools/selftests/integration_test_controller.h"
#include "devtools/selftests/integration_test_entry.h"
#include "engine/game_settings.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "shipped_game.h"
#include "support/loopback_http_server.h"

// The shipped game runs its list of self-tests on the console's "Integration tests" tab. The event
// service's configuration comes from a loopback server of the test's own (this closed network has
// none), so every listed package can start.

namespace {

using Kestrova::Utils::Debug::Console::ContentIntegrationTest;
using Kestrova::Utils::Debug::Console::DebugConsole;
using Kestrova::Utils::Debug::Console::IntegrationTestController;

TEST(SelfTestGameTest, TheShippedTabPassesEveryListedTestByTheSecondAttempt) {
  test_support::LoopbackHttpServer server;
  std::atomic<bool> configServed{false};
  server.Routes().Get("/api/v1/config", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"country": "DE", "trackingEndpoint": ")" + server.Url("/track") +
                             R"(", "defaultEventsEnabled": true, "customEventsEnabled": true,
          "maxSessionLength": 3600, "value_schema": "", "platformId": 3, "timestamp": 1700000000000,
          "defaultEvents": []})",
                         "application/json");
    configServed = true;
  });
  server.Routes().Post("/track", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("stored", "text/plain");
  });
  server.Start();
  ShippedGame game(ShippedGame::SourceDir() / "game", [&](engine::Engine& engine) {
    engine.gameSettings().SetOverride("event_service_url", server.Url("/"));
  });
  TouchScript none;
  game.PlayUntil(none, 1);
  // The download runs on its own thread: give a loaded machine time before the second attempt.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!configServed && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(configServed);

  ASSERT_TRUE(DebugConsole::instance);
  auto* controller = DebugConsole::instance->object().GetComponent<IntegrationTestController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(DebugConsole::instance->console);
  ContentIntegrationTest* tab = DebugConsole::instance->console->content_integration_tests.get();
  ASSERT_NE(tab, nullptr);

  // The second attempt starts at about 15 s.
  game.PlayUntil(none, 16);
  std::string shown;
  for (const auto& entry : tab->integration_test_entries)
    if (entry) shown += entry->full_text + "\n";
  EXPECT_TRUE(controller->all_tests_passed) << shown;
  ASSERT_TRUE(tab->status);
  EXPECT_EQ(tab->status->text, "All integration tests passed") << shown;
  // The four general tests, then the listed ones, then the symbol block.
  EXPECT_EQ(controller->integration_tests.size(), 4u + 9u);
  EXPECT_EQ(tab->integration_test_entries.size(), controller->integration_tests.size() + 1);
  EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

}  // namespace
