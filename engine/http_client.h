#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/http_request.h"
#include "engine/http_request_options.h"

namespace engine {

// HTTP over libcurl. Requests are carried side by side on the client's own thread; each call hands
// back the request object to poll. Any thread may send. Destroying the client ends the requests
// still running as connection errors.
class HttpClient {
 public:
  HttpClient();
  ~HttpClient();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<HttpRequest> Send(HttpRequestOptions options);

  std::shared_ptr<HttpRequest> Get(std::string url, std::vector<std::pair<std::string, std::string>> headers = {});
  std::shared_ptr<HttpRequest> PostForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields);
  std::shared_ptr<HttpRequest> PostMultipart(std::string url, std::vector<MultipartPart> parts);
  std::shared_ptr<HttpRequest> PostJson(std::string url, std::string json);

  // Sends without anyone waiting for the answer.
  void FireAndForget(HttpRequestOptions options);

  std::size_t ActiveCount() const;

 private:
  struct Transfer;
  void Loop();

  void* multi_ = nullptr;  // CURLM*
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> incoming_;
  std::size_t active_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
