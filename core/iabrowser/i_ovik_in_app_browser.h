#pragma once

#include <string>

#include "core/iabrowser/display_options.h"

namespace Kestrova::IABrowser {

// A back end of the in-app browser.
class IOvikInAppBrowser {
 public:
  virtual ~IOvikInAppBrowser() = default;
  virtual void OpenURL(const std::string& url, const DisplayOptions& options) = 0;
  // `file_name` is a path relative to the application package's asset folder.
  virtual void OpenLocalFile(const std::string& file_name, const DisplayOptions& options) = 0;
  virtual void LoadHTML(const std::string& html, const DisplayOptions& options) = 0;
  virtual void CloseBrowser() = 0;
  virtual void ExecuteJS(const std::string& js_command) = 0;
  virtual void ClearCache() = 0;
  virtual void SetDisplayOptions(const DisplayOptions& options) = 0;
  virtual bool IsInAppBrowserOpened() = 0;
};

}  // namespace Kestrova::IABrowser
