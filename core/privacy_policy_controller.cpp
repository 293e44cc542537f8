/*
 * Takes the in-app browser through one showing of the policy page. Show sets the flag, subscribes
 * three handlers and opens the web address or the offline page; from there the browser's events
 * lead. A listed network error swaps in the offline page, the first loaded web page drops both
 * load handlers and sets the navigation options, and the closed event ends the showing. The
 * handler ids are kept in statics, and 0 marks one that is not subscribed.
 */
#include "core/privacy_policy_controller.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "core/app_config.h"
#include "core/iabrowser/ovik_in_app_browser.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/game_settings.h"
#include "engine/log.h"

namespace Kestrova {

using IABrowser::OvikInAppBrowser;

bool PrivacyPolicyController::state = false;
const IABrowser::DisplayOptions PrivacyPolicyController::options_navigation_enabled{true, false};
const IABrowser::DisplayOptions PrivacyPolicyController::options_navigation_disabled{false, false};
int PrivacyPolicyController::error_handler_ = 0;
int PrivacyPolicyController::loaded_handler_ = 0;
int PrivacyPolicyController::closed_handler_ = 0;

void PrivacyPolicyController::Show() {
  if (state) return;
  state = true;
  try {
    auto& browser = OvikInAppBrowser::instance();
    // A showing that ended on the offline page leaves its error and loaded handlers subscribed,
    // since OnBrowserClosed removes only its own. Without this call their ids would be overwritten
    // and both handlers would run twice.
    Unsubscribe();
    error_handler_ = browser.BrowserFinishedLoadingWithErrorEvent.Add(&OnBrowserFinishedLoadingWithError);
    loaded_handler_ = browser.BrowserFinishedLoadingEvent.Add(&OnBrowserFinishedLoading);
    closed_handler_ = browser.BrowserClosedEvent.Add([] { OnBrowserClosed(); });
    // The page is opened only after the handlers are in place, so an early report is not missed.
    if (engine::GetApplication().internetReachability != engine::NetworkReachability::NotReachable) {
      browser.OpenURL(GetPrivacyPolicyURL());
    } else {
      OpenOfflinePage();
    }
  } catch (const std::exception& e) {
    // Nothing is showing, so nothing would ever clear the flag.
    engine::Engine::Current().log().Error(std::string("PrivacyPolicyController::Show() - ") + e.what());
    Unsubscribe();
    state = false;
  }
}

std::string PrivacyPolicyController::GetPrivacyPolicyURL() {
  if (AppConfig::settings && !AppConfig::settings->privacy_policy_link.empty()) {
    return AppConfig::settings->privacy_policy_link;
  }
  int account = AppConfig::account;
  // Account 2 reads the setting privacy_policy_url_2; account 7 is out of range and reads
  // privacy_policy_url_0.
  if (account < AppConfig::ACCOUNT_PEBBLECREST || account > AppConfig::ACCOUNT_BRAMBLY) {
    account = AppConfig::ACCOUNT_KESTROVA;
  }
  return engine::Engine::Current().gameSettings().GetString(DEFAULT_URL_SETTING + std::to_string(account));
}

void PrivacyPolicyController::OpenOfflinePage() {
  OvikInAppBrowser::instance().OpenLocalFile(OFFLINE_PAGE, options_navigation_enabled);
}

void PrivacyPolicyController::OnBrowserFinishedLoadingWithError(const std::string&, const std::string& error) {
  // The error must equal a listed one exactly. Any other error leaves the browser as it is.
  if (std::find(std::begin(OFFLINE_ERRORS), std::end(OFFLINE_ERRORS), error) == std::end(OFFLINE_ERRORS)) return;
  try {
    // This close also leads to a closed report, which OnBrowserClosed has to ignore because the
    // showing goes on with the offline page.
    OvikInAppBrowser::instance().CloseBrowser();
    OpenOfflinePage();
  } catch (const std::exception& e) {
    engine::Engine::Current().log().Error(
        std::string("PrivacyPolicyController::OnBrowserFinishedLoadingWithError(string, string) - ") + e.what());
  }
}

void PrivacyPolicyController::OnBrowserFinishedLoading(const std::string& url) {
  // The offline page is a local file. Its loading settles nothing, so the handlers and the display
  // options stay as they are.
  if (url.find(LOCAL_FILE_MARK) != std::string::npos) return;
  auto& browser = OvikInAppBrowser::instance();
  // Once a web page has loaded, a later network error no longer swaps in the offline page, and
  // further pages do not set the options again.
  browser.BrowserFinishedLoadingWithErrorEvent.Remove(error_handler_);
  browser.BrowserFinishedLoadingEvent.Remove(loaded_handler_);
  error_handler_ = loaded_handler_ = 0;
  // Without an applied configuration, navigation stays off.
  const bool navigation = AppConfig::settings && AppConfig::settings->allow_webview_navigation;
  try {
    browser.SetDisplayOptions(navigation ? options_navigation_enabled : options_navigation_disabled);
  } catch (const std::exception& e) {
    engine::Engine::Current().log().Error(std::string("PrivacyPolicyController::OnBrowserFinishedLoading(string) - ") +
                                          e.what());
  }
}

void PrivacyPolicyController::OnBrowserClosed() {
  auto& browser = OvikInAppBrowser::instance();
  // The report of a browser closed to show the offline page arrives after that page opened.
  if (browser.IsInAppBrowserOpened()) return;
  // Reached only with no browser open. Clearing the flag is what lets the next Show run.
  browser.BrowserClosedEvent.Remove(closed_handler_);
  closed_handler_ = 0;
  state = false;
}

void PrivacyPolicyController::Unsubscribe() {
  auto& browser = OvikInAppBrowser::instance();
  browser.BrowserFinishedLoadingWithErrorEvent.Remove(error_handler_);
  browser.BrowserFinishedLoadingEvent.Remove(loaded_handler_);
  browser.BrowserClosedEvent.Remove(closed_handler_);
  error_handler_ = loaded_handler_ = closed_handler_ = 0;
}

void PrivacyPolicyController::ResetForTests() {
  error_handler_ = loaded_handler_ = closed_handler_ = 0;
  state = false;
}

ENGINE_ON_STARTUP_RESET(&PrivacyPolicyController::ResetForTests);

}  // namespace Kestrova
