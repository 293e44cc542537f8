#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/iabrowser/display_options.h"
#include "core/iabrowser/i_ovik_in_app_browser.h"
#include "core/iabrowser/i_ovik_in_app_browser_listener.h"
#include "core/utils/shared_event.h"

namespace Kestrova::IABrowser {

// The in-app browser: opens web pages, pages of the application's assets and HTML text over the
// game, and raises the browser's callbacks as events. The callbacks arrive on the main thread
// (the back end posts them there); handlers may be added and removed from any thread.
// Created on first use of instance(); lives for the run.
class OvikInAppBrowser : public IOvikInAppBrowserListener, public std::enable_shared_from_this<OvikInAppBrowser> {
 public:
  // The existing facade, or a new one with the device's back end listening to it.
  static OvikInAppBrowser& instance();
  // The back end (none before the first use of instance()).
  static std::shared_ptr<IOvikInAppBrowser> browser;

  Utils::SharedEvent<const std::string&> BrowserJSCallbackEvent{"OvikInAppBrowser.BrowserJSCallbackEvent"};
  Utils::SharedEvent<const std::string&> BrowserStartedLoadingEvent{"OvikInAppBrowser.BrowserStartedLoadingEvent"};
  Utils::SharedEvent<const std::string&> BrowserFinishedLoadingEvent{"OvikInAppBrowser.BrowserFinishedLoadingEvent"};
  Utils::SharedEvent<const std::string&, const std::string&> BrowserHttpResponseEvent{
      "OvikInAppBrowser.BrowserHttpResponseEvent"};
  Utils::SharedEvent<const std::string&, const std::string&> BrowserFinishedLoadingWithErrorEvent{
      "OvikInAppBrowser.BrowserFinishedLoadingWithErrorEvent"};
  Utils::SharedEvent<> BrowserClosedEvent{"OvikInAppBrowser.BrowserClosedEvent"};

  // Without options the browser gets the default ones (both off).
  void OpenURL(const std::string& url, const std::optional<DisplayOptions>& options = std::nullopt);
  void OpenLocalFile(const std::string& file_name, const std::optional<DisplayOptions>& options = std::nullopt);
  void LoadHTML(const std::string& html, const std::optional<DisplayOptions>& options = std::nullopt);
  void CloseBrowser();
  void ClearCache();
  void ExecuteJS(const std::string& js_command);
  void SetDisplayOptions(const DisplayOptions& options);
  bool IsInAppBrowserOpened();

  void OnBrowserJSCallback(const std::string& callback) override;
  void OnBrowserFinishedLoading(const std::string& url) override;
  void OnBrowserStartedLoading(const std::string& url) override;
  void OnBrowserHttpResponse(const std::string& url, const std::string& status_code) override;
  void OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error) override;
  void OnBrowserClosed() override;

  // Drops the facade and its back end; callbacks still on their way are dropped.
  static void ResetForTests();

 private:
  static std::shared_ptr<OvikInAppBrowser> instance_;
};

}  // namespace Kestrova::IABrowser
