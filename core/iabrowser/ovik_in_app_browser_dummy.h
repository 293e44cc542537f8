#pragma once

#include "core/iabrowser/i_ovik_in_app_browser.h"

namespace Kestrova::IABrowser {

// A back end that does nothing; the browser never counts as open.
class OvikInAppBrowserDummy : public IOvikInAppBrowser {
 public:
  void OpenURL(const std::string&, const DisplayOptions&) override {}
  void OpenLocalFile(const std::string&, const DisplayOptions&) override {}
  void LoadHTML(const std::string&, const DisplayOptions&) override {}
  void CloseBrowser() override {}
  void ExecuteJS(const std::string&) override {}
  void ClearCache() override {}
  void SetDisplayOptions(const DisplayOptions&) override {}
  bool IsInAppBrowserOpened() override { return false; }
};

}  // namespace Kestrova::IABrowser
