/*
 * Lets tests drive the account code against a local HTTP server: they choose the answers, step the
 * engine and read back what was posted. SetUp fills the default answers, starts the server and
 * aims the endpoint settings at it, but creates no account objects; a test does that with
 * CreateAccountSide, and can change answers or store an account before it. The answers and the
 * recorded posts are shared between the test and the server's handler, so both sides reach them
 * under one mutex. Frames advance only through Step and StepUntil, which leave real time for
 * answers to arrive.
 */
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/singular_wrapper.h"
#include "club/account/authentication.h"
#include "club/account/authentication_config.h"
#include "club/account/authentication_data.h"
#include "club/account/database_connector.h"
#include "club/account/google_sign_in_wrapper.h"
#include "club/config/subscription_data_config.h"
#include "core/app_config.h"
#include "core/ovik_tools_fixture.h"
#include "engine/object.h"
#include "platform/google_sign_in_plugin.h"
#include "platform/singular_sdk.h"
#include "support/loopback_http_server.h"

// The club's account side over the stand-in native tools and Google Sign-In plug-in, with a
// configuration from Germany applied, and a loopback club back end: every function of it
// ("/silentSignIn", "/signInWithGoogle", ...) records the form it was posted, decoded, field by
// field in order, and answers what the test set for it (by default a success).
class ClubBackendTest : public OvikToolsTest {
 protected:
  using Authentication = Kestrova::Subscription::Account::Authentication;
  using AuthenticationConfig = Kestrova::Subscription::Account::AuthenticationConfig;
  using AuthenticationData = Kestrova::Subscription::Account::AuthenticationData;
  using DatabaseConnector = Kestrova::Subscription::Account::DatabaseConnector;
  using GoogleSignInWrapper = Kestrova::Subscription::Account::GoogleSignInWrapper;
  using Plugin = platform::GoogleSignInPlugin;
  using Form = std::vector<std::pair<std::string, std::string>>;

  // The defaults matter: a function without a set answer gets this as it stands, status 200 with
  // an empty body.
  struct Reply {
    int status = 200;
    std::string body;
    int delayMs = 0;
  };
  struct Post {
    std::string function;
    Form fields;
  };

  static constexpr const char* kDeviceId = "standin-device-app-set-id";
  static constexpr const char* kClientId = "123456-club-test.apps.example";
  static constexpr const char* kPseudoId = "pseudo-7f3a9c2e51d84b06";
  static constexpr const char* kAccessToken = "ya29.access-token-of-the-club-test-0123456789";

