/*
 * Runs the OvikTools component against a native library class that records calls and can be
 * scripted to fail, delay, drop or repeat replies. Synchronous operations are checked through
 * their return value, while asynchronous ones are queued per key and call back after a number of
 * frames, which the tests count exactly because cipher work is done at once. Keys and values reach
 * the store as cipher texts, so expected entries are built with the same AES call. The component
 * is reached through a static instance, so tests that need a second start reset or restart the
 * tools first. The last tests swap the platform or the class setting to see what the other back
 * ends answer.
 */
#include "core/tools/ovik_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/tools/ovik_tools_android.h"
#include "ovik_tools_fixture.h"

namespace {

using Kestrova::Cryptography::AES;
using Kestrova::Tools::OvikToolsAndroid;
using engine::NativeArg;
using engine::NativeObjectRef;

// Creating the component is enough to initialise it, with no frame in between, so the app id has
// to be set before Create for it to reach the last call.
TEST_F(OvikToolsTest, InitTakesTheHandlesThenInitialisesTheLibraryInOrder) {
  Kestrova::AppConfig::production_app_id = "prod-app-7";
  Create("Native Tools");
  ASSERT_TRUE(OvikTools::isInitialized);

  const auto calls = Native()->Calls();
  std::vector<std::string> methods;
  for (const auto& call : calls) methods.push_back(call.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"getInstance", "setEventObjectName", "init", "initAnrWatchdog",
                                                "setPlatformName", "setProductionAppId"}));
  const NativeObjectRef activity = engine->nativeBridge().CurrentActivity();
  // The first call is static because it fetches the library's instance; the calls after it need
  // that instance, so getInstance has to come first.
  EXPECT_FALSE(calls[0].on_instance);
  EXPECT_EQ(NativeArg<NativeObjectRef>(calls[0].args, 0), activity);
  EXPECT_TRUE(calls[1].on_instance);
  EXPECT_EQ(Native()->EventObjectName(), "Native Tools");
  EXPECT_EQ(NativeArg<NativeObjectRef>(calls[2].args, 0), activity);
  // Asserted separately so that a missing context ends the test here and is not dereferenced on
  // the next line.
  ASSERT_NE(NativeArg<NativeObjectRef>(calls[2].args, 1), nullptr);
  EXPECT_EQ(NativeArg<NativeObjectRef>(calls[2].args, 1)->ClassName(), engine::NativeBridge::kContextClass);
  // Reading with std::get also pins the argument type: a value passed as another type would throw
  // here and not compare equal by conversion.
  EXPECT_EQ(std::get<std::int32_t>(calls[3].args.at(0)), 3000);
  EXPECT_EQ(NativeArg<std::string>(calls[4].args, 0), "android");
  EXPECT_EQ(NativeArg<std::string>(calls[5].args, 0), "prod-app-7");
}

TEST_F(OvikToolsTest, OneLiveCopySurvivesSceneLoadsAndALaterCopyRemovesItsObject) {
  WriteScene("first", "[]");
  // This scene brings its own OvikTools object, so loading it creates a second copy while the
  // first is still live.
  WriteScene("second", R"([{"name": "OvikTools", "components": [{"type": "OvikTools"}]}])");
  engine->scenes().LoadScene("first");
  Frames(1);
  auto* first = Create();
  // A handle and not a raw pointer, because it can be tested after the load even if the object was
  // destroyed.
  auto firstObject = first->objectHandle();
  engine->scenes().LoadScene("second");
  Frames(2);
  ASSERT_TRUE(firstObject) << "the live copy survives the scene load";
  EXPECT_EQ(OvikTools::instance.get(), first);
  EXPECT_EQ(engine->FindComponentsOfType<OvikTools>().size(), 1u) << "the later copy removed its object";
  // Counts of one show that the later copy left before touching the library; a second init would
  // repeat the whole start sequence.
  EXPECT_EQ(Native()->CallCount("getInstance"), 1u);
  EXPECT_EQ(Native()->CallCount("init"), 1u);
}

