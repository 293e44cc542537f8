#pragma once

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "club/catalogue/subscription_game_data.h"
#include "club/catalogue/subscription_image_loader.h"
#include "core/core_fixture.h"
#include "core/file_operation_queue.h"
#include "engine/application.h"
#include "engine/render/jpeg_codec.h"
#include "engine/render/png_codec.h"
#include "support/loopback_http_server.h"

// A loopback picture server ("/pictures/<name>" answers what the test serves under that name, after
// an optional delay, and counts the requests per name) and the catalogue's disk cache of a fresh
// engine. `Step` runs one frame and gives the server and the file workers a moment.
class CataloguePicturesTest : public CoreTest {
 protected:
  using SubscriptionGameData = Kestrova::Subscription::Catalogue::SubscriptionGameData;
  using SubscriptionImageLoader = Kestrova::Subscription::Catalogue::SubscriptionImageLoader;

  struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "image/png";
    int delayMs = 0;
  };

  void SetUp() override {
    CoreTest::SetUp();
    server.Routes().Get(R"(/pictures/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
      Answer answer;
      {
        std::lock_guard<std::mutex> lock(mutex);
        const std::string name = request.matches[1];
        ++requests[name];
        auto it = answers.find(name);
        if (it == answers.end()) {
          response.status = 404;
          return;
        }
        answer = it->second;
      }
      server.SleepUnlessStopping(std::chrono::milliseconds(answer.delayMs));
      response.status = answer.status;
      response.set_content(answer.body, answer.contentType);
    });
    server.Start();
  }
  void TearDown() override {
    Kestrova::FileOperationQueue::WaitIdle();
    server.Stop();
    CoreTest::TearDown();
  }

  void Serve(const std::string& name, Answer answer) {
    std::lock_guard<std::mutex> lock(mutex);
    answers[name] = std::move(answer);
  }
  int Requests(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    return requests[name];
  }
  std::string Url(const std::string& name) const { return server.Url("/pictures/" + name); }

  // A picture of one colour; its JPEG and PNG files as a server sends them.
  static engine::ColorBuffer Plain(int width, int height, engine::Color32 color) {
    return engine::ColorBuffer(width, height, color);
  }
  static std::string Jpeg(const engine::ColorBuffer& pixels, bool gray = false) {
    std::string error;
    const auto bytes = engine::JpegCodec::Encode(pixels, 95, gray, error);
    return std::string(bytes.begin(), bytes.end());
  }
  static std::string Png(const engine::ColorBuffer& pixels) {
    const auto bytes = engine::PngCodec::Encode(pixels, true);
    return std::string(bytes.begin(), bytes.end());
  }

  std::string CachePath(const std::string& url) {
    return SubscriptionImageLoader::GetFilePath(url, SubscriptionGameData::FOLDER_NAME);
  }
  std::string CacheFolder() {
    return engine->application().persistentDataPath + "/" + SubscriptionGameData::FOLDER_NAME;
  }
  // The cache file once every queued write has reached the disk; empty when there is none.
  std::string CacheFile(const std::string& url) {
    Kestrova::FileOperationQueue::WaitIdle();
    std::ifstream in(CachePath(url), std::ios::binary);
    if (!in) return {};
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void WriteCacheFile(const std::string& url, const std::string& bytes) {
    std::filesystem::create_directories(CacheFolder());
    std::ofstream(CachePath(url), std::ios::binary) << bytes;
  }

  void Step() {
    engine->Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Steps frames until `done` holds; generous for a loaded machine.
  bool StepUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
    }
    return true;
  }

  test_support::LoopbackHttpServer server;
  std::mutex mutex;
  std::map<std::string, Answer> answers;
  std::map<std::string, int> requests;
};
