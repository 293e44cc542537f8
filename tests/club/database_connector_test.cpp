/*
 * Sends the connector's requests to a loopback server and checks both ends: the exact form that
 * arrives and the value the callback gets. Answer scripts the reply for one back-end function, and
 * FormsTo lists the forms that function has received so far. The connector works through static
 * calls and flags, so a request has to be finished before the next one of its kind can count on
 * running at once. Overlapping silent sign-ins wait their turn, while an overlapping feedback
 * request is dropped.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "club_backend_fixture.h"

namespace {

using Kestrova::Subscription::Account::SilentSignInData;

class DatabaseConnectorTest : public ClubBackendTest {
 protected:
  void SetUp() override {
    ClubBackendTest::SetUp();
    CreateAccountSide();
  }
  // A silent sign-in straight to the connector; its answer once it has come.
  std::optional<std::optional<SilentSignInData>> SilentSignIn() {
    // The outer optional says whether the callback came at all, the inner one whether it brought
    // data. A failed request therefore gives a filled outer and an empty inner value.
    std::optional<std::optional<SilentSignInData>> answer;
    DatabaseConnector::SignInSilently(AuthenticationData::pseudo_id(), "00000",
                                      [&answer](const std::optional<SilentSignInData>& data) { answer = data; });
    // The callback writes to a local, so the wait must end with its answer before the function
    // returns.
    EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }));
    return answer;
  }
  // Stays empty if no callback comes, which equals neither true nor false, so a lost answer fails
  // the caller's comparison.
  std::optional<bool> Feedback(const std::string& email) {
    std::optional<bool> answer;
    DatabaseConnector::AddFeedbackEmail(email, [&answer](bool ok) { answer = ok; });
    EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }));
    return answer;
  }
};

TEST_F(DatabaseConnectorTest, TheSilentSignInFormCarriesTheCommonFieldsAndTheCurrentProvidersCredentials) {
  const Form common = {
      {"deviceId", "00000"}, {"country", "DE"}, {"platform", "android"}, {"device_id_singular", kDeviceId}};
  struct Case {
    int provider;
    const char* pseudoId;
    Form credentials;
  };
  // The provider number picks the credentials: 0 adds none, 1 adds the token and the project, and
  // 8 adds the pseudo id, which is sent even when empty.
  const std::vector<Case> cases = {
      {0, kPseudoId, {}},
      {1, kPseudoId, {{"token", kAccessToken}, {"project_id", "kestrova-2"}}},
      {8, kPseudoId, {{"pseudoId", kPseudoId}}},
      {8, "", {{"pseudoId", ""}}},
  };
  // Set for all cases, so those for 0 and 8 also show that the token is left out when the provider
  // does not use it.
  Authentication::access_token = kAccessToken;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.provider) + " " + c.pseudoId);
    AuthenticationData::SetPseudoId(c.pseudoId);
    Authentication::authentication_provider = c.provider;
    // Forms pile up over the loop, so each case checks that exactly one was added and then looks
    // at the last.
    const std::size_t sent = FormsTo("silentSignIn").size();
    ASSERT_TRUE(SilentSignIn().value().has_value());
    const auto forms = FormsTo("silentSignIn");
    ASSERT_EQ(forms.size(), sent + 1);
    // Forms are compared in order. For provider 1 that is deviceId, auth_provider, country,
    // platform, device_id_singular, token, project_id.
    Form expected = {common[0], {"auth_provider", std::to_string(c.provider)}, common[1], common[2], common[3]};
    expected.insert(expected.end(), c.credentials.begin(), c.credentials.end());
    EXPECT_EQ(forms.back(), expected);
  }
}

TEST_F(DatabaseConnectorTest, FormValuesSurviveTheEncoding) {
  // The address holds characters that form encoding must escape: a bare + would be read as a space
  // and a bare & would end the value. The é covers bytes outside ASCII.
  const std::string email = "a+b&c=d e é@x.com";
  ASSERT_EQ(Feedback(email), true);
  const auto forms = FormsTo("addFeedbackEmail");
  ASSERT_EQ(forms.size(), 1u);
  ASSERT_FALSE(forms[0].empty());
  // Here the request's own field leads, unlike the silent sign-in, where the credentials come
  // last.
  EXPECT_EQ(forms[0][0], (std::pair<std::string, std::string>("emailToAdd", email)));
  EXPECT_EQ(forms[0][1].first, "deviceId") << "the common fields follow";
}

TEST_F(DatabaseConnectorTest, TwoSilentSignInsInOneFrameRunOneAfterTheOther) {
  std::vector<bool> running;
  DatabaseConnector::OnSilentSignInRunningValueChanged.Add([&running](bool value) { running.push_back(value); });
  // The reply is held back for 150 ms so that the second call is made while the first still runs.
  Answer("silentSignIn", {200, R"({"canLogin": true})", 150});
  int answers = 0;
  std::size_t sentAtFirstAnswer = 0;
  const auto callback = [&](const std::optional<SilentSignInData>& data) {
    EXPECT_TRUE(data.has_value());
    // Taken inside the first callback, before the queued request has gone out; a count of 2 would
    // mean that both had run side by side.
    if (++answers == 1) sentAtFirstAnswer = FormsTo("silentSignIn").size();
  };
  DatabaseConnector::SignInSilently("", "00000", callback);
  DatabaseConnector::SignInSilently("", "00000", callback);
  ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
  EXPECT_EQ(sentAtFirstAnswer, 1u) << "the second waits for the first reply";
  EXPECT_EQ(FormsTo("silentSignIn").size(), 2u);
  // The flag drops between the two runs instead of staying up for the pair.
  EXPECT_EQ(running, (std::vector<bool>{true, false, true, false}));
}

TEST_F(DatabaseConnectorTest, AFeedbackRequestWhileOneRunsIsDroppedWithoutACallback) {
  Answer("addFeedbackEmail", {200, "{}", 150});
  std::vector<bool> answers;
  DatabaseConnector::AddFeedbackEmail("first@x.com", [&answers](bool ok) { answers.push_back(ok); });
  DatabaseConnector::AddFeedbackEmail("second@x.com", [&answers](bool ok) { answers.push_back(ok); });
  ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
  // The extra steps give a request that was merely postponed the chance to show itself.
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  const auto forms = FormsTo("addFeedbackEmail");
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0][0].second, "first@x.com");
}

TEST_F(DatabaseConnectorTest, ADeletionAnswersWhetherTheBackEndDeletedTheAccount) {
  using Delete = void (*)(const std::string&, DatabaseConnector::ResultCallback);
  struct Case {
    const char* label;
    Delete call;
    const char* function;
    Reply reply;
    bool deleted;
    Form form;
  };
  // The answer is true only for a good status together with a readable body whose
  // successfullyDeleted is true. The last case has that body but status 500, and so gives false.
  // Google's form also carries the project; the other two send the token alone.
  const std::vector<Case> cases = {
      {"google, deleted",
       &DatabaseConnector::DeleteGoogleAccount,
       "deleteGoogleUser",
       {200, R"({"status": "OK", "successfullyDeleted": true})"},
       true,
       {{"token", "fresh-token"}, {"project_id", "kestrova-2"}}},
      {"google, kept",
       &DatabaseConnector::DeleteGoogleAccount,
       "deleteGoogleUser",
       {200, R"({"status": "NO", "successfullyDeleted": false})"},
       false,
       {{"token", "fresh-token"}, {"project_id", "kestrova-2"}}},
      {"apple, deleted",
       &DatabaseConnector::DeleteAppleAccount,
       "deleteAppleUser",
       {200, R"({"successfullyDeleted": true})"},
       true,
       {{"token", "fresh-token"}}},
      {"amazon, unreadable",
       &DatabaseConnector::DeleteAmazonAccount,
       "deleteAmazonUser",
       {200, "deleted"},
       false,
       {{"token", "fresh-token"}}},
      {"amazon, error status",
       &DatabaseConnector::DeleteAmazonAccount,
       "deleteAmazonUser",
       {500, R"({"successfullyDeleted": true})"},
       false,
       {{"token", "fresh-token"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Answer(c.function, c.reply);
    std::optional<bool> answer;
    c.call("fresh-token", [&answer](bool deleted) { answer = deleted; });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, c.deleted);
    EXPECT_EQ(FormsTo(c.function).back(), c.form);
    // The flag must be down after failures too, or the next case could find a deletion still
    // marked as running.
    EXPECT_FALSE(DatabaseConnector::delete_account_is_being_executed);
  }
}

TEST_F(DatabaseConnectorTest, ARequestSucceedsOnStatuses200To399AndFailsOnErrorsAndRefusedConnections) {
  struct Case {
    int status;  // 0: nothing listens
    bool ok;
  };
  for (const Case& c : {Case{200, true}, Case{201, true}, Case{299, true}, Case{399, true}, Case{404, false},
                        Case{500, false}, Case{0, false}}) {
    SCOPED_TRACE(c.status);
    // For status 0 the address points to a closed port, so the connection is refused and the
    // scripted answers below are not fetched.
    PointAt(c.status == 0 ? "http://127.0.0.1:" + std::to_string(test_support::LoopbackHttpServer::ClosedPort()) + "/"
                          : server.Url("/"));
    Answer("addFeedbackEmail", {c.status, ""});
    Answer("silentSignIn", {c.status, R"({"canLogin": true})"});
    // Both request kinds go through each status, as they report failure differently: feedback with
    // false, the silent sign-in with empty data.
    EXPECT_EQ(Feedback("player@x.com"), c.ok);
    const auto silent = SilentSignIn();
    ASSERT_TRUE(silent.has_value());
    EXPECT_EQ(silent->has_value(), c.ok);
  }
  // The failing cases are 404, 500 and the refused connection, each of which logs at least once
  // per request kind.
  EXPECT_GE(CountLogged("AddFeedbackEmailAsync error:\n"), 3);
  EXPECT_GE(CountLogged("SilentSignIn error:\n"), 3);
}

TEST_F(DatabaseConnectorTest, AHeldReplyTimesOutIntoTheFailurePath) {
  // The override has to be in place before LoadDefaults reads it. PointAt comes after, so that the
  // requests go to the loopback server whatever the defaults set.
  engine->gameSettings().SetOverride("club_backend_timeout_seconds", 0.3);
  AuthenticationConfig::LoadDefaults();
  EXPECT_DOUBLE_EQ(AuthenticationConfig::request_timeout_seconds, 0.3);
  PointAt(server.Url("/"));
  Answer("silentSignIn", {200, R"({"canLogin": true})", 5000});
  Answer("addFeedbackEmail", {200, "{}", 5000});
  const auto started = std::chrono::steady_clock::now();
  const auto silent = SilentSignIn();
  ASSERT_TRUE(silent.has_value());
  EXPECT_FALSE(silent->has_value());
  // A timeout must lower the running flags as a reply would, or later requests would be held up or
  // dropped.
  EXPECT_FALSE(DatabaseConnector::SilentSignInRunning());
  EXPECT_EQ(Feedback("player@x.com"), false);
  EXPECT_FALSE(DatabaseConnector::add_email_is_being_executed);
  // Two timeouts of 0.3 s take about 0.6 s. The bound of 4 s lies below the 5 s for which a reply
  // is held, so passing it proves that neither request waited for its reply.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

}  // namespace