TEST_F(OvikToolsTest, TheFirstFrameRegistersWithTheSdkLogAndTestModeTurnsOnNativeDebugMode) {
  using Kestrova::Utils::Debug::SDKDebug;
  Create();
  Frames(2);
  EXPECT_EQ(Native()->CallCount("setDebugMode"), 0u) << "not in test mode";
  const auto& services = Kestrova::Utils::Debug::Console::ContentSDKDebugging::activated_debug_services;
  EXPECT_EQ(std::count(services.begin(), services.end(), SDKDebug::ServiceName::OvikTools), 1);

  // The first half ran without test mode, so the tools have to start again to read the setting. It
  // is written after the restart, as that loads the saved data anew, and before Create.
  RestartTools();
  Kestrova::SavedData::SetInt(SDKDebug::TestModeKey(SDKDebug::ServiceName::OvikTools), 1);
  Create();
  // Still zero straight after Create: debug mode is switched on in the first frames, not during
  // initialisation.
  EXPECT_EQ(Native()->CallCount("setDebugMode"), 0u);
  Frames(2);
  ASSERT_EQ(Native()->CallCount("setDebugMode"), 1u);
  EXPECT_TRUE(NativeArg<bool>(Native()->CallsTo("setDebugMode")[0].args, 0));
}

TEST_F(OvikToolsTest, SynchronousStoreKeepsOnlyCipherTextsAndPersistsInTheApplicationFolder) {
  Create();
  Tools().SetValue("coins", "120");
  Tools().SetValue("name", "Mia");
  const auto stored = Native()->StoredValues();
  ASSERT_EQ(stored.size(), 2u);
  // This lookup works because encryption gives the same text for the same input. A cipher with a
  // random part would make stored keys impossible to find again.
  EXPECT_EQ(stored.at(AES::Encrypt("coins")), AES::Encrypt("120"));
  for (const auto& [key, value] : stored) {
    EXPECT_NE(key, "coins");
    EXPECT_NE(value, "120");
  }
  EXPECT_EQ(Tools().GetValue("coins", "0"), "120");
  EXPECT_EQ(Tools().GetValue("missing", "fallback"), "fallback") << "the native default does not decrypt";
  EXPECT_TRUE(std::filesystem::exists(game.path() / "app" / Library::kStoreFile));

  Tools().RemoveValue("name");
  // Looks for the encrypted key, since the plain name is never in the store and its absence would
  // prove nothing.
  EXPECT_EQ(Native()->StoredValues().count(AES::Encrypt("name")), 0u) << "the key SetValue used is removed";
  EXPECT_EQ(Tools().GetValue("name", "none"), "none");

  // The restart sets the same password, salt and vector, so "coins" encrypts to the same key as
  // before and the stored entry is found and decrypted.
  RestartTools();
  Create();
  EXPECT_EQ(Tools().GetValue("coins", "0"), "120") << "read back from the store file in a new run";
}

TEST_F(OvikToolsTest, SynchronousReadFallsBackToTheDefault) {
  Create();
  // With a real value stored under the key, getting "default" below can only come from the
  // fallback and not from a missing entry.
  Tools().SetValue("k", "stored");
  struct Case {
    const char* what;
    std::function<void(Library&)> script;
  } cases[] = {
      {"the native answer is empty", [](Library& l) { l.ScriptAnswer("getValue", std::string()); }},
      {"the native answer is no cipher text", [](Library& l) { l.ScriptAnswer("getValue", std::string("plain")); }},
      {"the native call fails", [](Library& l) { l.ScriptFailure("getValue", "native crash"); }},
  };
  for (const auto& c : cases) {
    // Removes the script of the previous case, so that a leftover answer cannot stand in for the
    // one under test.
    Native()->ClearScript();
    c.script(*Native());
    EXPECT_EQ(Tools().GetValue("k", "default"), "default") << c.what;
  }
}

