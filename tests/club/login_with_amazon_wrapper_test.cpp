/*
 * Drives Amazon sign-in, sign-out and token requests from the Authentication facade or the wrapper
 * down to a scripted native library and back through its callbacks. Tests script the native
 * answer, and where needed the back end's reply, before they start a call, then step the engine
 * until an event or a token arrives. They then compare the recorded facade events, native calls
 * and posted forms, and the state left in Authentication and AuthenticationData. Those records
 * grow through a test, so tables of cases compare counts from before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "club/account/amazon_login_bridge.h"
#include "club/account/login_with_amazon_wrapper.h"
#include "club/account/secret_text.h"
#include "club/account/user_data.h"
#include "club_backend_fixture.h"
#include "engine/application.h"
#include "engine/native_bridge.h"
#include "platform/amazon_login_library.h"

namespace {

using Kestrova::LoginWithAmazonWrapper;
using Kestrova::Subscription::Account::MaskSecret;
using Kestrova::Subscription::Account::UserData;
using Kestrova::Subscription::Amazon::AmazonLoginBridge;
using Kestrova::Subscription::Amazon::AuthCancellation;
using Kestrova::Subscription::Amazon::AuthError;
using Kestrova::Subscription::Amazon::AuthorizationResult;
using Kestrova::Subscription::Config::SubscriptionDataConfig;
using Amazon = platform::AmazonLoginLibrary;

// The token a default reply carries, so a test that scripts nothing can still name the token it
// expects.
const std::string kToken = Amazon::Reply{}.accessToken;

// The Amazon store build's account side over the stand-in native login wrapper; `events` records
// the facade's events as "in:", "failed:", "out:" and "outfailed:" followed by the message.
class LoginWithAmazonWrapperTest : public ClubBackendTest {
 protected:
  // The overrides go in before the wrapper is added, since a wrapper in any build but the Amazon
  // store's is removed again. The assertion stops a test that would otherwise run without one.
  void SetUp() override {
    ClubBackendTest::SetUp();
    engine->gameSettings().SetOverride("store_build", "amazon");
    engine->gameSettings().SetOverride("amazon_login_class", Amazon::kClassName);
    Answer("signInWithAmazon", {200, std::string(R"({"status": "NEW", "pseudoId": ")") + kPseudoId +
                                         R"(", "anonymousUser": false, "emailAdded": true})"});
    CreateAccountSide();
    engine::Object::Create("LoginWithAmazonWrapper")->AddComponent<LoginWithAmazonWrapper>();
    ASSERT_TRUE(LoginWithAmazonWrapper::instance);
    Authentication::UserSignedInSuccessfully.Add(
        [this](const std::string& message, const std::optional<UserData>&) { events.push_back("in:" + message); });
    Authentication::UserSignedInFailed.Add([this](const std::string& m) { events.push_back("failed:" + m); });
    Authentication::UserSignedOutSuccessfully.Add([this](const std::string& m) { events.push_back("out:" + m); });
    Authentication::UserSignedOutFailed.Add([this](const std::string& m) { events.push_back("outfailed:" + m); });
  }
  std::shared_ptr<Amazon> AmazonNative() { return engine->nativeBridge().FindClassAs<Amazon>(Amazon::kClassName); }
  std::vector<std::string> NativeMethods() {
    std::vector<std::string> methods;
    for (const auto& call : AmazonNative()->Calls()) methods.push_back(call.method);
    return methods;
  }
  // Runs `start` and steps until it has raised one more facade event; that event.
  std::string EventOf(const std::function<void()>& start) {
    // The count is taken before `start` runs, so an event raised synchronously inside it counts as
    // well. If none comes, the expectation fails and an empty string is returned.
    const std::size_t before = events.size();
    start();
    EXPECT_TRUE(StepUntil([&] { return events.size() > before; }));
    return events.size() > before ? events.back() : "";
  }
  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }

  std::vector<std::string> events;
};

TEST_F(LoginWithAmazonWrapperTest, InitConnectsTheNativeWrapperOnceWithTheBridgesNames) {
  // Once the configuration counts as loaded, one step is enough for the facade to initialise and
  // connect the native side, without any sign-in.
  SubscriptionDataConfig::isLoadedFromServer = true;
  Step();
  ASSERT_TRUE(Authentication::isInit);
  EXPECT_EQ(NativeMethods(),
            (std::vector<std::string>{"initWrapper", "setLoginCallbackNames", "setLogoutCallbackNames"}));
  const auto calls = AmazonNative()->Calls();
  // The native wrapper is to receive the application context, not the activity, so the expected
  // value is fetched from the current activity through the same bridge.
  const auto context = engine->nativeBridge().Call<engine::NativeObjectRef>(engine->nativeBridge().CurrentActivity(),
                                                                            "getApplicationContext");
  EXPECT_EQ(engine::NativeArg<engine::NativeObjectRef>(calls[0].args, 0), context);
  EXPECT_EQ(engine::NativeArg<std::string>(calls[0].args, 1), "AmazonLoginBridge");
  // The native side gets its handlers only as these strings, so renaming a handler on one side has
  // to be matched on the other.
  EXPECT_EQ(calls[1].args, (engine::NativeArgs{std::string("OnAmazonLoginSuccess"), std::string("OnAmazonLoginCancel"),
                                               std::string("OnAmazonLoginError")}));
  EXPECT_EQ(calls[2].args,
            (engine::NativeArgs{std::string("OnAmazonLogoutSuccess"), std::string("OnAmazonLogoutError")}));
  // Later uses connect nothing again.
  LoginWithAmazonWrapper::Init();
  ASSERT_EQ(EventOf([] { Authentication::SignIn(); }), std::string("in:") + LoginWithAmazonWrapper::MESSAGE_SIGNED_IN);
  EXPECT_EQ(AmazonNative()->CallCount("initWrapper"), 1u);
  EXPECT_EQ(AmazonNative()->CallCount("login"), 1u);
}

TEST_F(LoginWithAmazonWrapperTest, OnlyTheAmazonStoreBuildKeepsTheWrapperAndTheEditorCallsNothing) {
  // `kept` needs both conditions at once: iOS with the store set to amazon is rejected, and so is
  // Android with google.
  struct Case {
    const char* label;
    engine::RuntimePlatform platform;
    const char* store;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"Amazon store", engine::RuntimePlatform::Android, "amazon", true},
      {"Google Play", engine::RuntimePlatform::Android, "google", false},
      {"iOS", engine::RuntimePlatform::IPhonePlayer, "amazon", false},
      {"editor", engine::RuntimePlatform::LinuxEditor, "amazon", false},
  };
  // SetUp already made a wrapper. It goes first, and the step lets the removal take effect, so
  // `instance` in the first case reflects the object made there.
  engine::Remove(&LoginWithAmazonWrapper::instance->object());
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine->application().platform = c.platform;
    engine->gameSettings().SetOverride("store_build", c.store);
    auto object = engine::Object::Create("LoginWithAmazonWrapper");
    object->AddComponent<LoginWithAmazonWrapper>();
    Step();
    // `object` is a handle that turns false once its object is gone, so a rejected wrapper must
    // take its whole object with it and not just the component.
    EXPECT_EQ(static_cast<bool>(object), c.kept);
    EXPECT_EQ(static_cast<bool>(LoginWithAmazonWrapper::instance), c.kept);
    // A kept wrapper is removed here, so the next case does not start with its instance still set.
    if (object) engine::Remove(object.get());
    Step();
  }
  // In the editor nothing reaches the native side and no callback comes.
  bool called = false;
  // The platform is still the editor from the last case. One flag serves all the callbacks, as
  // none of them may run.
  AmazonLoginBridge::Login([&](const std::optional<AuthorizationResult>&) { called = true; },
                           [&](const AuthCancellation&) { called = true; }, [&](const AuthError&) { called = true; });
  AmazonLoginBridge::Logout([&] { called = true; }, [&](const AuthError&) { called = true; });
  StepFrames(5);
  // The record covers the whole test, so creating the wrappers above made no native call either.
  EXPECT_TRUE(AmazonNative()->Calls().empty());
  EXPECT_FALSE(AmazonLoginBridge::Initialized());
  EXPECT_FALSE(called);
}

TEST_F(LoginWithAmazonWrapperTest, ASignInSendsTheAmazonTokenToTheBackEnd) {
  EXPECT_EQ(EventOf([] { Authentication::SignIn(); }), std::string("in:") + LoginWithAmazonWrapper::MESSAGE_SIGNED_IN);
  // The forms are compared whole, so a field that is added, dropped or reordered fails here, and
  // so does a second post.
  EXPECT_EQ(FormsTo("signInWithAmazon"),
            (std::vector<Form>{{{"token", kToken}, {"deviceId", "00000"}, {"country", "DE"}}}));
  EXPECT_EQ(Authentication::access_token, kToken);
  EXPECT_EQ(Authentication::authentication_provider, 5);
  EXPECT_TRUE(AuthenticationData::signed_in());
  EXPECT_EQ(AuthenticationData::pseudo_id(), kPseudoId);
  EXPECT_TRUE(AuthenticationData::email_added());
  // Neither the token nor the pseudo id may reach the log, so every line is searched for both.
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    EXPECT_EQ(line.find(kPseudoId), std::string::npos) << line;
  }
}

TEST_F(LoginWithAmazonWrapperTest, EachOutcomeEndsWithItsMessage) {
  // `posts` is how many forms the case adds: none when the native login gives no usable token, one
  // when the failure lies in the back end's answer.
  struct Case {
    const char* label;
    Amazon::Outcome outcome;
    Reply backEnd;
    std::string event;
    std::size_t posts;
  };
  // Has a pseudo id but no status. The 500 case reuses this body, so there the HTTP status alone
  // is enough to fail the sign-in.
  const Reply ok = {200, std::string(R"({"pseudoId": ")") + kPseudoId + "\"}"};
  const std::string failed = std::string("failed:") + LoginWithAmazonWrapper::ERROR_SIGN_IN;
  const std::vector<Case> cases = {
      {"the user cancels", Amazon::Outcome::Cancel, ok, "failed:LoginWithAmazonWrapper - sign in canceled.", 0},
      {"the login fails", Amazon::Outcome::Error, ok,
       "failed:Error: LoginWithAmazonWrapper - Type: ERROR_NETWORK, Category: NETWORK", 0},
      {"an unreadable error", Amazon::Outcome::GarbledError, ok,
       "failed:Error: LoginWithAmazonWrapper - Type: , Category: ", 0},
      {"an unreadable result", Amazon::Outcome::GarbledSuccess, ok, failed, 0},
      {"signInWithAmazon fails", Amazon::Outcome::Success, {500, ok.body}, failed, 1},
      {"an unreadable reply", Amazon::Outcome::Success, {200, "<html>OK</html>"}, failed, 1},
      {"a reply without a pseudo id", Amazon::Outcome::Success, {200, R"({"status": "OK"})"}, failed, 1},
      {"an empty pseudo id", Amazon::Outcome::Success, {200, R"({"status": "OK", "pseudoId": ""})"}, failed, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Amazon::Reply reply;
    reply.outcome = c.outcome;
    AmazonNative()->ScriptLogin(reply);
    Answer("signInWithAmazon", c.backEnd);
    // Forms from earlier cases stay recorded, so only the difference belongs to this case.
    const std::size_t posts = FormsTo("signInWithAmazon").size();
    // Set to the value a successful sign-in leaves, so that the 0 checked below shows the failure
    // path resetting it.
    Authentication::authentication_provider = 5;
    EXPECT_EQ(EventOf([] { Authentication::SignIn(); }), c.event);
    EXPECT_EQ(FormsTo("signInWithAmazon").size() - posts, c.posts);
    EXPECT_EQ(Authentication::authentication_provider, 0);
    EXPECT_FALSE(AuthenticationData::signed_in());
    EXPECT_TRUE(Authentication::access_token.empty());
  }
  // Counted over all cases. The unreadable error leaves both fields blank, so it does not match
  // this line.
  EXPECT_EQ(CountLogged("Amazon OnLoginError\nType: ERROR_NETWORK, Category: NETWORK"), 1);
  // Any reply with a pseudo id counts, whatever its status; a late answer too.
  Amazon::Reply late;
  // The answer is held back for 40 frames, so the sign-in has to keep its callbacks pending across
  // them.
  late.frames = 40;
  AmazonNative()->ScriptLogin(late);
  Answer("signInWithAmazon", ok);
  EXPECT_EQ(EventOf([] { Authentication::SignIn(); }), std::string("in:") + LoginWithAmazonWrapper::MESSAGE_SIGNED_IN);
}

TEST_F(LoginWithAmazonWrapperTest, ALaterLoginTakesOverThePendingCallbacksAndAStrayAnswerIsDropped) {
  Amazon::Reply never;
  // With no answer coming, the sign-in below is still pending when the token request starts a
  // second login.
  never.outcome = Amazon::Outcome::Never;
  AmazonNative()->ScriptLogin(never);
  Authentication::SignIn();
  std::vector<std::optional<std::string>> tokens;
  LoginWithAmazonWrapper::RequestToken([&tokens](const std::optional<std::string>& t) { tokens.push_back(t); });
  StepFrames(3);
  // Both logins reach the native side: the later one replaces the callbacks instead of waiting its
  // turn or being refused.
  EXPECT_EQ(AmazonNative()->CallCount("login"), 2u);
  // One default answer arrives for two logins. It goes to the token request alone, so no event is
  // raised and no form is posted.
  ASSERT_TRUE(AmazonNative()->SendLoginAnswer({}));
  StepFrames(3);
  EXPECT_EQ(tokens, (std::vector<std::optional<std::string>>{kToken}));
  EXPECT_TRUE(events.empty()) << "the sign-in waiting first is never called back";
  EXPECT_TRUE(FormsTo("signInWithAmazon").empty());
  // A second answer finds no pending callback: it is read and dropped.
  Amazon::Reply cancel;
  cancel.outcome = Amazon::Outcome::Cancel;
  // A success and a cancel are both tried, followed by a logout answer, though no request is
  // waiting for any of them.
  for (const Amazon::Reply& reply : {Amazon::Reply{}, cancel}) ASSERT_TRUE(AmazonNative()->SendLoginAnswer(reply));
  ASSERT_TRUE(AmazonNative()->SendLogoutAnswer({}));
  StepFrames(5);
  EXPECT_EQ(tokens.size(), 1u);
  EXPECT_TRUE(events.empty());
  // Zero shows that the messages reached a handler and were dropped there, not lost for want of a
  // receiver.
  EXPECT_EQ(CountLogged("no component has that method"), 0);
}

TEST_F(LoginWithAmazonWrapperTest, ATokenRequestGetsTheTokenOrNothingAndSignsNothingIn) {
  struct Case {
    Amazon::Outcome outcome;
    std::optional<std::string> token;
  };
  // Cancel, error and unreadable result all collapse to nullopt, so a caller of RequestToken
  // cannot tell them apart.
  const std::vector<Case> cases = {
      {Amazon::Outcome::Success, kToken},
      {Amazon::Outcome::Cancel, std::nullopt},
      {Amazon::Outcome::Error, std::nullopt},
      {Amazon::Outcome::GarbledSuccess, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    Amazon::Reply reply;
    reply.outcome = c.outcome;
    AmazonNative()->ScriptLogin(reply);
    std::vector<std::optional<std::string>> tokens;
    LoginWithAmazonWrapper::RequestToken([&tokens](const std::optional<std::string>& t) { tokens.push_back(t); });
    ASSERT_TRUE(StepUntil([&] { return !tokens.empty(); }));
    // The extra frames give a repeated callback time to show up, and the exact comparison below
    // would then fail.
    StepFrames(3);
    EXPECT_EQ(tokens, (std::vector<std::optional<std::string>>{c.token}));
  }
  // RequestToken ends at the token: even after the successful case nothing is posted, no facade
  // event is raised and access_token stays empty.
  EXPECT_TRUE(Posts().empty());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Authentication::access_token.empty());
}

TEST_F(LoginWithAmazonWrapperTest, ASignOutReportsTheWrappersAnswer) {
  // An unreadable error leaves type and category blank in the message but still ends the sign-out
  // with a failed event.
  struct Case {
    Amazon::Outcome outcome;
    std::string event;
  };
  const std::vector<Case> cases = {
      {Amazon::Outcome::Success, "out:Amazon successfully signed out."},
      {Amazon::Outcome::Error, "outfailed:Amazon sign out error: Type: ERROR_NETWORK, Category: NETWORK"},
      {Amazon::Outcome::GarbledError, "outfailed:Amazon sign out error: Type: , Category: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    Amazon::Reply reply;
    reply.outcome = c.outcome;
    AmazonNative()->ScriptLogout(reply);
    EXPECT_EQ(EventOf([] { Authentication::SignOut(false); }), c.event);
  }
  // One native logout for each case, so a failed sign-out does not block the next attempt.
  EXPECT_EQ(AmazonNative()->CallCount("logout"), cases.size());
}

TEST_F(LoginWithAmazonWrapperTest, AThrowingNativeCallIsLoggedAndCallsNoOneBack) {
  // The failures come from the native calls themselves, so there is no login or logout under way
  // that could answer later.
  AmazonNative()->ScriptFailure("login", "the login activity could not start");
  AmazonNative()->ScriptFailure("logout", "the logout could not start");
  Authentication::SignIn();
  Authentication::SignOut(false);
  StepFrames(10);
  // Neither exception becomes a failed event. The bridge logs its text behind the name of the
  // method, and the caller hears nothing.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(CountLogged("AmazonLoginBridge.Login: the login activity could not start"), 1);
  EXPECT_EQ(CountLogged("AmazonLoginBridge.Logout: the logout could not start"), 1);
}

}  // namespace
