/*
 * Posts the collected fields with the shared time limit and judges the finished answer; a caller
 * waits for isDone before asking Succeeded.
 */
#include "club/account/backend_form.h"

#include "club/account/authentication_config.h"
#include "engine/engine.h"
#include "engine/http_client.h"
#include "engine/http_request_options.h"

namespace Kestrova::Subscription::Account {

std::shared_ptr<engine::HttpRequest> BackendForm::Send(const std::string& url) const {
  auto options = engine::HttpRequestOptions::PostForm(url, fields_);
  options.timeout_seconds = AuthenticationConfig::request_timeout_seconds;
  return engine::Engine::Current().http().Send(std::move(options));
}

bool BackendForm::Succeeded(const engine::HttpRequest& request) {
  const long code = request.responseCode();
  // A completed transfer can still carry 404, so the status counts too: 399 passes, 400 does not.
  return request.result() == engine::HttpResult::Success && code >= 200 && code < 400;
}

}  // namespace Kestrova::Subscription::Account
