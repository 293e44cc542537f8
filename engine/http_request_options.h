#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One part of a multipart form: a plain field (no file name) or a file with its content type.
struct MultipartPart {
  std::string name;
  std::string data;
  std::string file_name;     // empty: a plain field
  std::string content_type;  // empty: "application/octet-stream" for files
};

// What to send.
struct HttpRequestOptions {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string content_type;            // sent as the Content-Type header when not empty
  std::vector<MultipartPart> multipart;  // when not empty, the body is this multipart form
  double timeout_seconds = 0.0;        // 0: no time-out of its own
  // Connecting (name look-up, TCP and TLS hand-shakes) may take this long before the request fails.
  double connect_timeout_seconds = kDefaultConnectTimeoutSeconds;
  // An answer whose body (after decompression) grows beyond this fails as a data processing error.
  std::size_t max_body_bytes = kDefaultMaxBodyBytes;
  // Redirects are followed at most kMaxRedirects times, only to http or https, and never from https
  // down to plain http.
  bool follow_redirects = true;

  static constexpr double kDefaultConnectTimeoutSeconds = 15.0;
  static constexpr std::size_t kDefaultMaxBodyBytes = 64u * 1024 * 1024;
  static constexpr long kMaxRedirects = 5;

  static HttpRequestOptions Get(std::string url, std::vector<std::pair<std::string, std::string>> headers = {});
  // application/x-www-form-urlencoded, names and values percent-encoded.
  static HttpRequestOptions PostForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields);
  static HttpRequestOptions PostMultipart(std::string url, std::vector<MultipartPart> parts);
  static HttpRequestOptions PostJson(std::string url, std::string json);
};

}  // namespace engine
