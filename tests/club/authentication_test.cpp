/*
 * Tests the sign-in flow from its wait for the server configuration through silent, reported and
 * failed sign-ins to the sign-out. The Google plugin, the back end and the attribution calls are
 * observed through the fixture, while the account itself is read back from AuthenticationData.
 * Authentication initialises in a frame step after the configuration is marked as loaded from the
 * server, and a successful platform sign-out needs that first. The provider number, the access
 * token and the init flag are static state of Authentication, so assertions depend on the order of
 * calls within a test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "club/config/subscription_firebase_analytics.h"
#include "club_backend_fixture.h"
#include "engine/application.h"

namespace {

using Kestrova::Subscription::Account::UserData;
using Kestrova::Subscription::Config::SubscriptionDataConfig;

// `events` records the four sign-in events as "in:<message>", "failed:<message>", "out:<message>"
// and "out failed:<message>".
class AuthenticationTest : public ClubBackendTest {
 protected:
  void SetUp() override {
    ClubBackendTest::SetUp();
    // Comes before the subscriptions, so `events` holds what a test causes and not what creation
    // may raise.
    CreateAccountSide();
    Authentication::UserSignedInSuccessfully.Add([this](const std::string& message, const std::optional<UserData>& d) {
      events.push_back("in:" + message + (d ? "" : " (no data)"));
    });
    Authentication::UserSignedInFailed.Add([this](const std::string& m) { events.push_back("failed:" + m); });
    Authentication::UserSignedOutSuccessfully.Add([this](const std::string& m) { events.push_back("out:" + m); });
    Authentication::UserSignedOutFailed.Add([this](const std::string& m) { events.push_back("out failed:" + m); });
  }
  // The account as "signed_in pseudo_id anonymous email".
  static std::string Account() {
    // An empty id leaves two spaces in a row: a signed-out account with both flags off reads "0  0
    // 0".
    return std::string(AuthenticationData::signed_in() ? "1 " : "0 ") + AuthenticationData::pseudo_id() +
           (AuthenticationData::anonymous_user() ? " 1" : " 0") + (AuthenticationData::email_added() ? " 1" : " 0");
  }
  // Authentication looks at the flag during a frame, hence the step. A failed ASSERT here ends
  // this helper but not the calling test, which goes on with its own checks.
  void InitFromServer() {
    SubscriptionDataConfig::isLoadedFromServer = true;
    Step();
    ASSERT_TRUE(Authentication::isInit);
  }

  std::vector<std::string> events;
};

TEST_F(AuthenticationTest, AtCreationTheDeviceIdIsAskedForAndLoggedAndASecondCopyRemovesItself) {
  EXPECT_EQ(Authentication::device_id, kDeviceId);
  EXPECT_EQ(CountLogged(std::string("Device ID: ") + kDeviceId), 1);
  // Kept as an address for comparison: the second component must neither replace the instance nor
  // leave its object behind after a step.
  const Authentication* first = Authentication::instance.get();
  auto second = engine::Object::Create("Another Authentication");
  second->AddComponent<Authentication>();
  Step();
  EXPECT_EQ(Authentication::instance.get(), first);
  EXPECT_EQ(engine::Object::Find("Another Authentication"), nullptr);
}

TEST_F(AuthenticationTest, InitWaitsForAServerConfigurationAndConfiguresThePluginOnce) {
  // Several frames without the flag show that waiting neither initialises nor configures the
  // plugin by itself.
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_FALSE(Authentication::isInit);
  EXPECT_FALSE(GooglePlugin()->configuration().has_value());
  InitFromServer();
  // Lowers and raises the flag again, as a repeated configuration load would; the log line and the
  // plugin call must both stay at one.
  SubscriptionDataConfig::isLoadedFromServer = false;
  Step();
  SubscriptionDataConfig::isLoadedFromServer = true;
  Step();
  EXPECT_EQ(CountLogged("Init Authentication"), 1);
  EXPECT_EQ(GooglePlugin()->CallCount("setConfiguration"), 1u);
  const auto configuration = GooglePlugin()->configuration();
  ASSERT_TRUE(configuration.has_value());
  EXPECT_EQ(configuration->webClientId, kClientId);
  EXPECT_TRUE(configuration->requestEmail);
  EXPECT_TRUE(configuration->requestIdToken);
  EXPECT_TRUE(configuration->requestAuthCode);
  EXPECT_FALSE(configuration->useGameSignIn);
  EXPECT_TRUE(GoogleSignInWrapper::initialized);
}

TEST_F(AuthenticationTest, TheSilentSignInSendsThePseudoIdUnderTheAnonymousProviderAndAppliesTheReply) {
  // One round of the table: the scripted reply, whether a sign-out cuts in, and the state expected
  // once the request is over. `customUserId` lists the attribution calls left after those made by
  // the sign-outs are taken away.
  struct Case {
    const char* label;
    Reply reply;
    bool signOutMeanwhile;
    std::string account;  // afterwards
    int provider;
    std::vector<std::string> customUserId;
  };
  // The state StoreAccount leaves: signed in, with the id and both flags off. A failed request
  // must end in it as well, so a server fault does not sign the user out, though the provider
  // falls back to 0.
  const std::string kept = std::string("1 ") + kPseudoId + " 0 0";
  const std::vector<Case> cases = {
      {"the request fails", {500, "down"}, false, kept, 0, {}},
      {"the back end refuses the account",
       {200, R"({"status": "GONE", "canLogin": false})"},
       false,
       "0  0 0",
       0,
       {"unset()"}},
      {"the account may stay",
       {200, R"({"status": "OK", "canLogin": true, "anonymousUser": true, "emailAdded": true})"},
       false,
       std::string("1 ") + kPseudoId + " 1 1",
       8,
       {std::string("set(") + kPseudoId + ")"}},
      {"signed out while the request ran",
       {200, R"({"canLogin": true, "anonymousUser": true})", 200},
       true,
       "0  0 0",
       0,
       {}},
  };
  InitFromServer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A refused or signed-out case clears the account, so each case stores it afresh.
    StoreAccount();
    Answer("silentSignIn", c.reply);
    Singular()->ClearCalls();
    // Forms and plugin sign-outs pile up over the cases, so the checks compare against the counts
    // taken here.
    const std::size_t sent = FormsTo("silentSignIn").size();
    const std::size_t signOuts = GooglePlugin()->signOutCount();
    Authentication::SignInSilently();
    // Holds as soon as the call returns, before any reply; the provider in the table is the one
    // after the reply.
    EXPECT_EQ(Authentication::authentication_provider, 8);
    EXPECT_EQ(GooglePlugin()->signOutCount(), signOuts + 1) << "the platform's sign-out runs";
    EXPECT_EQ(Account(), kept) << "the account values stay";
    if (c.signOutMeanwhile) {
      // Waits until the back end has the form, so that the sign-out falls between request and
      // reply. The late reply says canLogin, and applying it would bring back the account just
      // cleared.
      ASSERT_TRUE(StepUntil([&] { return FormsTo("silentSignIn").size() == sent + 1; }));
      Authentication::SignOut(false);
    }
    ASSERT_TRUE(StepUntil([&] { return !DatabaseConnector::SilentSignInRunning(); }));
    Step();
    const auto forms = FormsTo("silentSignIn");
    ASSERT_EQ(forms.size(), sent + 1);
    EXPECT_EQ(forms.back()[1], (std::pair<std::string, std::string>("auth_provider", "8")));
    EXPECT_EQ(forms.back().back(), (std::pair<std::string, std::string>("pseudoId", kPseudoId)));
    EXPECT_EQ(Account(), c.account);
    EXPECT_EQ(Authentication::authentication_provider, c.provider);
    std::vector<std::string> customUserId = CustomUserIdCalls();
    // The platform's sign-out clears the attribution id first.
    ASSERT_FALSE(customUserId.empty());
    EXPECT_EQ(customUserId.front(), "unset()");
    customUserId.erase(customUserId.begin());
    // The test's own sign-out adds a second "unset()". In that case two entries are recorded and
    // both are removed, leaving the empty list the table expects.
    if (c.signOutMeanwhile) customUserId.erase(customUserId.begin());
    EXPECT_EQ(customUserId, c.customUserId);
  }
}

TEST_F(AuthenticationTest, NoSilentSignInWithoutAStoredPseudoId) {
  StoreAccount("");
  Authentication::SignInSilently();
  // Gives a request that was wrongly started the frames it would need to reach the back end.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_TRUE(FormsTo("silentSignIn").empty());
  EXPECT_EQ(Authentication::authentication_provider, 0);
  EXPECT_EQ(GooglePlugin()->signOutCount(), 0u);
}

TEST_F(AuthenticationTest, ReportedSignInsApplyTheReplyAndOnlyTheInteractiveProvidersFail) {
  // Collects analytics events apart from `events`, to show that both are raised for the same
  // outcomes.
  std::vector<std::string> tracked;
  Kestrova::Subscription::Config::SubscriptionFirebaseAnalytics::TrackedEvent.Add(
      [&tracked](const std::string& event) { tracked.push_back(event); });
  AuthenticationData::SetPseudoId("earlier");
  // Without reply data the sign-in flag and the provider change, but the stored id "earlier" stays
  // and no attribution id is set.
  Authentication::SignedInSuccessfullyCallback("without reply", std::nullopt);
  EXPECT_EQ(Account(), "1 earlier 0 0");
  EXPECT_EQ(Authentication::authentication_provider, 1) << "the platform's provider on Android";
  UserData data;
  data.pseudoId = kPseudoId;
  data.anonymousUser = true;
  // With data the id and flags are replaced: anonymousUser gives the 1 and the untouched
  // emailAdded the final 0. The single "set" call checked below stems from this sign-in.
  Authentication::SignedInSuccessfullyCallback("with reply", data);
  EXPECT_EQ(Account(), std::string("1 ") + kPseudoId + " 1 0");
  EXPECT_EQ(CustomUserIdCalls(), (std::vector<std::string>{std::string("set(") + kPseudoId + ")"}));
  // These providers leave no trace: no event, no log line, no analytics event, and the provider
  // stays at 1.
  for (int provider : {0, 8, 3}) Authentication::SignedInFailedCallback(provider, "ignored");
  EXPECT_EQ(Authentication::authentication_provider, 1);
  // Provider 5 does count as a failure, although the current provider is 1, and resets it to 0.
  Authentication::SignedInFailedCallback(5, "amazon failed");
  EXPECT_EQ(Authentication::authentication_provider, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"in:without reply (no data)", "in:with reply", "failed:amazon failed"}));
  EXPECT_EQ(CountLogged("ignored"), 0);
  EXPECT_EQ(tracked, (std::vector<std::string>{"sign_in_success", "sign_in_success", "sign_in_failed"}));
}

TEST_F(AuthenticationTest, ASignOutClearsTheAccountButKeepsItsFlagsAndNeedsAnInitialisedPlugin) {
  StoreAccount();
  AuthenticationData::SetAnonymousUser(true);
  AuthenticationData::SetEmailAdded(true);
  Authentication::authentication_provider = 1;
  Authentication::access_token = kAccessToken;
  Authentication::SignOut(false);
  // The account is cleared even though the plugin is not initialised yet and the sign-out is
  // reported as failed. The flags keep their 1s and the access token also stays.
  EXPECT_EQ(Account(), "0  1 1");
  EXPECT_EQ(Authentication::authentication_provider, 0);
  EXPECT_EQ(Authentication::access_token, kAccessToken);
  // The same call is repeated with an initialised plugin. Its count then reads 1 and not 2,
  // because the first sign-out never reached it.
  InitFromServer();
  Authentication::SignOut(false);
  EXPECT_EQ(GooglePlugin()->signOutCount(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"out failed:Error: GoogleSignInWrapper - is not initialized.",
                                              "out:GoogleSignInWrapper - signed out successfully."}));
}

TEST_F(AuthenticationTest, InTheEditorASignInReportsThatItIsNotSupported) {
  // Set after the account side was created, so SignIn must look at the platform when it is called.
  engine->application().platform = engine::RuntimePlatform::LinuxEditor;
  Authentication::SignIn();
  EXPECT_EQ(events, (std::vector<std::string>{"failed:Sign-in is not supported in the editor."}));
  EXPECT_EQ(GooglePlugin()->CallCount("signIn"), 0u);
}

}  // namespace
