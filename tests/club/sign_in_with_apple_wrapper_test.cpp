/*
 * Checks Sign in with Apple from the Authentication facade through a scripted plug-in to the back
 * end. A sign-in with a stored Apple user id first asks the plug-in for its credential state, and
 * an authorised answer with a token skips the login; otherwise the login runs and its user id is
 * stored. The token then goes to signInWithApple, and a pseudo id in the reply completes the
 * sign-in. Token requests use the same login but touch neither the stored id nor the back end. The
 * stored id lasts through a test, so tables of cases set it afresh each time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "club/account/sign_in_with_apple_wrapper.h"
#include "club/account/user_data.h"
#include "club_backend_fixture.h"
#include "core/saved_data.h"
#include "engine/application.h"
#include "platform/apple_sign_in_plugin.h"

namespace {

using Kestrova::SavedData;
using Kestrova::Subscription::Account::SignInWithAppleWrapper;
using Kestrova::Subscription::Account::UserData;
using Apple = platform::AppleSignInPlugin;

// The default login reply has to hold an identity token for this dereference to be valid. Scripted
// credentials use another text, so a test can tell which call supplied a token.
const std::string kLoginToken = *Apple::Reply{}.idToken;
const std::string kUserId = Apple::Reply{}.userId;
const std::string kSignedIn = std::string("in:") + SignInWithAppleWrapper::MESSAGE_SIGNED_IN;
const std::string kFailed = std::string("failed:") + SignInWithAppleWrapper::ERROR_SIGN_IN;

// The iOS build's account side over the stand-in Sign in with Apple plug-in (the device id already
// known); `events` records the facade's events as "in:", "failed:" and "out:" with the message.
class SignInWithAppleWrapperTest : public ClubBackendTest {
 protected:
  void SetUp() override {
    ClubBackendTest::SetUp();
    engine->gameSettings().SetOverride("apple_sign_in_plugin_class", Apple::kClassName);
    Answer("signInWithApple", {200, std::string(R"({"status": "NEW", "pseudoId": ")") + kPseudoId + "\"}"});
    CreateAccountSide();
    // The platform changes before the component is added, because a wrapper created on another
    // platform is removed again.
    engine->application().platform = engine::RuntimePlatform::IPhonePlayer;
    engine::Object::Create("SignInWithAppleWrapper")->AddComponent<SignInWithAppleWrapper>();
    ASSERT_TRUE(SignInWithAppleWrapper::instance);
    Authentication::UserSignedInSuccessfully.Add(
        [this](const std::string& message, const std::optional<UserData>&) { events.push_back("in:" + message); });
    Authentication::UserSignedInFailed.Add([this](const std::string& m) { events.push_back("failed:" + m); });
    Authentication::UserSignedOutSuccessfully.Add([this](const std::string& m) { events.push_back("out:" + m); });
  }
  std::shared_ptr<Apple> Plugin() { return engine->nativeBridge().FindClassAs<Apple>(Apple::kClassName); }
  std::string EventOf(const std::function<void()>& start) {
    // Counting before `start` keeps an event raised within it from being missed. A timeout fails
    // the expectation and returns an empty string.
    const std::size_t before = events.size();
    start();
    EXPECT_TRUE(StepUntil([&] { return events.size() > before; }));
    return events.size() > before ? events.back() : "";
  }
  // Keeps two states apart: nullopt when the key is absent, and an empty string after a sign-out
  // or a failed login has emptied it.
  static std::optional<std::string> StoredId() {
    return SavedData::GetString(SignInWithAppleWrapper::APPLE_UUID_KEY, std::nullopt);
  }
  // Sets just the state, token and error; whatever else the reply holds keeps its default.
  static Apple::Reply Credential(const char* state, std::optional<std::string> id_token,
                                 std::optional<std::string> error = std::nullopt) {
    Apple::Reply reply;
    reply.state = state;
    reply.idToken = std::move(id_token);
    reply.error = std::move(error);
    return reply;
  }

  std::vector<std::string> events;
};

TEST_F(SignInWithAppleWrapperTest, AFirstSignInLogsInStoresTheUserIdAndSendsTheIdentityToken) {
  EXPECT_EQ(EventOf([] { Authentication::SignIn(); }), kSignedIn);
  EXPECT_EQ(CountLogged("Try sign in"), 1);
  // Nothing is stored yet, so there is no id to ask about and the login runs straight away.
  EXPECT_EQ(Plugin()->CallCount("GetCredentialState"), 0u);
  EXPECT_EQ(Plugin()->CallCount("Login"), 1u);
  EXPECT_EQ(StoredId(), kUserId);
  EXPECT_EQ(FormsTo("signInWithApple"),
            (std::vector<Form>{
                {{"device_id_singular", kDeviceId}, {"token", kLoginToken}, {"deviceId", "00000"}, {"country", "DE"}}}))
      << "no pseudo id yet: no anonymous_user_id";
  EXPECT_EQ(Authentication::access_token, kLoginToken);
  EXPECT_EQ(Authentication::authentication_provider, 2);
  EXPECT_EQ(AuthenticationData::pseudo_id(), kPseudoId);
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find(kLoginToken), std::string::npos) << line;

  // With a pseudo id the form joins that account to the Apple identity.
  Plugin()->ScriptCredentialState(Credential("Revoked", std::nullopt));
  EXPECT_EQ(EventOf([] { Authentication::SignIn(); }), kSignedIn);
  // Index 1 is the second sign-in's form: the four fields seen before, with anonymous_user_id
  // added last.
  const Form joined = FormsTo("signInWithApple").at(1);
  EXPECT_EQ(joined.back(), (std::pair<std::string, std::string>("anonymous_user_id", kPseudoId)));
  EXPECT_EQ(joined.size(), 5u);
}

TEST_F(SignInWithAppleWrapperTest, AStoredIdIsCheckedAndOnlyAnAuthorisedAnswerWithATokenSkipsTheLogin) {
  // `credentialChecks` and `logins` count plug-in calls within the case, and `token` shows which
  // of the two calls supplied the token that was sent.
  struct Case {
    const char* label;
    std::optional<std::string> stored;
    Apple::Reply credential;
    std::size_t credentialChecks;
    std::size_t logins;
    std::string token;
  };
  // The first two cases script a credential that would be accepted, so their zero checks show that
  // a missing and an empty id both count as none. The error case also says Authorized: an error
  // outweighs the state.
  const std::vector<Case> cases = {
      {"no stored id", std::nullopt, Credential("Authorized", "credential-token"), 0, 1, kLoginToken},
      {"an empty stored id", "", Credential("Authorized", "credential-token"), 0, 1, kLoginToken},
      {"authorised", kUserId, Credential("Authorized", "credential-token"), 1, 0, "credential-token"},
      {"revoked", kUserId, Credential("Revoked", "credential-token"), 1, 1, kLoginToken},
      {"not found", kUserId, Credential("NotFound", "credential-token"), 1, 1, kLoginToken},
      {"an error", kUserId, Credential("Authorized", "credential-token", "the credential could not be read"), 1, 1,
       kLoginToken},
      {"authorised without an id token", kUserId, Credential("Authorized", std::nullopt), 1, 1, kLoginToken},
      {"authorised with an empty id token", kUserId, Credential("Authorized", ""), 1, 1, kLoginToken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.stored) {
      SavedData::SetString(SignInWithAppleWrapper::APPLE_UUID_KEY, *c.stored);
    } else {
      SavedData::DeleteKey(SignInWithAppleWrapper::APPLE_UUID_KEY);
    }
    // Recorded calls are cleared for each case, whereas posted forms pile up and are compared with
    // the number before.
    Plugin()->ClearCalls();
    Plugin()->ScriptCredentialState(c.credential);
    const std::size_t posts = FormsTo("signInWithApple").size();
    EXPECT_EQ(EventOf([] { Authentication::SignIn(); }), kSignedIn);
    EXPECT_EQ(Plugin()->CallCount("GetCredentialState"), c.credentialChecks);
    if (c.credentialChecks) {
      EXPECT_EQ(engine::NativeArg<std::string>(Plugin()->CallsTo("GetCredentialState").at(0).args, 0), kUserId);
    }
    EXPECT_EQ(Plugin()->CallCount("Login"), c.logins);
    ASSERT_EQ(FormsTo("signInWithApple").size(), posts + 1);
    // The token is the second field, after device_id_singular. The anonymous_user_id that later
    // cases add goes at the end and does not shift it.
    EXPECT_EQ(FormsTo("signInWithApple").back().at(1), (std::pair<std::string, std::string>("token", c.token)));
    EXPECT_EQ(Authentication::access_token, c.token);
  }
  // Seven of the eight cases log in, yet this line appears once, matching the single case accepted
  // on its credential.
  EXPECT_EQ(CountLogged("User info: Display name: Stand-in Player"), 1);
}

TEST_F(SignInWithAppleWrapperTest, AFailedLoginEmptiesTheStoredIdAndAFailedBackEndKeepsIt) {
  // `stored` is the id expected afterwards: empty when the login itself fails, the new user's id
  // when the login worked and only the back end's step failed.
  struct Case {
    const char* label;
    // A function delays the scripting until the case runs; done while the table is built, each
    // case would overwrite the one before.
    std::function<void()> arrange;
    std::string stored;
    std::size_t posts;
  };
  Apple::Reply cancelled;
  cancelled.error = "The user canceled the authorization attempt.";
  const std::vector<Case> cases = {
      {"the login fails", [&] { Plugin()->ScriptLogin(cancelled); }, "", 0},
      {"the plug-in throws", [&] { Plugin()->ScriptFailure("Login", "the sheet could not be shown"); }, "", 0},
      {"signInWithApple fails",
       [&] {
         Answer("signInWithApple", {503, "{}"});
       },
       kUserId, 1},
      {"a reply without a pseudo id",
       [&] {
         Answer("signInWithApple", {200, R"({"status": "OK"})"});
       },
       kUserId, 1},
      {"an unreadable reply",
       [&] {
         Answer("signInWithApple", {200, "OK"});
       },
       kUserId, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Starts from an older id, so the check below shows whether the login emptied it or replaced
    // it with the new one.
    SavedData::SetString(SignInWithAppleWrapper::APPLE_UUID_KEY, "an-earlier-user");
    // A revoked credential cannot skip the login, so every case gets as far as calling it.
    Plugin()->ScriptCredentialState(Credential("Revoked", std::nullopt));
    // Returns the login to success and clears scripted failures left by the case before. This has
    // to come ahead of `arrange`, or it would undo the case's own script.
    Plugin()->ScriptLogin({});
    Plugin()->ClearScript();
    c.arrange();
    const std::size_t posts = FormsTo("signInWithApple").size();
    // Preset to the value a successful sign-in leaves, so the 0 below shows a reset and not a
    // value that was never set.
    Authentication::authentication_provider = 2;
    EXPECT_EQ(EventOf([] { Authentication::SignIn(); }), kFailed);
    EXPECT_EQ(StoredId(), c.stored);
    EXPECT_EQ(FormsTo("signInWithApple").size() - posts, c.posts);
    EXPECT_EQ(Authentication::authentication_provider, 0);
    EXPECT_FALSE(AuthenticationData::signed_in());
  }
}

TEST_F(SignInWithAppleWrapperTest, ASignOutForgetsTheIdSoTheNextSignInLogsIn) {
  ASSERT_EQ(EventOf([] { Authentication::SignIn(); }), kSignedIn);
  EXPECT_EQ(EventOf([] { Authentication::SignOut(false); }),
            std::string("out:") + SignInWithAppleWrapper::MESSAGE_SIGNED_OUT);
  // The id is emptied rather than deleted, and the next sign-in treats that as having no id.
  EXPECT_EQ(StoredId(), "");
  EXPECT_TRUE(Plugin()->CallsTo("SignOut").empty());
  ASSERT_EQ(EventOf([] { Authentication::SignIn(); }), kSignedIn);
  // These counts cover both sign-ins: neither checked a credential, and each made one login.
  EXPECT_EQ(Plugin()->CallCount("GetCredentialState"), 0u);
  EXPECT_EQ(Plugin()->CallCount("Login"), 2u);
}

TEST_F(SignInWithAppleWrapperTest, ATokenRequestIsIgnoredWhileOneWaitsAndLeavesTheStoredIdAlone) {
  SavedData::SetString(SignInWithAppleWrapper::APPLE_UUID_KEY, "an-earlier-user");
  Apple::Reply late;
  // Ten frames of delay keep the first request open while the second one arrives.
  late.frames = 10;
  Plugin()->ScriptLogin(late);
  std::vector<std::optional<std::string>> first, second;
  SignInWithAppleWrapper::RequestToken([&first](const std::optional<std::string>& t) { first.push_back(t); });
  // This request is dropped, not queued: its callback does not run even after the first request
  // has been answered.
  SignInWithAppleWrapper::RequestToken([&second](const std::optional<std::string>& t) { second.push_back(t); });
  EXPECT_TRUE(SignInWithAppleWrapper::login_in_progress);
  ASSERT_TRUE(StepUntil([&] { return !first.empty(); }));
  // Leaves time for a late or repeated answer to appear before the results are compared.
  for (int i = 0; i < 15; ++i) Step();
  EXPECT_EQ(first, (std::vector<std::optional<std::string>>{kLoginToken}));
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(Plugin()->CallCount("Login"), 1u);
  EXPECT_FALSE(SignInWithAppleWrapper::login_in_progress);

  // A failed login answers nothing; a throw ends the request too, so the next one runs.
  Apple::Reply failed;
  failed.error = "The user canceled the authorization attempt.";
  Plugin()->ScriptLogin(failed);
  SignInWithAppleWrapper::RequestToken([&second](const std::optional<std::string>& t) { second.push_back(t); });
  ASSERT_TRUE(StepUntil([&] { return !second.empty(); }));
  Plugin()->ScriptFailure("Login", "the sheet could not be shown");
  // No step follows this request, so after a throw the empty answer is given within the call
  // itself.
  SignInWithAppleWrapper::RequestToken([&second](const std::optional<std::string>& t) { second.push_back(t); });
  EXPECT_EQ(second, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
  EXPECT_FALSE(SignInWithAppleWrapper::login_in_progress);
  // During a sign-in a failed login empties the stored id. Here it outlives both failures, and the
  // successful request did not replace it either.
  EXPECT_EQ(StoredId(), "an-earlier-user");
  EXPECT_TRUE(Posts().empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(SignInWithAppleWrapperTest, OnlyTheIOSBuildKeepsTheWrapper) {
  // The wrapper from SetUp goes first, so `instance` below can only come from the objects made in
  // the loop.
  engine::Remove(&SignInWithAppleWrapper::instance->object());
  Step();
  for (const auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::LinuxEditor}) {
    SCOPED_TRACE(engine::RuntimePlatformName(platform));
    engine->application().platform = platform;
    auto object = engine::Object::Create("SignInWithAppleWrapper");
    object->AddComponent<SignInWithAppleWrapper>();
    // A rejected wrapper's object is gone by the end of this step, which is why the handle and the
    // instance are checked after it.
    Step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(SignInWithAppleWrapper::instance);
  }
  // A sign-in with no wrapper at all answers, so a waiting screen recovers.
  engine->application().platform = engine::RuntimePlatform::IPhonePlayer;
  // No wrapper is left to report the failure, so the event has to come from the facade's side.
  EXPECT_EQ(EventOf([] { Authentication::SignIn(); }), kFailed);
}

}  // namespace
