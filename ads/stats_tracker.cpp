/*
 * Sends one tracker request per call, built up from the caller's URL. CallUrl copies the URL, adds
 * up to three parameters that its query does not already name, and hands the result to the
 * engine's HTTP client without waiting. The helpers keep no state, so the calls depend only on the
 * configuration and the current engine.
 */
#include "ads/stats_tracker.h"

#include <string_view>

#include "core/app_config.h"
#include "core/sdk_debug.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/http_client.h"
#include "engine/http_request_options.h"
#include "engine/percent_encoding.h"

namespace Kestrova::Ads {

namespace {

using Utils::Debug::SDKDebug;

// Whether the URL's query (between the first "?" and any "#") has a parameter of that name.
bool HasQueryParameter(std::string_view url, std::string_view name) {
  // The name must match a whole parameter name, with or without a value: in "a?x=1&platform" the
  // parts are "x=1" and "platform", and the second matches "platform" but not "plat".
  const auto question = url.find('?');
  if (question == std::string_view::npos) return false;
  std::string_view query = url.substr(question + 1);
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    if (pair.substr(0, pair.find('=')) == name) return true;
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return false;
}

void AppendIfMissing(std::string& url, const char* name, const std::string& value) {
  if (HasQueryParameter(url, name)) return;
  // The separator is chosen from the URL as it stands now, so for "a" the first addition starts
  // with "?" and the later ones with "&".
  url += url.find('?') == std::string::npos ? "?" : "&";
  url += std::string(name) + "=" + engine::PercentEncoding::EscapeDataString(value);
}

}  // namespace

void StatsTracker::CallUrl(const std::string& _url) {
  if (!AppConfig::settings || !AppConfig::settings->ad_tracker_enabled) return;
  engine::Engine& engine = engine::Engine::Current();
  std::string url = _url;
  AppendIfMissing(url, "platform", AppConfig::platform_name);
  AppendIfMissing(url, "bundle_id", engine.application().identifier);
  AppendIfMissing(url, "app_version", engine.application().version);
  const auto request = engine.http().Send(engine::HttpRequestOptions::Get(url));
  SDKDebug::Log(SDKDebug::ServiceName::StatsTracker, "StatsTracker CallUrl (url: " + url + ")");
  // Only a failure already known when Send returns is logged here; a request still under way is
  // not followed up.
  if (request && request->isDone() && request->result() != engine::HttpResult::Success) {
    SDKDebug::Log(SDKDebug::ServiceName::StatsTracker,
                  "Error while requesting url: " + url + " with error: " + request->error());
  }
}

}  // namespace Kestrova::Ads
