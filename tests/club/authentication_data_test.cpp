/*
 * Drives the account store through its static interface and checks three things after each step:
 * the saved data, the native store and the recorded flag events. An assignment goes to saved data,
 * raises its event and, over the tools bridge, reaches the native store some frames later, which
 * is why the tests run frames before they look there. Init goes the other way: it asks the native
 * store for the account keys and takes over the answers unless a key was assigned meanwhile.
 * Values are cached within a run, so tests that must see the stored form call RestartTools to
 * begin a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "club/account/authentication_data.h"
#include "core/cryptography/aes.h"
#include "core/ovik_tools_fixture.h"
#include "core/saved_data.h"

namespace {

using Kestrova::SavedData;
using Kestrova::Cryptography::AES;
using Kestrova::Subscription::Account::AuthenticationData;

// The account store over the stand-in native tools; `events` records every flag event as
// "signed_in=1", "anonymous=0", "email=1" in the order they were raised.
class AuthenticationDataTest : public OvikToolsTest {
 protected:
  void SetUp() override {
    OvikToolsTest::SetUp();
    Listen();
  }
  // A step of its own because a test that restarts the tools has to subscribe again. The test that
  // does so expects each flag once, so the earlier handlers are gone after a restart.
  void Listen() {
    AuthenticationData::OnSignedInStateChanged.Add(
        [this](bool v) { events.push_back(std::string("signed_in=") + (v ? "1" : "0")); });
    AuthenticationData::OnAnonymousUserValueChanged.Add(
        [this](bool v) { events.push_back(std::string("anonymous=") + (v ? "1" : "0")); });
    AuthenticationData::OnEmailAddedValueChanged.Add(
        [this](bool v) { events.push_back(std::string("email=") + (v ? "1" : "0")); });
  }
  // What the native store holds under a key, deciphered; none when it holds nothing.
  std::optional<std::string> NativeValue(const std::string& key) {
    // The lookup works only because enciphering the same key gives the same text each time; the
    // native store knows keys in that form alone.
    const auto stored = Native()->StoredValue(AES::Encrypt(key));
    if (!stored) return std::nullopt;
    return AES::Decrypt(*stored);
  }
  // The native side's answer to a read of `key`, sent by hand (none: it holds nothing).
  void Answer(const std::string& key, const std::optional<std::string>& value) {
    // The reply is serialised to text first and then placed as the value of an outer message, so
    // the receiver has to parse twice. A missing value is sent as JSON null, which differs from an
    // enciphered empty string.
    nlohmann::json reply = {{"operation", "get"}, {"key", AES::Encrypt(key)}};
    reply["value"] = value ? nlohmann::json(AES::Encrypt(*value)) : nlohmann::json(nullptr);
    Native()->SendRawMessage(nlohmann::json({{"key", "receivedAsyncValue"}, {"value", reply.dump()}}).dump());
  }

  std::vector<std::string> events;
};

TEST_F(AuthenticationDataTest, FlagsReadTrueOnlyForTheStoredOneAndAreCachedFromTheFirstRead) {
  struct Case {
    const char* stored;  // none: nothing stored
    bool reads;
  };
  for (const Case& c :
       {Case{"1", true}, Case{"true", false}, Case{"0", false}, Case{"", false}, Case{nullptr, false}}) {
    SCOPED_TRACE(c.stored ? c.stored : "(nothing)");
    // Without a new run the flag cached by the previous case would answer for this one.
    RestartTools();
    // Saved data outlives a restart, so the key is removed to make the null case start with
    // nothing stored.
    SavedData::DeleteKey(AuthenticationData::SUBSCRIPTION_SIGNED_IN);
    if (c.stored) SavedData::SetString(AuthenticationData::SUBSCRIPTION_SIGNED_IN, c.stored);
    EXPECT_EQ(AuthenticationData::signed_in(), c.reads);
    // Writes the opposite behind the accessor's back. For the stored "1" the first read gives
    // true, "0" is then saved directly, and the second read still gives true.
    SavedData::SetString(AuthenticationData::SUBSCRIPTION_SIGNED_IN, c.reads ? "0" : "1");
    EXPECT_EQ(AuthenticationData::signed_in(), c.reads) << "a later direct change is not seen in this run";
  }
  // The last case left nothing stored, so these are the defaults of a fresh run.
  EXPECT_EQ(AuthenticationData::pseudo_id(), "");
  EXPECT_EQ(AuthenticationData::device_id(), "00000");
}

TEST_F(AuthenticationDataTest, EveryAssignmentWritesBothStoresAndRaisesItsEvent) {
  Create();
  AuthenticationData::SetSignedIn(false);
  AuthenticationData::SetSignedIn(false);
  AuthenticationData::SetAnonymousUser(true);
  AuthenticationData::SetEmailAdded(true);
  AuthenticationData::SetPseudoId("pseudo-42");
  // Gives the native writes time to arrive; NativeValue below would otherwise look too early.
  Frames(6);
  EXPECT_EQ(events, (std::vector<std::string>{"signed_in=0", "signed_in=0", "anonymous=1", "email=1"}))
      << "the same value again raises again; the pseudo id has no event";
  // Reads saved data directly, since the accessors could answer from their cache even if nothing
  // had been written.
  EXPECT_EQ(SavedData::GetString("subscription_signed_in", "?"), "0");
  EXPECT_EQ(SavedData::GetString("subscription_anonymous_user", "?"), "1");
  EXPECT_EQ(NativeValue("subscription_signed_in"), "0");
  EXPECT_EQ(NativeValue("subscription_email_added"), "1");
  EXPECT_EQ(NativeValue("subscription_pseudo_id"), "pseudo-42");
  EXPECT_TRUE(AuthenticationData::anonymous_user());
  EXPECT_EQ(AuthenticationData::pseudo_id(), "pseudo-42");
}

TEST_F(AuthenticationDataTest, ThePseudoIdIsKeptEncipheredAndNeverLogged) {
  Create();
  AuthenticationData::SetPseudoId("pseudo-secret-7");
  const std::string stored = SavedData::GetString("subscription_pseudo_id", "");
  EXPECT_NE(stored, "pseudo-secret-7");
  EXPECT_EQ(AES::Decrypt(stored), "pseudo-secret-7");
  // The native write runs in these frames, so the log count also covers what that path logs.
  Frames(6);
  EXPECT_EQ(CountLogged("pseudo-secret-7"), 0);

  // An id an earlier version stored in the clear is read as it is and stored enciphered.
  RestartTools();
  SavedData::SetString("subscription_pseudo_id", "plain-earlier-id");
  EXPECT_EQ(AuthenticationData::pseudo_id(), "plain-earlier-id");
  EXPECT_EQ(AES::Decrypt(SavedData::GetString("subscription_pseudo_id", "")), "plain-earlier-id");
  // Drops the cached id, so the next read has to decipher what the read above stored.
  RestartTools();
  EXPECT_EQ(AuthenticationData::pseudo_id(), "plain-earlier-id") << "and read back in the next run";
  EXPECT_EQ(CountLogged("plain-earlier-id"), 0);
}

TEST_F(AuthenticationDataTest, InitTakesTheNativeAnswersInWhateverOrderTheyCome) {
  // A saved value that disagrees with the native one, to show below that the native answer
  // replaces it.
  SavedData::SetString("subscription_signed_in", "0");
  Create();
  Frames(2);
  // Drops the automatic replies, so that the answers sent by hand below are the ones that arrive
  // and their order is the test's choice.
  Native()->ScriptReply("getValueAsync", {0, /*drop=*/true});
  AuthenticationData::Init();
  Frames(2);
  Answer("subscription_email_added", "1");
  Frames(5);
  Answer("subscription_pseudo_id", "pseudo-native");
  Frames(5);
  Answer("subscription_anonymous_user", "0");
  Frames(5);
  Answer("subscription_signed_in", "1");
  Frames(5);
  // Three events for four answers, in the order of arrival; the pseudo id raises none.
  EXPECT_EQ(events, (std::vector<std::string>{"email=1", "anonymous=0", "signed_in=1"}));
  EXPECT_TRUE(AuthenticationData::signed_in());
  EXPECT_EQ(AuthenticationData::pseudo_id(), "pseudo-native");
  EXPECT_EQ(SavedData::GetString("subscription_signed_in", "?"), "1");
  EXPECT_EQ(AES::Decrypt(SavedData::GetString("subscription_pseudo_id", "")), "pseudo-native");
}

