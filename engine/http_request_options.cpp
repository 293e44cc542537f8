/*
 * Builds ready-to-send request descriptions: a GET, and POSTs with a form, multipart or JSON
 * payload. Each factory starts from default options and fills in its own fields, so time-outs, the
 * size limit and redirect handling keep their defaults until the caller changes them.
 */
#include "engine/http_request_options.h"

#include "engine/percent_encoding.h"

namespace engine {

HttpRequestOptions HttpRequestOptions::Get(std::string url, std::vector<std::pair<std::string, std::string>> headers) {
  HttpRequestOptions options;
  options.url = std::move(url);
  options.headers = std::move(headers);
  return options;
}

HttpRequestOptions HttpRequestOptions::PostForm(std::string url,
                                                const std::vector<std::pair<std::string, std::string>>& fields) {
  HttpRequestOptions options;
  options.method = "POST";
  options.url = std::move(url);
  options.content_type = "application/x-www-form-urlencoded";
  for (const auto& [name, value] : fields) {
    // The separator goes before each pair but the first, told by the still empty body: (a, 1) and
    // (b, 2) give "a=1&b=2". No fields give an empty body.
    if (!options.body.empty()) options.body += '&';
    options.body += PercentEncoding::EscapeDataString(name) + "=" + PercentEncoding::EscapeDataString(value);
  }
  return options;
}

HttpRequestOptions HttpRequestOptions::PostMultipart(std::string url, std::vector<MultipartPart> parts) {
  HttpRequestOptions options;
  options.method = "POST";
  options.url = std::move(url);
  options.multipart = std::move(parts);
  return options;
}

HttpRequestOptions HttpRequestOptions::PostJson(std::string url, std::string json) {
  HttpRequestOptions options;
  options.method = "POST";
  options.url = std::move(url);
  options.body = std::move(json);
  options.content_type = "application/json";
  return options;
}

}  // namespace engine