TEST_F(OvikToolsTest, ForwardsTheRemainingOperationsToTheLibrary) {
  Create();
  Native()->SetPackageData({"android.permission.INTERNET"});
  Native()->SetMemory(321, 7000);
  Native()->SetSharedPrefsValue("pref_a", "shared a");
  Native()->SetSharedPrefsValue("pref_b", "shared b");
  Tools().TrackSubscriptionInstall("https://tracker.example/i?x=1");
  Tools().TrackSubscriptionClick("com.kestrova.other", "club");
  Tools().SetDebugMode(false);
  EXPECT_TRUE(Tools().ContainsDataInPackage("android.permission.INTERNET"));
  EXPECT_FALSE(Tools().ContainsDataInPackage("android.permission.CAMERA"));
  EXPECT_EQ(Tools().GetCurrentlyUsedMemory(), 321);
  EXPECT_EQ(Tools().GetTotalAvailableMemory(), 7000);
  // Read in the reverse order of their setup, so mixed-up keys would show; it also makes pref_b
  // the first recorded call checked below.
  EXPECT_EQ(Tools().GetSharedPrefValue("pref_b"), "shared b");
  EXPECT_EQ(Tools().GetSharedPrefValue("pref_a"), "shared a");
  EXPECT_EQ(Tools().GetSharedPrefValue("absent"), std::nullopt);
  EXPECT_EQ(Tools().GetSharedStoragePath(), std::nullopt);
  EXPECT_EQ(Tools().EncryptAES256("x"), "");
  EXPECT_EQ(Tools().DecryptAES256("x"), "");

  EXPECT_EQ(NativeArg<std::string>(Native()->CallsTo("trackSubscriptionInstall")[0].args, 0),
            "https://tracker.example/i?x=1");
  const auto click = Native()->CallsTo("trackSubscriptionClick")[0].args;
  EXPECT_EQ(NativeArg<std::string>(click, 0), "com.kestrova.other");
  EXPECT_EQ(NativeArg<std::string>(click, 1), "club");
  EXPECT_EQ(NativeArg<std::string>(Native()->CallsTo("getSharedPrefsValue")[0].args, 0), "pref_b");

  // A native failure is caught inside the tools. The caller sees -1, and the log line joins the
  // operation's name with the native message.
  Native()->ScriptFailure("getCurrentlyUsedMemory", "gone");
  EXPECT_EQ(Tools().GetCurrentlyUsedMemory(), -1) << "a failing native call gives the fallback";
  EXPECT_TRUE(Logged("OvikTools::GetCurrentlyUsedMemory - gone"));
}

// Frames until the callback of an asynchronous operation, with cipher tasks done at once.
TEST_F(OvikToolsTest, AsynchronousWriteAndReadCallBackAfterTheirFrameCounts) {
  struct Case {
    int delay_frames;
    int expected_frames;
  } cases[] = {{0, 3}, {2, 5}};
  // The callback takes three frames plus the scripted delay: 0 gives 3 and 2 gives 5. A change in
  // how messages or cipher steps are spread over frames shows up here first.
  Create();
  for (const auto& c : cases) {
    Native()->ScriptReply("setValueAsync", {c.delay_frames});
    Native()->ScriptReply("getValueAsync", {c.delay_frames});
    // A different key per case, key0 and key2, so the second read cannot be satisfied by the value
    // of the first case.
    const std::string key = "key" + std::to_string(c.delay_frames);
    std::optional<bool> written;
    int writeFrames = 0;
    Tools().SetValueAsync(key, "value of " + key, [&](bool ok) { written = ok; });
    // The limit of 20 frames turns a callback that never comes into a failed expectation instead
    // of an endless loop.
    while (!written && writeFrames < 20) {
      Frames(1);
      ++writeFrames;
    }
    EXPECT_EQ(written, std::optional<bool>(true));
    EXPECT_EQ(writeFrames, c.expected_frames) << "write, delay " << c.delay_frames;
    EXPECT_EQ(Native()->StoredValue(AES::Encrypt(key)), AES::Encrypt("value of " + key));

    std::optional<std::string> read;
    int readFrames = 0;
    Tools().GetValueAsync(key, [&](const std::string& v) { read = v; }, "default");
    while (!read && readFrames < 20) {
      Frames(1);
      ++readFrames;
    }
    EXPECT_EQ(read, "value of " + key);
    EXPECT_EQ(readFrames, c.expected_frames) << "read, delay " << c.delay_frames;
    // The operation leaves its queue by the time it has called back; a leftover entry would block
    // later operations on this key.
    EXPECT_EQ(OvikTools::PendingOperationCount(key), 0u);
  }
  // Takes back the delay of two frames left by the last case; with it the answer would need five
  // frames and the three below would be too few.
  Native()->ScriptReply("getValueAsync", {});
  std::optional<std::string> missing;
  Tools().GetValueAsync("never written", [&](const std::string& v) { missing = v; }, "default");
  Frames(3);
  EXPECT_EQ(missing, "default") << "the native default does not decrypt";
}