TEST_F(AuthenticationDataTest, AKeyTheNativeStoreLacksKeepsTheSavedAccountAndWritesItBack) {
  Create();
  AuthenticationData::SetSignedIn(true);
  AuthenticationData::SetPseudoId("pseudo-saved");
  Frames(6);
  // Leaves the account in saved data alone, while the email flag is set in the native store alone,
  // so each side has something the other lacks.
  Tools().RemoveValue("subscription_signed_in");
  Tools().RemoveValue("subscription_pseudo_id");
  Tools().SetValue("subscription_email_added", "1");
  // The sign-in above was recorded too and would spoil the count of events raised by Init.
  events.clear();

  RestartTools();
  Listen();
  Create();
  Frames(2);
  AuthenticationData::Init();
  Frames(12);
  EXPECT_TRUE(AuthenticationData::signed_in());
  EXPECT_EQ(AuthenticationData::pseudo_id(), "pseudo-saved");
  EXPECT_TRUE(AuthenticationData::email_added()) << "a key the native store holds wins";
  // The anonymous flag was never assigned here, yet its event is raised with false.
  EXPECT_EQ(events, (std::vector<std::string>{"signed_in=1", "anonymous=0", "email=1"}))
      << "each flag once, in the order of the answers";
  Frames(6);
  EXPECT_EQ(NativeValue("subscription_signed_in"), "1") << "written back to the native store";
  EXPECT_EQ(NativeValue("subscription_pseudo_id"), "pseudo-saved");
}

TEST_F(AuthenticationDataTest, AnAnswerForAKeyAssignedSinceInitBeganIsDropped) {
  Create();
  Frames(2);
  Tools().SetValue("subscription_signed_in", "1");
  Native()->ScriptReply("getValueAsync", {4});
  AuthenticationData::Init();
  // Runs before the next frame, so the read of the stored "1" is still open when the flag is
  // assigned.
  AuthenticationData::SetSignedIn(false);  // a sign-out while the native store answers
  Frames(16);
  EXPECT_FALSE(AuthenticationData::signed_in());
  // Answers for other keys may add events after this one, so only the first entry and the absence
  // of a later sign-in are checked.
  EXPECT_EQ(events.front(), "signed_in=0");
  EXPECT_EQ(std::count(events.begin(), events.end(), "signed_in=1"), 0);
}

TEST_F(AuthenticationDataTest, WithoutAToolsBridgeTheNativeWriteIsSkippedAndLogged) {
  // Create is not called, so there is no bridge; saving and raising the event must not depend on
  // it.
  AuthenticationData::SetEmailAdded(true);
  EXPECT_EQ(SavedData::GetString("subscription_email_added", "?"), "1");
  EXPECT_EQ(events, (std::vector<std::string>{"email=1"}));
  EXPECT_EQ(CountLogged("AuthenticationData: no tools bridge; \"subscription_email_added\" is not written"), 1);
}

}  // namespace
