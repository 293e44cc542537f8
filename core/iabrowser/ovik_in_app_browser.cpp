/*
 * Connects game code to a browser back end in both directions. Calls such as OpenURL go down
 * through the shared `browser` pointer, with default display options filled in where the caller
 * gave none. Callbacks come back up through the listener methods, which pass their arguments
 * unchanged to the matching event. instance() builds both halves together, so it has to run before
 * `browser` is used.
 */
#include "core/iabrowser/ovik_in_app_browser.h"

#include "core/iabrowser/ovik_in_app_browser_android.h"
#include "core/iabrowser/ovik_in_app_browser_listener_proxy.h"
#include "engine/engine_startup.h"

namespace Kestrova::IABrowser {

std::shared_ptr<OvikInAppBrowser> OvikInAppBrowser::instance_;
std::shared_ptr<IOvikInAppBrowser> OvikInAppBrowser::browser;

OvikInAppBrowser& OvikInAppBrowser::instance() {
  if (!instance_) {
    instance_ = std::make_shared<OvikInAppBrowser>();
    // The facade must exist before this line: the back end gets a weak reference to it, and one
    // taken from an empty pointer would never lock, so callbacks would be lost. Being weak, it
    // also does not keep the facade alive after a reset.
    browser = std::make_shared<OvikInAppBrowserAndroid>(std::weak_ptr<IOvikInAppBrowserListener>(instance_));
  }
  return *instance_;
}

void OvikInAppBrowser::OpenURL(const std::string& url, const std::optional<DisplayOptions>& options) {
  browser->OpenURL(url, options.value_or(DisplayOptions::GetDefaultOptions()));
}

void OvikInAppBrowser::OpenLocalFile(const std::string& file_name, const std::optional<DisplayOptions>& options) {
  browser->OpenLocalFile(file_name, options.value_or(DisplayOptions::GetDefaultOptions()));
}

void OvikInAppBrowser::LoadHTML(const std::string& html, const std::optional<DisplayOptions>& options) {
  browser->LoadHTML(html, options.value_or(DisplayOptions::GetDefaultOptions()));
}

void OvikInAppBrowser::CloseBrowser() { browser->CloseBrowser(); }
void OvikInAppBrowser::ClearCache() { browser->ClearCache(); }
void OvikInAppBrowser::ExecuteJS(const std::string& js_command) { browser->ExecuteJS(js_command); }
void OvikInAppBrowser::SetDisplayOptions(const DisplayOptions& options) { browser->SetDisplayOptions(options); }
bool OvikInAppBrowser::IsInAppBrowserOpened() { return browser->IsInAppBrowserOpened(); }

void OvikInAppBrowser::OnBrowserJSCallback(const std::string& callback) { BrowserJSCallbackEvent.Invoke(callback); }
void OvikInAppBrowser::OnBrowserFinishedLoading(const std::string& url) { BrowserFinishedLoadingEvent.Invoke(url); }
void OvikInAppBrowser::OnBrowserStartedLoading(const std::string& url) { BrowserStartedLoadingEvent.Invoke(url); }
void OvikInAppBrowser::OnBrowserHttpResponse(const std::string& url, const std::string& status_code) {
  BrowserHttpResponseEvent.Invoke(url, status_code);
}
void OvikInAppBrowser::OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error) {
  BrowserFinishedLoadingWithErrorEvent.Invoke(url, error);
}
void OvikInAppBrowser::OnBrowserClosed() { BrowserClosedEvent.Invoke(); }

void OvikInAppBrowser::ResetForTests() {
  // Callbacks already posted are invalidated first, then the two objects are released. The next
  // instance() call builds a new pair, whose events start without the handlers added to the old
  // facade.
  OvikInAppBrowserListenerProxy::ResetForTests();
  browser.reset();
  instance_.reset();
}

ENGINE_ON_STARTUP_RESET(&OvikInAppBrowser::ResetForTests);

}  // namespace Kestrova::IABrowser