TEST_F(OvikToolsTest, OperationsOnOneKeyRunInCallOrderWhileOtherKeysGoOn) {
  Create();
  std::vector<std::string> events;
  Tools().SetValueAsync("k", "first", [&](bool ok) { events.push_back(std::string("set first ") + (ok ? "ok" : "no")); });
  Tools().SetValueAsync("k", "second", [&](bool ok) { events.push_back(std::string("set second ") + (ok ? "ok" : "no")); });
  Tools().GetValueAsync("k", [&](const std::string& v) { events.push_back("get " + v); }, "");
  Tools().SetValueAsync("other", "x", [&](bool) { events.push_back("set other"); });
  // The count includes the operation already under way: one write started, one write and one read
  // waiting behind it.
  EXPECT_EQ(OvikTools::PendingOperationCount("k"), 3u);
  EXPECT_EQ(Native()->CallCount("setValueAsync"), 2u) << "the first write of k and the write of other";

  Frames(2);
  EXPECT_EQ(Native()->CallCount("setValueAsync"), 2u) << "the second write waits for the first to call back";
  // The third frame delivers both first writes, and the next operation on k starts in that same
  // frame, with no idle frame between them.
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"set first ok", "set other"}));
  EXPECT_EQ(Native()->CallCount("setValueAsync"), 3u) << "the second write starts as the first ends";
  // Three frames for the second write and three for the read. The read returns "second", which
  // shows that it did not overtake the write queued before it.
  Frames(6);
  EXPECT_EQ(events, (std::vector<std::string>{"set first ok", "set other", "set second ok", "get second"}));
  EXPECT_EQ(OvikTools::PendingOperationCount("k"), 0u);
}

TEST_F(OvikToolsTest, AnOperationWithoutAReplyIsDroppedAfterTenSecondsAndTheKeyGoesOn) {
  Create();
  // The library takes the call but sends no reply, so only the time limit can free the key.
  Native()->ScriptReply("getValueAsync", {0, /*drop=*/true});
  bool readCalled = false;
  std::optional<bool> written;
  Tools().GetValueAsync("account", [&](const std::string&) { readCalled = true; }, "kept");
  Tools().SetValueAsync("account", "new", [&](bool ok) { written = ok; });
  // Passes no callback, which is allowed, and uses another key to show that the blocked one holds
  // up nothing else.
  Tools().SetValueAsync("elsewhere", "v");

  Frames(39, 0.25f);  // 9.75 s
  EXPECT_EQ(OvikTools::PendingOperationCount("account"), 2u) << "still waiting before ten seconds";
  EXPECT_EQ(OvikTools::PendingOperationCount("elsewhere"), 0u) << "other keys went on";
  // The 40th frame of 0.25 s reaches 10 s exactly. Quarter seconds add up without rounding in
  // floating point, so the limit falls on this frame and not on a neighbour.
  Frames(1, 0.25f);
  EXPECT_EQ(OvikTools::PendingOperationCount("account"), 1u);
  EXPECT_EQ(Native()->CallCount("setValueAsync"), 2u) << "the queued write started";
  // The queued write started when the read was dropped and needs the usual three frames from
  // there.
  Frames(3, 0.25f);
  EXPECT_FALSE(readCalled) << "a dropped read calls nothing";
  EXPECT_EQ(written, std::optional<bool>(true));

  // A write whose reply comes too late reports false; its late reply is not kept.
  Native()->ScriptReply("setValueAsync", {50});
  // The scripted delay is 50 frames, or 12.5 s at this step, so the reply falls after the limit.
  // The old result is cleared so that the earlier true cannot be mistaken for this one.
  written.reset();
  Tools().SetValueAsync("account", "late", [&](bool ok) { written = ok; });
  // 41 frames are 10.25 s, just past the limit. Unlike a dropped read, a dropped write does call
  // back, with false.
  Frames(41, 0.25f);
  EXPECT_EQ(written, std::optional<bool>(false));
  // Brings the total to 56 frames, beyond the delayed reply. It must be discarded on arrival,
  // because no operation is left to collect it.
  Frames(15, 0.25f);
  EXPECT_EQ(OvikTools::ReceivedAsyncValueCount(), 0u);
  // The time-out lines name the operation; the keys stay out of the log.
  EXPECT_TRUE(Logged("OvikTools::GetValueAsync - no reply to the get operation within 10 s"));
  EXPECT_TRUE(Logged("OvikTools::SetValueAsync - no reply to the set operation within 10 s"));
  // Checks the quoted key, since the lines above have to identify the operation without giving
  // away what was stored.
  EXPECT_FALSE(Logged("'account'"));
}

