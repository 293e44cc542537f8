/*
 * Sends requests through one HttpClient to a loopback server, first from four threads that ignore
 * the replies, then from one thread that polls the request objects until all are done. The
 * server's handlers run beside the test, so the hit counter is atomic.
 */
#include "engine/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/frame_polling.h"
#include "support/loopback_http_server.h"

namespace {

TEST(HttpClientThreads, FireAndForgetFromManyThreadsReachesTheServer) {
  test_support::LoopbackHttpServer server;
  std::atomic<int> hits{0};
  server.Routes().Post("/event", [&](const httplib::Request&, httplib::Response& response) {
    ++hits;
    response.set_content("{}", "application/json");
  });
  server.Start();

  engine::HttpClient client;
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    senders.emplace_back([&] {
      for (int i = 0; i < 5; ++i) client.FireAndForget(engine::HttpRequestOptions::PostJson(server.Url("/event"), "{}"));
    });
  }
  for (auto& sender : senders) sender.join();
  // Four threads with five posts each give 20 hits. Joining the senders shows only that the calls
  // returned, and the server counts a hit before it has answered, so the poll also waits for the
  // client to have no active request.
  EXPECT_TRUE(test_support::PollFrames([&] { return hits == 20 && client.ActiveCount() == 0; }));
}

TEST(HttpClientThreads, RequestStateIsPolledFromTheMainThreadWhileTheClientCarriesIt) {
  test_support::LoopbackHttpServer server;
  server.Routes().Get("/data", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(200000, 'x'), "text/plain");
  });
  server.Start();
  engine::HttpClient client;
  std::vector<std::shared_ptr<engine::HttpRequest>> requests;
  for (int i = 0; i < 8; ++i) requests.push_back(client.Get(server.Url("/data")));
  int frames = 0;
  ASSERT_TRUE(test_support::PollFrames(
      [&] {
        // One unfinished request ends the check for this frame; results and texts are read only
        // after every request reports that it is done.
        for (auto& r : requests) {
          if (!r->isDone()) return false;
        }
        return true;
      },
      [&] { ++frames; }));
  for (auto& r : requests) {
    EXPECT_EQ(r->result(), engine::HttpResult::Success);
    EXPECT_EQ(r->text().size(), 200000u);
  }
}

}  // namespace
