#pragma once

// The ad tracker of the tests: a loopback server that keeps the request target (path and query, as
// sent) of every GET to "/track".

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_http_server.h"

namespace test_support {

class AdTrackerServer {
 public:
  AdTrackerServer() {
    server_.Routes().Get("/track", [this](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        targets_.push_back(request.target);
      }
      response.set_content("ok", "text/plain");
    });
    server_.Start();
  }

  std::string Link() const { return server_.Url("/track"); }

  // The targets received so far, waiting up to a few seconds until there are at least `count`.
  std::vector<std::string> Received(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (targets_.size() >= count) return targets_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
  }
  // What arrived within a short wait (for the tests that expect nothing).
  std::vector<std::string> ReceivedAfterAWhile() {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
  }

 private:
  // The server comes last so that it stops (and its handler threads with it) before the list goes.
  std::mutex mutex_;
  std::vector<std::string> targets_;
  LoopbackHttpServer server_;
};

}  // namespace test_support