TEST_F(OvikToolsTest, RepliesNothingWaitsForAreDropped) {
  Create();
  // Two writes on one key make this strict: the repeated reply to the first can arrive while the
  // second is waiting and must not complete it.
  Native()->ScriptReply("setValueAsync", {0, false, /*duplicate=*/true});
  int calls = 0;
  Tools().SetValueAsync("k", "v", [&](bool) { ++calls; });
  Tools().SetValueAsync("k", "w", [&](bool) { ++calls; });
  // Goes straight to the library, past the tools, so its reply comes back with no operation
  // registered for it.
  engine->nativeBridge().CallStatic(Library::kClassName, "removeValueAsync", "some key");
  // Two writes at three frames each take six, which leaves two frames for stray replies to arrive.
  Frames(8);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(OvikTools::ReceivedAsyncValueCount(), 0u) << "second replies and remove replies are not kept";
  EXPECT_EQ(Native()->StoredValue(AES::Encrypt("k")), AES::Encrypt("w"));
}

TEST_F(OvikToolsTest, AsynchronousOperationsBeforeInitOrWithAFailingLibraryAnswerAtOnce) {
  std::optional<std::string> read;
  std::optional<bool> written;
  // Built on its own and never initialised. Both calls have to answer before they return, since
  // nothing would come back to them in a later frame.
  OvikTools tools;  // not live
  tools.GetValueAsync("k", [&](const std::string& v) { read = v; }, "default");
  tools.SetValueAsync("k", "v", [&](bool ok) { written = ok; });
  EXPECT_EQ(read, "default");
  EXPECT_EQ(written, std::optional<bool>(false));

  Create();
  // The failure happens while the call is being started, so the callback runs with false before
  // SetValueAsync returns; no frame passes before the check below.
  Native()->ScriptFailure("setValueAsync", "storage full");
  written.reset();
  std::optional<bool> next;
  Tools().SetValueAsync("k", "v", [&](bool ok) { written = ok; });
  // Lifted before the second write, so that its success depends solely on the failed one having
  // left the queue of k.
  Native()->ClearScript();
  Tools().SetValueAsync("k", "v2", [&](bool ok) { next = ok; });
  EXPECT_EQ(written, std::optional<bool>(false));
  Frames(3);
  EXPECT_EQ(next, std::optional<bool>(true)) << "the queue went on past the failure";
}

TEST_F(OvikToolsTest, DeactivatingTheLiveObjectEndsItsQueuedOperations) {
  auto* tools = Create();
  std::vector<bool> results;
  bool readCalled = false;
  Tools().SetValueAsync("k", "a", [&](bool ok) { results.push_back(ok); });
  Tools().SetValueAsync("k", "b", [&](bool ok) { results.push_back(ok); });
  Tools().GetValueAsync("k", [&](const std::string&) { readCalled = true; }, "");
  // Ends the write under way and the two operations waiting behind it. The writes report false in
  // call order, while the read stays silent, because a default would look like a real answer.
  tools->object().SetActive(false);
  EXPECT_EQ(results, (std::vector<bool>{false, false})) << "the writes report that they were dropped";
  EXPECT_EQ(OvikTools::PendingOperationCount("k"), 0u);
  // Longer than the three frames the started write needs, so its reply has had time to arrive and
  // be ignored.
  Frames(5);
  EXPECT_FALSE(readCalled);
  EXPECT_EQ(results.size(), 2u) << "no late call back";
}

TEST_F(OvikToolsTest, TheFirstReferrerAnswerIsStoredAndAnswersLaterRequestsAtOnce) {
  Create();
  Tools().RequestInstallReferer();
  EXPECT_TRUE(referrers.empty()) << "the answer comes on a later frame";
  Frames(1);
  ASSERT_EQ(referrers.size(), 1u);
  EXPECT_EQ(referrers[0].source, "google-play");
  EXPECT_EQ(referrers[0].medium, "organic");
  EXPECT_TRUE(Kestrova::SavedData::HasKey("install_referrer_json"));

  // The native answer is changed on purpose: still getting google-play proves that the second
  // request was served from the saved record.
  Native()->SetInstallReferrer("utm_source=other");
  Tools().RequestInstallReferer();
  ASSERT_EQ(referrers.size(), 2u) << "answered before the call returns";
  EXPECT_EQ(referrers[1].source, "google-play");
  EXPECT_EQ(Native()->CallCount("requestInstallReferer"), 1u) << "the native side is not asked again";
}

