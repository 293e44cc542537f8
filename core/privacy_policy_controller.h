#pragma once

#include <string>

#include "core/iabrowser/display_options.h"

namespace Kestrova {

// Shows the application's privacy policy in the in-app browser: the configured address, else the
// publishing account's page (game settings), and the page shipped among the application's assets
// when the device is offline or the page cannot be reached. One showing at a time: `state` is set
// from Show until the browser reports that it was closed. Static; main thread.
class PrivacyPolicyController {
 public:
  static constexpr const char* OFFLINE_PAGE = "PrivacyPolicy/PrivacyPolicyNoWifi.html";
  static constexpr const char* LOCAL_FILE_MARK = "file:///";
  // The game setting holding each account's default page; the account number is appended.
  static constexpr const char* DEFAULT_URL_SETTING = "privacy_policy_url_";
  static constexpr const char* OFFLINE_ERRORS[] = {"net::ERR_INTERNET_DISCONNECTED", "net::ERR_NAME_NOT_RESOLVED",
                                                   "net::ERR_CONNECTION_TIMED_OUT", "net::ERR_CONNECTION_ABORTED"};

  static bool state;
  static const IABrowser::DisplayOptions options_navigation_enabled;
  static const IABrowser::DisplayOptions options_navigation_disabled;

  static void Show();
  // The configured link when a configuration is applied and the link is set, else the account's
  // default page (accounts other than 1 to 3 use account 0's).
  static std::string GetPrivacyPolicyURL();

  static void OnBrowserFinishedLoadingWithError(const std::string& url, const std::string& error);
  static void OnBrowserFinishedLoading(const std::string& url);
  static void OnBrowserClosed();

  // Unsubscribes from the browser and clears `state`.
  static void ResetForTests();

 private:
  static void OpenOfflinePage();
  static void Unsubscribe();

  static int error_handler_;
  static int loaded_handler_;
  static int closed_handler_;
};

}  // namespace Kestrova
