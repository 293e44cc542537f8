/*
 * Keeps the back-end addresses in static strings that are empty until LoadDefaults builds them
 * from the game settings. LoadDefaults overwrites every field, so it has to run before the club
 * configuration puts in its own values, or it would undo them.
 */
#include "club/account/authentication_config.h"

#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/game_settings.h"

namespace Kestrova::Subscription::Account {

std::string AuthenticationConfig::google_api_project_id;
std::string AuthenticationConfig::google_api_account;
std::string AuthenticationConfig::google_api_web_client_id;
std::string AuthenticationConfig::google_api_refresh_access_token_url;
std::string AuthenticationConfig::google_api_sign_in_url;
std::string AuthenticationConfig::google_delete_account_url;
std::string AuthenticationConfig::apple_sign_in_url;
std::string AuthenticationConfig::apple_delete_account_url;
std::string AuthenticationConfig::amazon_sign_in_url;
std::string AuthenticationConfig::amazon_delete_account_url;
std::string AuthenticationConfig::db_connector_silent_sign_in;
std::string AuthenticationConfig::db_connector_add_feedback_email;
// Usable even before LoadDefaults has run, unlike the addresses.
double AuthenticationConfig::request_timeout_seconds = AuthenticationConfig::DEFAULT_REQUEST_TIMEOUT_SECONDS;

void AuthenticationConfig::LoadDefaults() {
  const engine::GameSettings& settings = engine::Engine::Current().gameSettings();
  // The function names are appended as they are, with no separator added, so the setting must end
  // with its own slash: "base/" gives "base/silentSignIn", but "base" gives "basesilentSignIn".
  const std::string production = settings.GetString("club_backend_url");
  const std::string development = settings.GetString("club_backend_dev_url");
  google_api_project_id = "kestrova-2";
  google_api_account = "kestrova";
  google_api_web_client_id = settings.GetString("google_api_web_client_id");
  google_api_refresh_access_token_url = production + "refreshGoogleToken";
  google_api_sign_in_url = production + "signInWithGoogle";
  google_delete_account_url = production + "deleteGoogleUser";
  apple_sign_in_url = production + "signInWithApple";
  apple_delete_account_url = production + "deleteAppleUser";
  amazon_sign_in_url = development + "signInWithAmazon";
  amazon_delete_account_url = production + "deleteAmazonUser";
  db_connector_silent_sign_in = production + "silentSignIn";
  db_connector_add_feedback_email = production + "addFeedbackEmail";
  // A missing setting gives 30. The test that follows is written as a negated comparison so that
  // NaN is caught along with 0 and negative numbers: -5 becomes 30, while 12.5 stays.
  request_timeout_seconds = settings.GetDouble("club_backend_timeout_seconds", DEFAULT_REQUEST_TIMEOUT_SECONDS);
  // A transfer always ends: no setting turns the time-out off.
  if (!(request_timeout_seconds > 0)) request_timeout_seconds = DEFAULT_REQUEST_TIMEOUT_SECONDS;
}

void AuthenticationConfig::ResetForTests() {
  // Goes over pointers so that the fields themselves are cleared, not copies. A new address field
  // has to be added to this list as well as to LoadDefaults, or its value would outlast a reset.
  for (std::string* field :
       {&google_api_project_id, &google_api_account, &google_api_web_client_id, &google_api_refresh_access_token_url,
        &google_api_sign_in_url, &google_delete_account_url, &apple_sign_in_url, &apple_delete_account_url,
        &amazon_sign_in_url, &amazon_delete_account_url, &db_connector_silent_sign_in,
        &db_connector_add_feedback_email})
    field->clear();
  request_timeout_seconds = DEFAULT_REQUEST_TIMEOUT_SECONDS;
}

ENGINE_ON_STARTUP_RESET(&AuthenticationConfig::ResetForTests);

}  // namespace Kestrova::Subscription::Account
