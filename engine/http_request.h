#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class HttpResult {
  InProgress,
  Success,
  ConnectionError,      // no answer: refused, unreachable, timed out, aborted
  ProtocolError,        // an answer with an HTTP error status (400 and above)
  DataProcessingError,  // the answer could not be received whole
};

// A request in flight or finished. It is carried on the client's thread; the game polls it from the
// main thread (once per frame) through `isDone` and then reads the outcome. Thread-safe.
class HttpRequest {
 public:
  explicit HttpRequest(std::string url);

  const std::string& url() const { return url_; }
  bool isDone() const { return done_.load(std::memory_order_acquire); }
  HttpResult result() const;
  long responseCode() const;  // 0 without an answer
  std::string text() const;   // the body as text
  std::vector<std::uint8_t> data() const;
  std::string error() const;  // empty on success
  // Case-insensitive; empty when missing.
  std::string GetResponseHeader(const std::string& name) const;
  std::map<std::string, std::string> GetResponseHeaders() const;

  // Ends the request as a connection error (if it has not finished yet).
  void Abort() { abort_requested_.store(true, std::memory_order_release); }
  bool AbortRequested() const { return abort_requested_.load(std::memory_order_acquire); }

  // Called by the client when the request ends.
  void Finish(HttpResult result, long response_code, std::string body,
              std::map<std::string, std::string> headers, std::string error);

 private:
  const std::string url_;
  mutable std::mutex mutex_;
  std::atomic<bool> done_{false};
  std::atomic<bool> abort_requested_{false};
  HttpResult result_ = HttpResult::InProgress;
  long response_code_ = 0;
  std::string body_;
  std::map<std::string, std::string> headers_;  // names lower-cased
  std::string error_;
};

}  // namespace engine
