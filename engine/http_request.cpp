/*
 * Holds the outcome of one request, written by the client's thread and read by others. Finish
 * fills the fields under the mutex and then raises the done flag, so a poller that sees it finds
 * the complete outcome. Getters return copies taken under the lock; before the end they give
 * InProgress, 0 or empty values.
 */
#include "engine/http_request.h"

#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string text) {
  // The unsigned char cast is needed because tolower is undefined for negative values other than
  // EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

HttpRequest::HttpRequest(std::string url) : url_(std::move(url)) {}

HttpResult HttpRequest::result() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return result_;
}

long HttpRequest::responseCode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return response_code_;
}

std::string HttpRequest::text() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return body_;
}

std::vector<std::uint8_t> HttpRequest::data() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::vector<std::uint8_t>(body_.begin(), body_.end());
}

std::string HttpRequest::error() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return error_;
}

std::string HttpRequest::GetResponseHeader(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = headers_.find(Lower(name));
  return it == headers_.end() ? std::string() : it->second;
}

std::map<std::string, std::string> HttpRequest::GetResponseHeaders() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return headers_;
}

void HttpRequest::Finish(HttpResult result, long response_code, std::string body,
                         std::map<std::string, std::string> headers, std::string error) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Once the request is done, a later call changes nothing.
    if (done_.load(std::memory_order_relaxed)) return;
    result_ = result;
    response_code_ = response_code;
    body_ = std::move(body);
    headers_.clear();
    for (auto& [name, value] : headers) headers_[Lower(name)] = std::move(value);
    error_ = std::move(error);
  }
  // Stored last with release order, which pairs with the acquire load in isDone.
  done_.store(true, std::memory_order_release);
}

}  // namespace engine
