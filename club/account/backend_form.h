#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/http_request.h"

namespace Kestrova::Subscription::Account {

// One request to a function of the club back end: an HTML form (URL-encoded UTF-8, the fields in
// the order they were added) posted to the function's address. The transfer ends after
// AuthenticationConfig::request_timeout_seconds as a failure, so no request stays in flight.
class BackendForm {
 public:
  void AddField(const std::string& name, const std::string& value) { fields_.emplace_back(name, value); }
  void AddField(const std::string& name, int value) { fields_.emplace_back(name, std::to_string(value)); }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

  // Posts the form over the engine's HTTP client; poll the request once per frame.
  std::shared_ptr<engine::HttpRequest> Send(const std::string& url) const;

  // The request completed: connected, answered with a status below 400 and the body received.
  static bool Succeeded(const engine::HttpRequest& request);

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace Kestrova::Subscription::Account
