/*
 * Runs the Google sign-in against a scripted plug-in and a scripted back end. The plug-in hands
 * over an auth code and an id token, refreshGoogleToken trades the code for an access token, and
 * signInWithGoogle trades that token for a signed-in user. SetUp brings the wrapper to its
 * initialised state and records the outcome events, and SignIn() runs one attempt and returns the
 * event it ended with. The timer, the current provider and the token are static state, so several
 * tests set them by hand before relying on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "club/account/secret_text.h"
#include "club_backend_fixture.h"
#include "engine/clock.h"
#include "engine/native_proxy.h"

namespace {

using Kestrova::Subscription::Account::GoogleSignInWrapper;
using Kestrova::Subscription::Account::MaskSecret;
using Kestrova::Subscription::Account::UserData;
using Kestrova::Subscription::Config::SubscriptionDataConfig;

// An initialised Google sign-in; `events` records "in:<message>" and "failed:<message>".
class GoogleSignInWrapperTest : public ClubBackendTest {
 protected:
  void SetUp() override {
    ClubBackendTest::SetUp();
    CreateAccountSide();
    // Both outcomes go into one list, so a test can check their number and order as well as the
    // last one.
    Authentication::UserSignedInSuccessfully.Add(
        [this](const std::string& message, const std::optional<UserData>&) { events.push_back("in:" + message); });
    Authentication::UserSignedInFailed.Add([this](const std::string& m) { events.push_back("failed:" + m); });
    // Initialisation waits for the server configuration: the flag is raised first, and the step
    // after it lets the wrapper notice. If it does not, the fatal assertion keeps the test body
    // from running.
    SubscriptionDataConfig::isLoadedFromServer = true;
    Step();
    ASSERT_TRUE(GoogleSignInWrapper::initialized);
  }
  // An interactive sign-in through the facade; the event it ends with.
  std::string SignIn(const std::function<void()>& meanwhile = {}) {
    // Counted before the call, because a plug-in that answers at once may raise the event inside
    // SignIn(). `meanwhile` runs between the request and the wait. If no event comes, the empty
    // string is returned and fails the caller's comparison, where back() on an empty list would be
    // undefined.
    const std::size_t before = events.size();
    Authentication::SignIn();
    if (meanwhile) meanwhile();
    EXPECT_TRUE(StepUntil([&] { return events.size() > before; }));
    return events.size() > before ? events.back() : "";
  }
  // The listener and nonce the plug-in was handed at its n-th interactive sign-in.
  std::shared_ptr<engine::NativeProxy> Listener(std::size_t n) {
    // Argument 0 of the plug-in call is the nonce and argument 1 the listener; n counts from 0.
    // at() throws if there were fewer calls, and the cast gives null if the object is of another
    // type.
    return std::dynamic_pointer_cast<engine::NativeProxy>(
        engine::NativeArg<engine::NativeObjectRef>(GooglePlugin()->CallsTo("signIn").at(n).args, 1));
  }
  std::string Nonce(std::size_t n) {
    return engine::NativeArg<std::string>(GooglePlugin()->CallsTo("signIn").at(n).args, 0);
  }
  std::string ValidIdToken(const std::string& nonce) {
    // Expires 600 s ahead of the engine's clock, so a test that passes an old nonce is refused for
    // the nonce and not for its age.
    return Plugin::IdToken(kClientId, engine->clock().UtcNow().ToUnixSeconds() + 600, nonce, "player@example.test");
  }

  std::vector<std::string> events;
};

const std::string kSignedIn = std::string("in:") + GoogleSignInWrapper::MESSAGE_SIGNED_IN;
// The two failures mark how far an attempt got: this one ends it before an access token was
// obtained, the next one at the sign-in to the back end that follows.
const std::string kNoToken = std::string("failed:") + GoogleSignInWrapper::ERROR_NO_ACCESS_TOKEN;
const std::string kNoSignIn = std::string("failed:") + GoogleSignInWrapper::ERROR_SIGN_IN;

TEST_F(GoogleSignInWrapperTest, ASignInTradesThePluginsAuthCodeForATokenAndSignsInToTheBackEnd) {
  EXPECT_EQ(SignIn(), kSignedIn);
  const auto calls = GooglePlugin()->CallsTo("signIn");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(Nonce(0).size(), 32u) << "a nonce of 128 random bits";
  // The list is compared whole, so a second request, an additional field or another order would
  // fail as well.
  EXPECT_EQ(
      FormsTo("refreshGoogleToken"),
      (std::vector<Form>{{{"code", "standin-auth-code-1"}, {"project_id", "kestrova-2"}, {"deviceId", "00000"}}}));
  EXPECT_EQ(FormsTo("signInWithGoogle"), (std::vector<Form>{{{"device_id_singular", kDeviceId},
                                                             {"token", kAccessToken},
                                                             {"project_id", "kestrova-2"},
                                                             {"deviceId", "00000"},
                                                             {"country", "DE"}}}));
  EXPECT_EQ(Authentication::access_token, kAccessToken);
  EXPECT_TRUE(AuthenticationData::signed_in());
  EXPECT_EQ(AuthenticationData::pseudo_id(), kPseudoId);
  EXPECT_FALSE(AuthenticationData::anonymous_user());
  EXPECT_TRUE(AuthenticationData::email_added());
  EXPECT_EQ(CustomUserIdCalls(), (std::vector<std::string>{std::string("set(") + kPseudoId + ")"}));
  // Google is now current: a request with the common fields carries the token.
  EXPECT_EQ(Authentication::authentication_provider, 1);
  bool sent = false;
  DatabaseConnector::AddFeedbackEmail("p@x.com", [&sent](bool ok) { sent = ok; });
  ASSERT_TRUE(StepUntil([&] { return sent; }));
  const Form feedback = FormsTo("addFeedbackEmail").at(0);
  // Fields are read by position: the provider is the third, the token and the project are the last
  // two.
  EXPECT_EQ(feedback[2], (std::pair<std::string, std::string>("auth_provider", "1")));
  EXPECT_EQ(Form(feedback.end() - 2, feedback.end()), (Form{{"token", kAccessToken}, {"project_id", "kestrova-2"}}));
}

TEST_F(GoogleSignInWrapperTest, ThePluginsAnswerCountsAtAnyTimingAndTheStatusMustBeOk) {
  struct Case {
    const char* label;
    Plugin::Timing timing;
    const char* status;
    const char* outcome;
  };
  // The status counts when it is OK after trimming, alone or followed by something that does not
  // continue the word. TOKEN_EXPIRED has the letters OK inside TOKEN, so a search for them would
  // wrongly accept it, and a bare prefix test would accept OKAY.
  const std::vector<Case> cases = {
      {"from another thread", Plugin::Timing::OtherThread, "OK", "in"},
      {"in a later frame", Plugin::Timing::Held, "OK", "in"},
      {"at once", Plugin::Timing::Immediately, "OK", "in"},
      {"OK trimmed", Plugin::Timing::OtherThread, "  OK  ", "in"},
      {"OK and more", Plugin::Timing::OtherThread, "OK: welcome back", "in"},
      {"TOKEN_EXPIRED", Plugin::Timing::OtherThread, "TOKEN_EXPIRED", "failed"},
      {"NOT_OK", Plugin::Timing::OtherThread, "NOT_OK", "failed"},
      {"OKAY", Plugin::Timing::OtherThread, "OKAY", "failed"},
      {"lower case", Plugin::Timing::OtherThread, "ok", "failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Plugin::Reply reply;
    reply.timing = c.timing;
    GooglePlugin()->ScriptSignIn(reply);
    Answer("signInWithGoogle",
           {200, std::string(R"({"status": ")") + c.status + R"(", "pseudoId": ")" + kPseudoId + "\"}"});
    // Recorded forms pile up over the rows, so the held row compares with the count at its own
    // start and not with zero.
    const std::size_t exchanges = FormsTo("refreshGoogleToken").size();
    const std::string result = SignIn([&] {
      // The held reply has to be released by hand; with the other timings the plug-in answers by
      // itself.
      if (c.timing != Plugin::Timing::Held) return;
      for (int i = 0; i < 3; ++i) Step();
      EXPECT_EQ(FormsTo("refreshGoogleToken").size(), exchanges) << "it waits for the plug-in";
      EXPECT_EQ(GooglePlugin()->ReleaseHeldReplies(), 1u);
    });
    // A bad status ends in the sign-in failure, not the token one: the exchange had already
    // succeeded by then.
    EXPECT_EQ(result, std::string(c.outcome) == "in" ? kSignedIn : kNoSignIn);
  }
}

TEST_F(GoogleSignInWrapperTest, EachFailureEndsWithItsMessage) {
  struct Case {
    const char* label;
    std::function<void()> arrange;
    std::string event;
  };
  // Both helpers return the step without running it, and capture the reply by value. It has to run
  // later, after the row's reset to success, or that reset would overwrite it.
  const auto plugin = [this](Plugin::Reply reply) { return [this, reply] { GooglePlugin()->ScriptSignIn(reply); }; };
  const auto backEnd = [this](const char* function, Reply reply) {
    return [this, function, reply] { Answer(function, reply); };
  };
  Plugin::Reply faulted, cancelled, noUser, throws, otherClient, expired, stale, noCode;
  faulted.outcome = Plugin::Outcome::Faulted;
  cancelled.outcome = Plugin::Outcome::Cancelled;
  noUser.outcome = Plugin::Outcome::NoUser;
  throws.outcome = Plugin::Outcome::Throws;
  // From here the plug-in does answer, and each reply spoils one thing: the audience, the expiry
  // (one second in the past), the nonce (right in length, but not the one handed out) and the auth
  // code.
  otherClient.audience = "another-client.apps.example";
  expired.lifetimeSeconds = -1;
  stale.nonce = "0123456789abcdef0123456789abcdef";
  noCode.authCode = "";
  // Begins with the quote that closes the status text. After {"status": "OK it completes a body
  // that would count as success, so in the 503 row the HTTP code alone makes the difference.
  const std::string pseudo = std::string(R"(", "pseudoId": ")") + kPseudoId + "\"}";
  const std::vector<Case> cases = {
      {"not initialised", [] { GoogleSignInWrapper::initialized = false; }, kNoToken},
      {"the plug-in fails", plugin(faulted), kNoToken},
      {"the user cancels", plugin(cancelled), kNoToken},
      {"no user", plugin(noUser), kNoToken},
      {"the plug-in throws", plugin(throws), kNoToken},
      {"an id token for another client", plugin(otherClient), kNoToken},
      {"an expired id token", plugin(expired), kNoToken},
      {"the id token of another request", plugin(stale), kNoToken},
      {"no auth code", plugin(noCode), kNoToken},
      {"refreshGoogleToken fails", backEnd("refreshGoogleToken", {500, kAccessToken}), kNoToken},
      {"refreshGoogleToken answers nothing", backEnd("refreshGoogleToken", {200, ""}), kNoToken},
      {"signInWithGoogle fails", backEnd("signInWithGoogle", {503, R"({"status": "OK)" + pseudo}), kNoSignIn},
      {"an unreadable reply", backEnd("signInWithGoogle", {200, "<html>OK</html>"}), kNoSignIn},
      {"no status", backEnd("signInWithGoogle", {200, std::string(R"({"pseudoId": ")") + kPseudoId + "\"}"}),
       kNoSignIn},
      {"no pseudo id", backEnd("signInWithGoogle", {200, R"({"status": "OK"})"}), kNoSignIn},
      {"an empty pseudo id", backEnd("signInWithGoogle", {200, R"({"status": "OK", "pseudoId": ""})"}), kNoSignIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Undoes what the row before arranged: the first row clears this flag, and others leave a
    // failing plug-in or back end behind.
    GoogleSignInWrapper::initialized = true;
    GooglePlugin()->ScriptSignIn({});
    AnswerSuccess();
    c.arrange();
    // Set to Google beforehand, so that the 0 expected below proves the failure resets it.
    Authentication::authentication_provider = 1;
    EXPECT_EQ(SignIn(), c.event);
    EXPECT_EQ(Authentication::authentication_provider, 0);
    EXPECT_FALSE(AuthenticationData::signed_in());
    EXPECT_FALSE(GoogleSignInWrapper::IsRenewingAccessToken());
  }
  // Counted over the whole table: a single row may log this line.
  EXPECT_EQ(CountLogged("GoogleSignInWrapper::Login: the sign-in activity could not start"), 1);
}

TEST_F(GoogleSignInWrapperTest, OnlyTheWaitingSignInTakesAnAnswerAndAnAuthCodeServesOnce) {
  ASSERT_EQ(SignIn(), kSignedIn);
  Plugin::Reply never;
  // The plug-in stays silent, which leaves the second request open for the answers given by hand
  // below.
  never.outcome = Plugin::Outcome::Never;
  GooglePlugin()->ScriptSignIn(never);
  Authentication::SignIn();
  Step();
  // A late answer through the first sign-in's listener is no answer for the second.
  Listener(0)->Invoke("onSignedIn", {std::string("late-code"), std::string("p@x"), ValidIdToken(Nonce(0))});
  // Ten steps give a wrongly accepted answer time to start an exchange; the count of one is the
  // first sign-in's.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(FormsTo("refreshGoogleToken").size(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{kSignedIn}));
  // The waiting sign-in's listener, with the first request's id token.
  Listener(1)->Invoke("onSignedIn", {std::string("late-code"), std::string("p@x"), ValidIdToken(Nonce(0))});
  // This time the listener is the right one, but the token carries the first request's nonce. The
  // answer is therefore taken and ends the attempt as a failure.
  ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(events.back(), kNoToken);
  // An auth code traded once is refused the next time.
  Plugin::Reply same;
  same.authCode = "standin-auth-code-1";
  GooglePlugin()->ScriptSignIn(same);
  EXPECT_EQ(SignIn(), kNoToken);
  // Still the one exchange from the start: the used code is refused before any request goes out.
  EXPECT_EQ(FormsTo("refreshGoogleToken").size(), 1u);
}

TEST_F(GoogleSignInWrapperTest, TheTokenIsRenewedAtTheFirstCheckAboveTheTimeOutWhileGoogleIsCurrent) {
  ASSERT_EQ(SignIn(), kSignedIn);
  ASSERT_EQ(Authentication::authentication_provider, 1);
  EXPECT_LT(GoogleSignInWrapper::renew_access_token_timer, 100) << "the exchange restarted the timer";
  // Set by hand to the limit itself. The first step's check still sees 480, which is not above it;
  // the second step's check does find more and starts the renewal.
  GoogleSignInWrapper::renew_access_token_timer = 480;
  Step();
  EXPECT_EQ(GooglePlugin()->CallCount("signInSilently"), 0u) << "exactly 480 s is not yet enough";
  Answer("refreshGoogleToken", {200, "ya29.renewed-token-of-the-club-test-9876543210", 150});
  Step();
  EXPECT_EQ(GooglePlugin()->CallCount("signInSilently"), 1u);
  EXPECT_TRUE(GoogleSignInWrapper::IsRenewingAccessToken());
  // A request with Google credentials waits for the renewal and carries its token.
  bool sent = false;
  // Sent while the renewal is still running. Had it not waited, its form would carry the old
  // token.
  DatabaseConnector::AddFeedbackEmail("p@x.com", [&sent](bool ok) { sent = ok; });
  ASSERT_TRUE(StepUntil([&] { return sent; }));
  EXPECT_EQ(Authentication::access_token, "ya29.renewed-token-of-the-club-test-9876543210");
  EXPECT_EQ(FormsTo("addFeedbackEmail").at(0).at(6),
            (std::pair<std::string, std::string>("token", "ya29.renewed-token-of-the-club-test-9876543210")));
  EXPECT_FALSE(GoogleSignInWrapper::IsRenewingAccessToken());
  EXPECT_FALSE(GoogleSignInWrapper::is_generating_token);

  // A renewal that gets no token keeps the one there is and tries again a period later.
  Answer("refreshGoogleToken", {200, ""});
  GoogleSignInWrapper::renew_access_token_timer = 481;
  // The step has to come before the wait: it starts the renewal, and without it the flag would
  // still be false and the wait would end at once.
  Step();
  ASSERT_TRUE(StepUntil([] { return !GoogleSignInWrapper::IsRenewingAccessToken(); }));
  EXPECT_EQ(GooglePlugin()->CallCount("signInSilently"), 2u);
  EXPECT_EQ(Authentication::access_token, "ya29.renewed-token-of-the-club-test-9876543210");
  // A failed renewal restarts the timer too. Otherwise it would stay above the limit and the next
  // check would try again straight away.
  EXPECT_LT(GoogleSignInWrapper::renew_access_token_timer, 100);

  // Under another provider the timer stands still.
  Authentication::authentication_provider = 8;
  const double timer = GoogleSignInWrapper::renew_access_token_timer;
  for (int i = 0; i < 5; ++i) Step();
  // Compared exactly, so even one step's worth of time added would show.
  EXPECT_EQ(GoogleSignInWrapper::renew_access_token_timer, timer);
}

TEST_F(GoogleSignInWrapperTest, ATokenRequestRunsAFullExchange) {
  // Not zero, so that the 0 at the end proves the exchange reset it, and well below 480, so that
  // no renewal starts by itself.
  GoogleSignInWrapper::renew_access_token_timer = 200;
  // The outer optional is empty until the callback has run; the inner one is empty if it ran
  // without a token.
  std::optional<std::optional<std::string>> token;
  GoogleSignInWrapper::RequestToken([&token](const std::optional<std::string>& t) { token = t; });
  ASSERT_TRUE(StepUntil([&] { return token.has_value(); }));
  EXPECT_EQ(*token, std::optional<std::string>(kAccessToken));
  EXPECT_EQ(Authentication::access_token, kAccessToken);
  EXPECT_EQ(GoogleSignInWrapper::renew_access_token_timer, 0);
}

TEST_F(GoogleSignInWrapperTest, NoLogLineHoldsAFullPseudoIdTokenOrAuthCode) {
  ASSERT_EQ(SignIn(), kSignedIn);
  // A silent sign-in follows, so that the lines logged on that route are searched too.
  Authentication::SignInSilently();
  ASSERT_TRUE(StepUntil(
      [] { return Authentication::authentication_provider == 8 && !DatabaseConnector::SilentSignInRunning(); }));
  for (int i = 0; i < 3; ++i) Step();
  // The masked forms must be there; without this check, a log that mentions neither value would
  // pass the search below.
  EXPECT_GT(CountLogged(MaskSecret(kPseudoId)), 0) << "the pseudo id appears masked";
  EXPECT_GT(CountLogged(MaskSecret(kAccessToken)), 0);
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find(kPseudoId), std::string::npos) << line;
    EXPECT_EQ(line.find(kAccessToken), std::string::npos) << line;
    EXPECT_EQ(line.find("standin-auth-code-1"), std::string::npos) << line;
  }
}

}  // namespace
