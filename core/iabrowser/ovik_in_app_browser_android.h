#pragma once

#include <memory>
#include <string>

#include "core/iabrowser/i_ovik_in_app_browser.h"
#include "core/iabrowser/i_ovik_in_app_browser_listener.h"
#include "core/iabrowser/ovik_in_app_browser_listener_proxy.h"

namespace Kestrova::IABrowser {

// The device's back end: static calls of the browser library's bridge class. Outside the editor it
// hands the library a listener proxy at creation; in the editor it holds no bridge class and its
// operations fail. Failures of the library reach the caller.
class OvikInAppBrowserAndroid : public IOvikInAppBrowser {
 public:
  static constexpr const char* BRIDGE_CLASS = "com.ovik.inappbrowser.OvikInAppBrowserBridge";
  static constexpr const char* ASSET_URL_PREFIX = "file:///android_asset/";

  explicit OvikInAppBrowserAndroid(std::weak_ptr<IOvikInAppBrowserListener> listener);

  // The bridge class's name ("" in the editor).
  std::string bridge_class;

  void OpenURL(const std::string& url, const DisplayOptions& options) override;
  void OpenLocalFile(const std::string& file_name, const DisplayOptions& options) override;
  void LoadHTML(const std::string& html, const DisplayOptions& options) override;
  void CloseBrowser() override;
  void ExecuteJS(const std::string& js_command) override;
  void ClearCache() override;
  void SetDisplayOptions(const DisplayOptions& options) override;
  bool IsInAppBrowserOpened() override;

 private:
  const std::string& BridgeClass() const;

  std::unique_ptr<OvikInAppBrowserListenerProxy> proxy_;
};

}  // namespace Kestrova::IABrowser