  void SetUp() override {
    OvikToolsTest::SetUp();
    // Makes a fresh value, so nothing an earlier test wrote to the static configuration stays; the
    // country can only be set once it exists.
    Kestrova::AppConfig::info.emplace();
    Kestrova::AppConfig::info->country = "DE";
    AnswerSuccess();
    server.Routes().Post(R"(/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string function = request.matches[1];
      Reply reply;
      {
        // The lock covers just the recording and the copying of the answer. During a delay the
        // test can therefore already see the post in Posts(), and a call to Answer changes later
        // requests, not this one.
        std::lock_guard<std::mutex> lock(mutex);
        posts.push_back({function, Decode(request.body)});
        reply = replies[function];
      }
      if (reply.delayMs > 0) server.SleepUnlessStopping(std::chrono::milliseconds(reply.delayMs));
      response.status = reply.status;
      response.set_content(reply.body, "application/json");
    });
    server.Start();
    AuthenticationConfig::google_api_project_id = "kestrova-2";
    AuthenticationConfig::google_api_web_client_id = kClientId;
    PointAt(server.Url("/"));
  }
  void TearDown() override {
    // No handler may still be running when the rest is taken down. The plug-in is looked up
    // through the engine, so its threads are joined before the base class's TearDown.
    server.Stop();
    GooglePlugin()->JoinThreads();
    OvikToolsTest::TearDown();
  }

  // Every endpoint on `base` + its function name.
  static void PointAt(const std::string& base) {
    // Names are appended as they are, so `base` has to end in "/". The settings are static, and a
    // test may call this again with another base after SetUp.
    AuthenticationConfig::google_api_refresh_access_token_url = base + "refreshGoogleToken";
    AuthenticationConfig::google_api_sign_in_url = base + "signInWithGoogle";
    AuthenticationConfig::google_delete_account_url = base + "deleteGoogleUser";
    AuthenticationConfig::apple_sign_in_url = base + "signInWithApple";
    AuthenticationConfig::apple_delete_account_url = base + "deleteAppleUser";
    AuthenticationConfig::amazon_sign_in_url = base + "signInWithAmazon";
    AuthenticationConfig::amazon_delete_account_url = base + "deleteAmazonUser";
    AuthenticationConfig::db_connector_silent_sign_in = base + "silentSignIn";
    AuthenticationConfig::db_connector_add_feedback_email = base + "addFeedbackEmail";
  }

  // A decoded form body: "+" is a space, "%XX" a byte.
  static Form Decode(const std::string& body) {
    const auto decode = [](const std::string& text) {
      std::string out;
      for (std::size_t i = 0; i < text.size(); ++i) {
        // For example, "a%2Bb+c" becomes "a+b c". A "%" with fewer than two characters after it is
        // kept as it is.
        if (text[i] == '+') {
          out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size()) {
          out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
          i += 2;
        } else {
          out.push_back(text[i]);
        }
      }
      return out;
    };
    Form fields;
    std::size_t start = 0;
    // Splits first and decodes afterwards, so an encoded "&" or "=" stays inside its value.
    // "a=1&b" gives {a, 1} and {b, ""}, "a=b=c" gives {a, "b=c"}, and an empty body gives no
    // fields.
    while (start < body.size()) {
      std::size_t end = body.find('&', start);
      if (end == std::string::npos) end = body.size();
      const std::string pair = body.substr(start, end - start);
      const std::size_t eq = pair.find('=');
      fields.emplace_back(decode(pair.substr(0, eq)), eq == std::string::npos ? "" : decode(pair.substr(eq + 1)));
      // After the last pair this is one past the body's size, which ends the loop.
      start = end + 1;
    }
    return fields;
  }

  // Every function answers a success.
  void AnswerSuccess() {
    Answer("silentSignIn", {200, R"({"status": "OK", "canLogin": true, "anonymousUser": true, "emailAdded": true})"});
    Answer("refreshGoogleToken", {200, kAccessToken});
    // The first piece has to be a std::string, since two character pointers can't be joined with
    // "+".
    Answer("signInWithGoogle", {200, std::string(R"({"status": "OK", "pseudoId": ")") + kPseudoId +
                                         R"(", "isNewUser": true, "anonymousUser": false, "emailAdded": true})"});
    for (const char* function : {"deleteGoogleUser", "deleteAppleUser", "deleteAmazonUser"})
      Answer(function, {200, R"({"status": "OK", "successfullyDeleted": true})"});
    Answer("addFeedbackEmail", {200, R"({"status": "OK"})"});
  }
  void Answer(const std::string& function, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex);
    replies[function] = std::move(reply);
  }
  std::vector<Post> Posts() {
    // Returns a copy, so the caller can walk it while further requests are recorded.
    std::lock_guard<std::mutex> lock(mutex);
    return posts;
  }
  std::vector<Form> FormsTo(const std::string& function) {
    std::vector<Form> found;
    // Posts() takes the lock itself; holding it here as well would deadlock, as std::mutex is not
    // recursive.
    for (const Post& post : Posts())
      if (post.function == function) found.push_back(post.fields);
    return found;
  }

  // The tools bridge and the three singletons, with the device id answered.
  void CreateAccountSide() {
    Create();
    engine::Object::Create("Authentication")->AddComponent<Authentication>();
    engine::Object::Create("DatabaseConnector")->AddComponent<DatabaseConnector>();
    engine::Object::Create("GoogleSignInWrapper")->AddComponent<GoogleSignInWrapper>();
    // A failed ASSERT leaves only this function, and the calling test goes on unless it checks for
    // the failure.
    ASSERT_TRUE(StepUntil([] { return Authentication::device_id.has_value(); }));
  }
  // The stored account of an earlier run.
  static void StoreAccount(const std::string& pseudo_id = kPseudoId) {
    AuthenticationData::SetSignedIn(true);
    AuthenticationData::SetPseudoId(pseudo_id);
    AuthenticationData::SetAnonymousUser(false);
    AuthenticationData::SetEmailAdded(false);
  }

  void Step(float dt = 1.0f / 30.0f) { engine->Step(dt); }
  // Steps frames (with a little real time between them for the loopback server) until `done`.
  bool StepUntil(const std::function<bool()>& done, int max_frames = 3000) {
    // The condition is checked before each frame, so one that already holds steps none. The
    // default limit is 3000 frames of 1/30 s, 100 s of engine time but only about 3 s of sleeping.
    for (int i = 0; i < max_frames; ++i) {
      if (done()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Gives the last frame's effect its check, which the loop no longer does.
    return done();
  }

  std::shared_ptr<Plugin> GooglePlugin() { return engine->nativeBridge().FindClassAs<Plugin>(Plugin::kClassName); }
  std::shared_ptr<platform::SingularSdk> Singular() {
    return engine->nativeBridge().FindClassAs<platform::SingularSdk>(platform::SingularSdk::kClassName);
  }
  // The Singular calls about the custom user id, as "set(id)" and "unset()".
  std::vector<std::string> CustomUserIdCalls() {
    // Keeps the order of the calls and leaves out those to other methods.
    std::vector<std::string> calls;
    for (const auto& call : Singular()->Calls()) {
      if (call.method == "setCustomUserId")
        calls.push_back("set(" + engine::NativeArg<std::string>(call.args, 0) + ")");
      if (call.method == "unsetCustomUserId") calls.push_back("unset()");
    }
    return calls;
  }
  std::vector<std::string> LogLines() {
    std::lock_guard<std::mutex> lock(allMutex);
    return all;
  }

  std::mutex mutex;
  std::map<std::string, Reply> replies;
  std::vector<Post> posts;
  // Last: it stops (in TearDown at the latest) before what its handler uses goes.
  test_support::LoopbackHttpServer server;
};