TEST_F(OvikToolsTest, AMalformedReferrerAnswersWithAnEmptyRecordThatIsNotStored) {
  Create();
  // The same parameter given twice counts as malformed. The listener still gets a record, with no
  // source, so it is not left waiting.
  Native()->SetInstallReferrer("utm_source=a&utm_source=b");
  Tools().RequestInstallReferer();
  Frames(1);
  ASSERT_EQ(referrers.size(), 1u) << "the waiting listener gets an answer";
  EXPECT_EQ(referrers[0].source, std::nullopt);
  // Not saving the empty record is what keeps the next request going to the native side; a saved
  // one would answer every later request.
  EXPECT_FALSE(Kestrova::SavedData::HasKey("install_referrer_json"));

  Native()->SetInstallReferrer("utm_source=shop&utm_campaign=spring");
  Tools().RequestInstallReferer();
  Frames(1);
  ASSERT_EQ(referrers.size(), 2u);
  // The campaign parameter ends up in the name field of the record.
  EXPECT_EQ(referrers[1].name, "spring");
  EXPECT_EQ(Native()->CallCount("requestInstallReferer"), 2u);
  std::optional<Kestrova::Ads::InstallRefererData> stored;
  ASSERT_TRUE(Kestrova::Ads::InstallRefererData::TryGetFromSavedData(stored));
  EXPECT_EQ(stored->source, "shop");
}

TEST_F(OvikToolsTest, NativeEventsReachTheirListenersAndNothingEscapesTheHandler) {
  Create();
  Native()->SetDeviceId("device-42");
  Tools().RequestDeviceId();
  Native()->ReportAnr("main thread blocked 3100 ms");
  Frames(1);
  EXPECT_EQ(deviceIds, (std::vector<std::optional<std::string>>{"device-42"}));
  EXPECT_EQ(anrs, (std::vector<std::optional<std::string>>{"main thread blocked 3100 ms"}));

  // Keys are matched with their exact case, so ReceivedANR counts as unknown. A message without a
  // key, or an empty one, is ignored silently. Text that is not JSON fails before a key is read,
  // hence the empty name in the log, while a bad inner value is reported under its key.
  struct Case {
    const char* message;
    const char* logged;  // nullptr: nothing logged
  } cases[] = {
      {R"({"key":"mystery","value":"x"})", "Event not registered. Received Key = mystery, Values = x."},
      {R"({"key":"ReceivedANR","value":"x"})", "Event not registered. Received Key = ReceivedANR, Values = x."},
      {R"({"value":"no key"})", nullptr},
      {"", nullptr},
      {"not json", "Failed invoking '' event."},
      {R"({"key":"receivedAsyncValue","value":"not json"})", "Failed invoking 'receivedAsyncValue' event."},
  };
  for (const auto& c : cases) {
    // Starts from an empty log, because the silent cases require that not a single line is
    // written.
    ClearLog();
    Native()->SendRawMessage(c.message);
    Frames(1);
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged)) << c.message;
    } else {
      EXPECT_EQ(LogSize(), 0u) << c.message;
    }
  }

  ClearLog();
  // Listener exceptions are turned into log lines: std::out_of_range gets a fixed text about
  // missing arguments, while another exception is logged with its own message. Both are raised in
  // one frame, so the first must not stop the second from being delivered.
  OvikTools::onReceivedANR = [](const std::optional<std::string>&) { throw std::out_of_range("index 1"); };
  OvikTools::onReceivedDeviceAppSetId = [](const std::optional<std::string>&) { throw std::runtime_error("boom"); };
  Native()->ReportAnr("again");
  Tools().RequestDeviceId();
  Frames(1);
  EXPECT_TRUE(Logged("Failed invoking 'receivedANR' event. Too few event arguments provided."));
  EXPECT_TRUE(Logged("Failed invoking 'receivedDeviceAppSetId' event. boom"));
}

