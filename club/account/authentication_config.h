#pragma once

#include <string>

namespace Kestrova::Subscription::Account {

// The club back end's function addresses and the Google project ids. The defaults come from the
// game's settings ("club_backend_url" plus the function name; the Amazon sign-in on
// "club_backend_dev_url"; "google_api_web_client_id"); the club configuration replaces them. A
// back-end transfer gives up after "club_backend_timeout_seconds" (30 unless set).
class AuthenticationConfig {
 public:
  static constexpr int renew_access_token_timeout = 480;  // seconds
  static constexpr double DEFAULT_REQUEST_TIMEOUT_SECONDS = 30;

  static double request_timeout_seconds;

  static std::string google_api_project_id;
  static std::string google_api_account;
  static std::string google_api_web_client_id;
  static std::string google_api_refresh_access_token_url;
  static std::string google_api_sign_in_url;
  static std::string google_delete_account_url;
  static std::string apple_sign_in_url;
  static std::string apple_delete_account_url;
  static std::string amazon_sign_in_url;
  static std::string amazon_delete_account_url;
  static std::string db_connector_silent_sign_in;
  static std::string db_connector_add_feedback_email;

  // Sets every field to its default from the running game's settings.
  static void LoadDefaults();

  static void ResetForTests();
};

}  // namespace Kestrova::Subscription::Account
