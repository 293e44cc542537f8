/*
 * Lets eight threads report the same error at once and checks that only five reports reach a
 * loopback server, so the limit has to hold when the calls race.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/saved_data.h"
#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/temp_folder.h"
#include "support/loopback_http_server.h"

namespace {

// Save workers and the main thread report file errors at once: still at most five events.
TEST(SavedDataErrorEvents, AtMostFivePerInitUnderConcurrentFailures) {
  test_support::LoopbackHttpServer server;
  std::atomic<int> hits{0};
  server.Routes().Get("/v3/insert/temp_event", [&](const httplib::Request& request, httplib::Response& response) {
    // The space and the ampersand arrive intact only if the sender escapes them in the query; a
    // bare ampersand would end the parameter after "disk full ".
    EXPECT_EQ(request.get_param_value("event_data"), "disk full & more");
    ++hits;
    response.set_content("ok", "text/plain");
  });
  server.Start();
  TempFolder folder;
  {
    engine::EngineOptions options;
    options.gameFolder = folder.path() / "game";
    options.appFolder = folder.path() / "app";
    engine::Engine engine(options);
    engine.gameSettings().SetOverride("api_base_url", server.Url("/"));
    Kestrova::SavedData::Init();
    Kestrova::SavedData::WaitForPendingSaves();
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
      // Eight threads with ten calls each make 80 attempts for five places.
      workers.emplace_back([&] {
        for (int i = 0; i < 10; ++i) Kestrova::SavedData::SendError(engine, "disk full & more");
      });
    }
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(Kestrova::SavedData::error_counter, 5);
    // Waits up to three seconds for the five hits, then a further 100 milliseconds in which a
    // sixth would show.
    for (int i = 0; i < 300 && hits < 5; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(hits, 5);
  }
  // The engine's block has ended by now, so the engine is destroyed before its server stops.
  server.Stop();
}

}  // namespace