TEST_F(OvikToolsTest, EditorAndIosBackEndsAnswerTheirDefaultsWithoutNativeCalls) {
  // The extra 100 bytes check the rounding: 5 * 1048576 + 100 bytes divided by 1048576 is reported
  // as 5, with the remainder dropped.
  engine->application().SetUsedHeapSizeForTest(5 * 1048576 + 100);
  engine->application().SetSystemMemorySizeForTest(8192);
  struct Case {
    engine::RuntimePlatform platform;
    int used;
    int total;
    std::vector<std::optional<std::string>> device_ids;
    std::optional<std::string> referrer_source;
  } cases[] = {
      {engine::RuntimePlatform::LinuxEditor, 5, 8192, {"Editor"}, "google-play"},
      {engine::RuntimePlatform::IPhonePlayer, -1, -1, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Clears the tools' static state from the previous case, so the recording listeners have to be
    // set again right after it.
    OvikTools::ResetForTests();
    Record();
    deviceIds.clear();
    referrers.clear();
    // The editor case saves a referrer record; left in place, it would answer the iOS request,
    // which is expected to stay unanswered.
    Kestrova::SavedData::DeleteKey("install_referrer_json");
    // Has to be set before Create, since the component picks its back end as it starts.
    engine->application().platform = c.platform;
    Create("OvikTools " + std::to_string(static_cast<int>(c.platform)));
    const std::string platform = engine::RuntimePlatformName(c.platform);

    EXPECT_EQ(Tools().GetValue("k", "default"), "default") << platform;
    EXPECT_FALSE(Tools().ContainsDataInPackage("android.permission.INTERNET")) << platform;
    EXPECT_EQ(Tools().GetCurrentlyUsedMemory(), c.used) << platform;
    EXPECT_EQ(Tools().GetTotalAvailableMemory(), c.total) << platform;
    EXPECT_EQ(Tools().GetSharedPrefValue("k"), std::nullopt) << platform;
    EXPECT_EQ(Tools().EncryptAES256("k"), "") << platform;
    Tools().RequestDeviceId();
    // The editor answers with a fixed id during the call, while iOS raises no event, so its list
    // stays empty.
    EXPECT_EQ(deviceIds, c.device_ids) << platform << ": answered before the call returns";
    Tools().RequestInstallReferer();
    if (c.referrer_source) {
      ASSERT_EQ(referrers.size(), 1u) << platform;
      EXPECT_EQ(referrers[0].source, c.referrer_source);
      EXPECT_EQ(referrers[0].medium, "organic");
      EXPECT_TRUE(Kestrova::SavedData::HasKey("install_referrer_json"));
    } else {
      EXPECT_TRUE(referrers.empty()) << platform;
    }
    EXPECT_TRUE(Native()->Calls().empty()) << platform;
  }
}

// Uses the Android back end directly, without the component, in two situations where Init cannot
// obtain the native handles. The object must stay usable: reads give their fallbacks and a request
// does nothing.
TEST_F(OvikToolsTest, AndroidBackEndWithoutHandlesAnswersItsFallbacks) {
  struct Case {
    const char* what;
    engine::RuntimePlatform platform;
    const char* class_setting;
  } cases[] = {
      {"in the editor", engine::RuntimePlatform::LinuxEditor, Library::kClassName},
      {"without a library class", engine::RuntimePlatform::Android, ""},
  };
  for (const auto& c : cases) {
    engine->application().platform = c.platform;
    engine->gameSettings().SetOverride("native_tools_class", c.class_setting);
    // Drops earlier records, so the empty check below speaks for this case alone, including its
    // Init.
    Native()->ClearCalls();
    OvikToolsAndroid android;
    android.Init("OvikTools");
    EXPECT_FALSE(android.HasHandles()) << c.what;
    EXPECT_EQ(android.GetValue("k", "default"), "default") << c.what;
    EXPECT_EQ(android.GetCurrentlyUsedMemory(), -1) << c.what;
    EXPECT_EQ(android.GetTotalAvailableMemory(), -1) << c.what;
    EXPECT_FALSE(android.ContainsDataInPackage("x")) << c.what;
    android.RequestDeviceId();
    EXPECT_TRUE(Native()->Calls().empty()) << c.what;
  }
  EXPECT_TRUE(Logged("names no native tools class"));
}

}  // namespace
