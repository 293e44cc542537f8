/*
 * Receives the browser's page, script and close events as plain calls, one method per event, with
 * all data passed as text.
 */
#pragma once

#include <string>

namespace Kestrova::IABrowser {

// The browser's callbacks, delivered on the main thread.
class IOvikInAppBrowserListener {
 public:
  virtual ~IOvikInAppBrowserListener() = default;
  virtual void OnBrowserJSCallback(const std::string& callback) = 0;
  virtual void OnBrowserFinishedLoading(const std::string& url) = 0;
  virtual void OnBrowserStartedLoading(const std::string& url) = 0;
  // The status code comes as text, so an implementer that needs a number must parse it.
  virtual void OnBrowserHttpResponse(const std::string& url, const std::string& status_code) = 0;
  virtual void OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error) = 0;
  virtual void OnBrowserClosed() = 0;
};

}  // namespace Kestrova::IABrowser
