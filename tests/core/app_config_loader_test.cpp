/*
 * Runs the configuration loader frame by frame against two mirrors on a local server. The loader
 * asks mirror one, then mirror two, then tries the cached file and last the embedded copy; when
 * none can be applied it fails and starts over after 30 seconds. A good document from a mirror is
 * applied and also written to the cache in the background, so the tests call WaitForPendingWrites
 * before they look at the files. The state becomes loaded only after the ad-quality SDK has
 * answered, which is why Applied and the loaded state are waited for separately.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "engine/application.h"

#include "config_fixture.h"
#include "support/loopback_http_server.h"

namespace {

using Kestrova::AppConfig;

// Two mirrors on one loopback server ("/m1/", "/m2/"), each answering as the test scripts it.
class AppConfigLoaderTest : public ConfigTest {
 public:
  using Answer = std::function<void(httplib::Response&)>;

  void SetUp() override {
    ConfigTest::SetUp();
    for (int mirror : {1, 2}) {
      // The routes are registered before the server starts, so no request can come in ahead of its
      // handler. A handler looks up the answer at the time of the request, which lets a test
      // change it between two requests.
      server.Routes().Get("/m" + std::to_string(mirror) + "/(.*)", [this, mirror](const httplib::Request& request,
                                                                              httplib::Response& response) {
        (mirror == 1 ? hits1 : hits2)++;
        lastTarget = request.target;
        (mirror == 1 ? answer1 : answer2)(response);
      });
    }
    server.Start();
    SetMirrors(server.Url("/m1/"), server.Url("/m2/"));
  }
  void TearDown() override {
    // The server stops first: its handlers use members of this fixture, and a hanging answer ends
    // once the server is stopping.
    server.Stop();
    ConfigTest::TearDown();
  }

  // The status and body are copied into the answer, because it runs later on a server thread,
  // after the arguments are gone.
  static Answer Status(int status, std::string body) {
    return [=](httplib::Response& r) {
      r.status = status;
      r.set_content(body, "application/json");
    };
  }
  // The answer holds back for up to 60 seconds, so that the request gives up first; stopping the
  // server cuts the wait short.
  Answer Hang() {
    return [this](httplib::Response& r) {
      server.SleepUnlessStopping(std::chrono::seconds(60));
      r.set_content("{}", "application/json");
    };
  }
  std::string Url(int mirror) const {
    return server.Url("/m" + std::to_string(mirror) + "/com.kestrova.app.test.free.android.json?lang=en&production_app_id=1468");
  }
  // info is filled as soon as a configuration is published, which can be well before the state
  // becomes loaded.
  bool Applied() const { return AppConfig::info.has_value(); }
  // Gives the title, which tells the documents of a test apart; before a configuration is applied
  // it is "(none)".
  static std::string Bundle() { return AppConfig::info ? AppConfig::info->title : "(none)"; }

  test_support::LoopbackHttpServer server;
  Answer answer1 = Status(500, "");
  Answer answer2 = Status(500, "");
  // The counters are atomic because the handlers raise them on server threads while the test reads
  // them.
  std::atomic<int> hits1{0};
  std::atomic<int> hits2{0};
  std::string lastTarget;
};

struct FailureCase {
  const char* name;
  std::function<void(AppConfigLoaderTest&)> script;  // how mirror 1 fails
};

TEST_F(AppConfigLoaderTest, EachFailureOfMirrorOneFallsBackToMirrorTwoWhoseGoodAnswerIsAppliedAndCached) {
  const std::vector<FailureCase> cases = {
      {"an error status with a configuration body", [](AppConfigLoaderTest& t) {
         t.answer1 = Status(503, Document("from-error-body"));
       }},
      {"a body that does not parse", [](AppConfigLoaderTest& t) { t.answer1 = Status(200, R"({"info": {"bundle_id": )"); }},
      {"an error page", [](AppConfigLoaderTest& t) { t.answer1 = Status(200, "<html>maintenance</html>"); }},
      {"a time-out", [](AppConfigLoaderTest& t) { t.answer1 = t.Hang(); }},
      {"no server", [](AppConfigLoaderTest& t) {
         t.SetMirrors("http://127.0.0.1:" + std::to_string(test_support::LoopbackHttpServer::ClosedPort()) + "/",
                      t.server.Url("/m2/"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartRun();
    // The previous row left its document in the cache, which could otherwise stand in for mirror
    // two.
    std::filesystem::remove(Persistent("app_config.json"));
    std::filesystem::remove(Persistent("app_config.xml"));
    // The mirrors are set before the script runs, because the row without a server replaces the
    // first one.
    SetMirrors(server.Url("/m1/"), server.Url("/m2/"));
    answer2 = Status(200, Document("from-mirror-2"));
    c.script(*this);
    pulse->lines.clear();

    AppConfig::Init();
    ASSERT_TRUE(StepUntil([&] { return Applied(); }));
    EXPECT_EQ(Bundle(), "from-mirror-2");
    EXPECT_EQ(AppConfig::url_index, 1);
    AppConfig::WaitForPendingWrites();
    EXPECT_EQ(ReadText(Persistent("app_config.json")), Document("from-mirror-2"));
    // The XML file holds just the production id of the applied document, 2001, not a copy of the
    // configuration.
    EXPECT_EQ(ReadText(Persistent("app_config.xml")),
              R"(<?xml version="1.0" encoding="utf-8"?><data><settings><production_app_id>2001</production_app_id></settings></data>)");
    EXPECT_EQ(pulse->lines.at(0).rfind("TrackConfigLoaded " + server.Url("/m2/"), 0), 0u) << pulse->lines.at(0);
  }
}

TEST_F(AppConfigLoaderTest, TheRequestAddressCarriesBundleIdPlatformLanguageAndProductionId) {
  answer1 = Status(200, Document("m1"));
  AppConfig::Init();
  ASSERT_TRUE(StepUntil([&] { return Applied(); }));
  EXPECT_EQ(lastTarget, "/m1/com.kestrova.app.test.free.android.json?lang=en&production_app_id=1468");
  EXPECT_EQ(AppConfig::production_app_id, "2001");  // replaced by the applied configuration
  EXPECT_EQ(AppConfig::bundle_id_postfix, ".free");
  EXPECT_EQ(AppConfig::account, AppConfig::ACCOUNT_KESTROVA);
  EXPECT_EQ(CountLogged("Config loaded from: " + Url(1)), 1);
}

TEST_F(AppConfigLoaderTest, AccountAndPostfixComeFromTheBundleId) {
  struct Case {
    const char* bundle;
    int account;
    const char* postfix;
  };
  // A prefix counts only at the start of the id, so org.com.pebblecrest.z gets account 0. The
  // postfix runs from the last dot, and an id without a dot gets .free.
  for (const Case& c : {Case{"com.pebblecrest.puzzles.full", 1, ".full"}, Case{"com.tamberlo.x", 2, ".x"},
                        Case{"games.brambly.y.free", 3, ".free"}, Case{"org.com.pebblecrest.z", 0, ".z"},
                        Case{"nodots", 0, ".free"}}) {
    SCOPED_TRACE(c.bundle);
    RestartRun();
    engine->application().identifier = c.bundle;
    AppConfig::Init();
    EXPECT_EQ(AppConfig::account, c.account);
    EXPECT_EQ(AppConfig::bundle_id_postfix, c.postfix);
  }
}

TEST_F(AppConfigLoaderTest, BothMirrorsFailingWithoutCacheApplyTheEmbeddedCopyWithCountryXX) {
  WriteEmbedded(Document("embedded"));
  AppConfig::Init();
  ASSERT_TRUE(StepUntil([&] { return Applied(); }));
  EXPECT_EQ(Bundle(), "embedded");
  EXPECT_EQ(AppConfig::info->country, "XX");
  EXPECT_TRUE(AppConfig::using_embeded_config);
  EXPECT_EQ(hits1.load(), 1);
  EXPECT_EQ(hits2.load(), 1);
  EXPECT_EQ(CountLogged("Config failed to load"), 2);
  EXPECT_EQ(CountLogged("Config loaded from: embedded"), 1);
  EXPECT_EQ(pulse->lines.at(0).rfind("TrackConfigLoaded embedded ", 0), 0u);
  AppConfig::WaitForPendingWrites();
  EXPECT_FALSE(std::filesystem::exists(Persistent("app_config.json"))) << "the embedded copy is not cached";
}

TEST_F(AppConfigLoaderTest, ErrorBodiesAndTruncatedDownloadsNeverReplaceAGoodCache) {
  WriteCache(Document("good-cache"));
  WriteEmbedded(Document("embedded"));
  answer1 = Status(500, Document("error-body"));
  answer2 = Status(200, R"({"info": {"bundle_id": "trunc)");
  AppConfig::Init();
  ASSERT_TRUE(StepUntil([&] { return Applied(); }));
  EXPECT_EQ(Bundle(), "good-cache");
  EXPECT_EQ(CountLogged("Config loaded from: cached"), 1);
  EXPECT_EQ(pulse->lines.at(0).rfind("TrackConfigLoaded cached ", 0), 0u);
  // Ten more seconds of frames, at 0.25 s each, give a late answer or write the chance to spoil
  // the cache.
  for (int i = 0; i < 40; ++i) Step();
  AppConfig::WaitForPendingWrites();
  EXPECT_EQ(ReadText(Persistent("app_config.json")), Document("good-cache"));
}

// Answers that are not this game's configuration, or no configuration at all, are neither applied
// nor cached: the good cache stays and is applied.
TEST_F(AppConfigLoaderTest, OnlyThisGamesConfigurationIsAppliedAndCached) {
  struct Case {
    const char* name;
    Answer answer;
  };
  // The provider is called again and again and never reports an end, so the download stops only
  // when the loader gives it up.
  const Answer endless = [](httplib::Response& r) {
    r.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink& sink) {
      static const std::string kChunk = "{\"info\": {\"bundle_id\": \"" + std::string(64 * 1024, 'x');
      return sink.write(kChunk.data(), kChunk.size());
    });
  };
  // The oversized body is a valid document followed by spaces, which JSON permits, so its size
  // alone is the reason to refuse it. In the same way the other game's document is well formed and
  // is refused for its bundle id.
  const std::vector<Case> cases = {
      {"an endless body", endless},
      {"a body over the limit", Status(200, Document("big") + std::string(AppConfig::CONFIG_MAX_BYTES, ' '))},
      {"a redirect loop", [](httplib::Response& r) { r.set_redirect("loop"); }},  // each mirror to itself
      {"a redirect to another protocol", [](httplib::Response& r) { r.set_redirect("file:///etc/passwd"); }},
      {"an empty object", Status(200, "{}")},
      {"fields of the wrong type", Status(200, Document("wrong-types", "adq-key", R"(, "ads_enabled": "yes")"))},
      {"a number out of range", Status(200, Document("huge-number", "adq-key", R"(, "first_ad_delay": 1e999)"))},
      {"another game's document", Status(200, Document("other-game", "adq-key", "", "com.tamberlo.other.free"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartRun();
    SetMirrors(server.Url("/m1/"), server.Url("/m2/"));
    WriteCache(Document("good-cache"));
    answer1 = answer2 = c.answer;
    hits1 = hits2 = 0;

    AppConfig::Init();
    ASSERT_TRUE(StepUntil([&] { return Applied(); }));
    EXPECT_EQ(Bundle(), "good-cache");
    EXPECT_EQ(CountLogged("Config loaded from: cached"), 1);
    // The first request and five redirected ones make six.
    EXPECT_LE(hits1.load(), 6) << "at most five redirects";
    EXPECT_LE(hits2.load(), 6) << "at most five redirects";
    for (int i = 0; i < 8; ++i) Step();
    AppConfig::WaitForPendingWrites();
    EXPECT_EQ(ReadText(Persistent("app_config.json")), Document("good-cache"));
    // Log lines may arrive from other threads, hence the lock; the list is emptied so that the
    // count of cached loads starts at 0 for the next row.
    std::lock_guard<std::mutex> lock(allMutex);
    all.clear();
  }
  // A cache that is not this game's is not applied either: the embedded copy is.
  RestartRun();
  SetMirrors(server.Url("/m1/"), server.Url("/m2/"));
  WriteCache(Document("other-cache", "adq-key", "", "com.tamberlo.other.free"));
  WriteEmbedded(Document("embedded"));
  answer1 = answer2 = Status(500, "");
  AppConfig::Init();
  ASSERT_TRUE(StepUntil([&] { return Applied(); }));
  EXPECT_EQ(Bundle(), "embedded");
}

TEST_F(AppConfigLoaderTest, ACacheThatCannotBeAppliedGoesStraightOnToTheEmbeddedCopy) {
  WriteCache(R"({"info": broken)");
  WriteEmbedded(Document("embedded"));
  AppConfig::Init();
  ASSERT_TRUE(StepUntil([&] { return Applied(); }));
  EXPECT_EQ(Bundle(), "embedded");
  EXPECT_EQ(CountLogged("Config failed to load"), 2) << "no nested retries of the cache";
  EXPECT_EQ(CountLogged("the cached configuration cannot be applied"), 1);
  // The ad-quality SDK answers and the configuration ends loaded, its guard cleared.
  ASSERT_TRUE(StepUntil([] { return AppConfig::state() == AppConfig::STATE_LOADED; }));
  EXPECT_FALSE(AppConfig::initializing_app_config_data);
}

TEST_F(AppConfigLoaderTest, NothingToApplyFailsAndRetriesFromMirrorOneAfterThirtySeconds) {
  std::vector<int> states;
  AppConfig::OnStateChanged.Add([&](int s) { states.push_back(s); });
  AppConfig::Init();
  ASSERT_TRUE(StepUntil([] { return AppConfig::state() == AppConfig::STATE_FAILED; }));
  EXPECT_FALSE(AppConfig::initializing_app_config_data);
  EXPECT_EQ(AppConfig::url_index, 0);
  EXPECT_DOUBLE_EQ(AppConfig::retry_timeout, 30.0);
  // The first attempt raises no loading event, so failed is the first state heard; the retry below
  // does raise one.
  EXPECT_EQ(states, std::vector<int>{AppConfig::STATE_FAILED});

  answer1 = Status(200, Document("after-retry"));
  // 119 frames of 0.25 s stop one frame short of 30 s; the 120th step below starts the retry.
  for (int i = 0; i < 119; ++i) Step(0.25f);  // 29.75 s
  EXPECT_EQ(AppConfig::state(), AppConfig::STATE_FAILED);
  EXPECT_EQ(hits1.load(), 1);
  Step(0.25f);
  EXPECT_EQ(AppConfig::state(), AppConfig::STATE_LOADING);
  EXPECT_EQ(states, (std::vector<int>{AppConfig::STATE_FAILED, AppConfig::STATE_LOADING}));
  ASSERT_TRUE(StepUntil([&] { return Applied(); }));
  EXPECT_EQ(Bundle(), "after-retry");
  EXPECT_EQ(hits1.load(), 2);
}

TEST_F(AppConfigLoaderTest, AFinishedRequestIsHandledOnceAndLoadedFollowsTheSdkAnswer) {
  // The SDK's answer is held back, so the time between applying the records and being loaded can
  // be examined.
  Sdk()->Script(platform::AdQualitySdk::Behaviour::Succeed, platform::RecordingNativeClass::Timing::Held);
  std::vector<int> states;
  int initialized = 0;
  AppConfig::OnStateChanged.Add([&](int s) { states.push_back(s); });
  AppConfig::OnConfigInitialized.Add([&] {
    ++initialized;
    EXPECT_TRUE(AppConfig::settings.has_value()) << "the records are published first";
  });
  answer1 = Status(200, Document("m1"));
  AppConfig::Init();
  ASSERT_TRUE(StepUntil([&] { return Applied(); }));
  for (int i = 0; i < 8; ++i) Step();  // 2 s with the SDK still starting
  EXPECT_EQ(AppConfig::state(), AppConfig::STATE_LOADING);
  EXPECT_TRUE(AppConfig::initializing_app_config_data);
  // The guard stays set until the SDK has answered, so a second document is turned away and the
  // first stays in force.
  EXPECT_FALSE(AppConfig::InitData(Document("second"))) << "refused while the first is being declared loaded";
  EXPECT_EQ(Bundle(), "m1");

  EXPECT_EQ(Sdk()->ReleaseHeld(), 1u);
  // The released answer takes effect in a frame, so one step is needed before the state is read.
  Step();
  EXPECT_EQ(AppConfig::state(), AppConfig::STATE_LOADED);
  EXPECT_FALSE(AppConfig::initializing_app_config_data);
  EXPECT_EQ(states, std::vector<int>{AppConfig::STATE_LOADED});
  EXPECT_EQ(initialized, 1);
  // Eight extra frames went by after the request had finished, and still one request, one load
  // line and one event are counted.
  EXPECT_EQ(hits1.load(), 1);
  EXPECT_EQ(CountLogged("Config loaded from: "), 1);
  EXPECT_EQ(CountLogged(std::string("Config loaded: ") + kBundleId), 1);
  EXPECT_EQ(CountLogged("App config rewarded_ads_enabled: True"), 1);
  EXPECT_EQ(CountLogged("App config interstitial_ads_enabled: False"), 1);
  EXPECT_FLOAT_EQ(Kestrova::Utils::TimeUtils::unscaled_delta_time(), 0.25f);
}

TEST_F(AppConfigLoaderTest, ALongFrameCountsAtMostTheMaximumFrameTimeAndTheConfiguredCapHolds) {
  using Kestrova::Utils::TimeUtils;
  AppConfig::Init();
  ASSERT_TRUE(StepUntil([] { return AppConfig::state() == AppConfig::STATE_FAILED; }));
  const float maximum = engine->time().maximumDeltaTime;
  // Eight seconds exceed each of the limits involved, so the results below show the limit and not
  // the frame.
  Step(8.0f);
  EXPECT_DOUBLE_EQ(AppConfig::retry_timeout, 30.0 - maximum) << "the retry counts the capped frame time";
  EXPECT_FLOAT_EQ(TimeUtils::unscaled_delta_time(), TimeUtils::DEFAULT_UNSCALED_DELTA_TIME_CAP);

  answer1 = Status(200, Document("m1"));  // its settings cap the unscaled frame time at 2.5 s
  // Long frames of 1 s run down the retry time quickly; the bound of 100 keeps a loader that never
  // retries from hanging the test.
  for (int i = 0; i < 100 && !Applied(); ++i) Step(1.0f);
  ASSERT_TRUE(StepUntil([&] { return Applied(); }));
  Step(8.0f);
  EXPECT_FLOAT_EQ(TimeUtils::unscaled_delta_time(), 2.5f);
  EXPECT_FLOAT_EQ(TimeUtils::capped_unscaled_delta_time(), maximum);
}

TEST_F(AppConfigLoaderTest, TheCacheHoldsClientKeysSoOnlyTheOwnerCanReadIt) {
  answer1 = Status(200, Document("m1", "secret-adq-key-123"));
  AppConfig::Init();
  ASSERT_TRUE(StepUntil([&] { return Applied(); }));
  AppConfig::WaitForPendingWrites();
  for (const char* file : {"app_config.json", "app_config.xml"}) {
    struct stat info {};
    ASSERT_EQ(::stat(Persistent(file).c_str(), &info), 0) << file;
    // Masking with 0777 drops the file type bits; 0600 is reading and writing for the owner and
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
  }
  std::lock_guard<std::mutex> lock(allMutex);
  for (const auto& line : all) EXPECT_EQ(line.find("secret-adq-key-123"), std::string::npos) << line;
}

}  // namespace
