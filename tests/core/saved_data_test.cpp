/*
 * Runs the whole store inside a test app: first start, restart, recovery, autosave, culture,
 * clearing and quitting. A setter changes the pairs in memory and their mirror in the stored
 * settings, and Save hands the file work to a queue. A failure on that queue becomes visible to
 * the store only when the next frame runs. Tests therefore wait for the queue before they look at
 * files, and step a frame before they look for the effects of a failed save. RestartApp followed
 * by Init plays the next launch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "core/saved_data_save_queue.h"
#include "core_fixture.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/game_settings.h"
#include "engine/random_source.h"
#include "engine/stored_settings.h"
#include "support/folder_files.h"
#include "support/loopback_http_server.h"

using Kestrova::SavedData;
namespace fs = std::filesystem;

namespace {

using test_support::ReadFile;

}  // namespace

// The constant seed and clock make the generated values predictable, such as the "042" that begins
// a new player id when the clock stands at 42 milliseconds.
class SavedDataTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    engine->random().Seed(7);
    engine->clock().SetUtcNow(engine::DateTime::FromParts(2026, 3, 1, 10, 0, 0, 42, engine::DateTime::Kind::Utc));
  }
  fs::path Data() const { return engine->application().persistentDataPath; }
  fs::path Main() const { return Data() / "saved_data.json"; }
  // Init, one key, saved and on disk.
  void FirstRunWithKey() {
    SavedData::Init();
    SavedData::SetString("coins", "12");
    SavedData::Save();
    SavedData::WaitForPendingSaves();
  }
  // OnFrame takes no time argument, so the engine has to advance its time first.
  void Frame(float dt) {
    engine->Step(dt);
    SavedData::OnFrame();
  }
};

TEST_F(SavedDataTest, FreshInstall) {
  engine->application().version = "1.2.3";
  SavedData::Init();
  EXPECT_TRUE(SavedData::initialized);
  EXPECT_TRUE(SavedData::first_run);
  EXPECT_EQ(SavedData::session_num, 1);
  ASSERT_TRUE(SavedData::player_id);
  // The prefix is the millisecond part of the clock set in SetUp, padded to three digits; thirteen
  // capitals or digits follow.
  EXPECT_TRUE(std::regex_match(*SavedData::player_id, std::regex("042[0-9A-Z]{13}"))) << *SavedData::player_id;
  EXPECT_DOUBLE_EQ(SavedData::first_launch_timestamp,
                   engine::DateTime::FromParts(2026, 3, 1, 10, 0, 0, 42).ToUnixSeconds() -
                       engine::DateTime::FromParts(1970, 1, 1).ToUnixSeconds());
  // The code is major times 1,000,000 plus minor times 1,000 plus patch, so 1.2.3 gives 1002003.
  // On a first run the first and the last launch version are the same.
  EXPECT_EQ(SavedData::first_launch_version_code, 1002003);
  EXPECT_EQ(SavedData::last_launch_version_code, 1002003);
  EXPECT_EQ(CountLogged("SavedData doesn't exist, creating new."), 1);
  // The test itself never calls Save: Init has queued the first file on its own.
  SavedData::WaitForPendingSaves();
  EXPECT_TRUE(fs::exists(Main()));
  EXPECT_EQ(engine->storedSettings().GetString("PlayerPref_has_backup"), "1");
  EXPECT_EQ(engine->storedSettings().GetString("android_persistentDataPath"), Data().string());
  EXPECT_TRUE(RecoveredCauses().empty());
}

TEST_F(SavedDataTest, SecondStart) {
  engine->application().version = "1.0.0";
  FirstRunWithKey();
  const auto id = SavedData::player_id;
  RestartApp();
  engine->application().version = "1.1.0";
  SavedData::Init();
  EXPECT_FALSE(SavedData::first_run);
  EXPECT_EQ(SavedData::session_num, 2);
  EXPECT_EQ(SavedData::player_id, id);
  // The field keeps the version of the previous launch for this session, 1.0.0, while the stored
  // value already holds the current 1.1.0 for the next one to read.
  EXPECT_EQ(SavedData::last_launch_version_code, 1000000);
  EXPECT_EQ(SavedData::GetInt("last_launch_version_code", 0), 1001000);
  EXPECT_EQ(SavedData::first_launch_version_code, 1000000);
  EXPECT_EQ(SavedData::GetString("coins", ""), "12");
  EXPECT_TRUE(RecoveredCauses().empty());
}

// The recovery table: what a start finds, what it reports, and that nothing of the player's is lost.
struct RecoveryCase {
  const char* name;
  void (*damage)(const fs::path& folder);
  const char* cause;
  int errorEvents;
  void (*check)(const fs::path& folder) = nullptr;  // what else must hold after the start
};

// A file that only a link in the data folder leads to: it must be neither read nor written.
const char* kForeign = "{\"pairs\":[{\"k\":\"coins\",\"v\":\"999\"}]}";
// Placed beside the data folder, not in it, so that only the link leads there.
fs::path ForeignFile(const fs::path& data, const char* name) { return data.parent_path() / name; }

class SavedDataRecoveryTest : public SavedDataTest, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(SavedDataRecoveryTest, RestoresFromTheMirror) {
  // One start per damage: save a key, restart, damage the files, then let Init bring everything
  // back from the mirror. The server counts the error events that the start sends.
  test_support::LoopbackHttpServer server;
  std::atomic<int> events{0};
  server.Routes().Get("/v3/insert/temp_event", [&](const httplib::Request& request, httplib::Response& response) {
    EXPECT_EQ(request.get_param_value("title"), "test");
    EXPECT_EQ(request.get_param_value("param1"), "saved_data_error_v2");
    EXPECT_EQ(request.get_param_value("param2"), "error_message");
    const std::string data = request.get_param_value("event_data");
    // A message has to begin with the store's name, stay within 200 bytes and leave out the
    // folder's path, whatever the damaged file contained.
    EXPECT_EQ(data.rfind("SavedData", 0), 0u) << data.substr(0, 300);
    EXPECT_LE(data.size(), 200u);
    EXPECT_EQ(data.find(Data().string()), std::string::npos) << "the file's name, not its path";
    ++events;
    response.set_content("ok", "text/plain");
  });
  server.Start();
  FirstRunWithKey();
  const auto id = SavedData::player_id;
  RestartApp();
  // The port is known once the server has started, and the address has to be in place before Init,
  // which can already report errors.
  engine->gameSettings().SetOverride("api_base_url", "http://127.0.0.1:" + std::to_string(server.Port()) + "/");
  // Damage is done after the restart, since an engine that quits still writes its queued saves and
  // could repair the file.
  GetParam().damage(Data());
  SavedData::Init();
  EXPECT_FALSE(SavedData::first_run);
  EXPECT_EQ(SavedData::session_num, 2);
  EXPECT_EQ(SavedData::player_id, id);
  EXPECT_EQ(SavedData::GetString("coins", ""), "12");
  // Exactly one cause may be reported for a start, even where several files are damaged.
  EXPECT_EQ(RecoveredCauses(), std::vector<std::string>{GetParam().cause});
  // The next save writes a good file again.
  SavedData::WaitForPendingSaves();
  Kestrova::SavedDataParserPairs parsed;
  std::string error;
  ASSERT_TRUE(Kestrova::SavedDataParserPairs::Parse(ReadFile(Main()), parsed, error)) << error;
  EXPECT_EQ(parsed.ToDictionary().at("player_id"), *id);
  // Waits up to two seconds for the expected number of events. The pause after it gives a surplus
  // event time to arrive, and it is the only wait in a case that expects none.
  for (int i = 0; i < 200 && events < GetParam().errorEvents; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(events, GetParam().errorEvents);
  {
    // Other threads may still be logging, so the list is read under its lock. The limit of 300
    // bytes catches a message that quotes the damaged file at length.
    std::lock_guard<std::mutex> lock(allMutex);
    for (const auto& line : all) EXPECT_LE(line.size(), 300u) << line.substr(0, 300);
  }
  if (GetParam().check) GetParam().check(Data());
  server.Stop();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SavedDataRecoveryTest,
    ::testing::Values(RecoveryCase{"MainDeleted", [](const fs::path& d) { fs::remove(d / "saved_data.json"); },
                                   "file_does_not_exist", 0},
                      RecoveryCase{"MainGarbled",
                                   [](const fs::path& d) {
                                     // With temp or backup in place, the reader would take its
                                     // data from them after the garbled main file, and the mirror
                                     // would not be put to the test.
                                     fs::remove(d / "saved_data_temp.json");
                                     fs::remove(d / "saved_data_backup.json");
                                     std::ofstream(d / "saved_data.json") << "{\"pairs\":[{\"k\":";
                                   },
                                   "file_parse_failed", 1},
                      // A list nested 100,000 deep: refused by its depth before anything walks it.
                      RecoveryCase{"MainNestedDeep",
                                   [](const fs::path& d) {
                                     fs::remove(d / "saved_data_temp.json");
                                     fs::remove(d / "saved_data_backup.json");
                                     std::ofstream(d / "saved_data.json") << "{\"pairs\":[" << std::string(100000, '[')
                                                                          << std::string(100000, ']') << "]}";
                                   },
                                   "file_parse_failed", 1},
                      // 100 MB of an unterminated string: one short message, not one of 100 MB.
                      RecoveryCase{"MainHugeUnterminatedString",
                                   [](const fs::path& d) {
                                     fs::remove(d / "saved_data_temp.json");
                                     fs::remove(d / "saved_data_backup.json");
                                     std::ofstream out(d / "saved_data.json", std::ios::binary);
                                     out << "{\"pairs\":[{\"k\":\"a\",\"v\":\"";
                                     // Written in a hundred blocks of 1 MiB, so the test does not
                                     // hold the whole text in memory. The closing quote never
                                     // comes.
                                     const std::string block(1 << 20, 'x');
                                     for (int i = 0; i < 100; ++i) out << block;
                                   },
                                   "file_parse_failed", 1},
                      // A folder in the main file's place: moved aside once, and saves work again.
                      RecoveryCase{"MainIsAFolder",
                                   [](const fs::path& d) {
                                     fs::remove(d / "saved_data.json");
                                     // The inner folder makes the obstacle non-empty, so a plain
                                     // remove could not clear it. It also lets the check below
                                     // prove that the content moved along with the folder.
                                     fs::create_directories(d / "saved_data.json" / "inside");
                                   },
                                   "file_does_not_exist", 1,
                                   [](const fs::path& d) {
                                     EXPECT_TRUE(fs::is_directory(d / "saved_data.json.damaged" / "inside"));
                                     EXPECT_TRUE(fs::is_regular_file(d / "saved_data.json"));
                                   }},
                      // Links in the place of the main and the temporary file are neither followed nor written through.
                      RecoveryCase{"MainAndTempAreLinks",
                                   [](const fs::path& d) {
                                     // Both names are replaced, since a save could write through
                                     // either of them and a start could read from either.
                                     for (const char* name : {"saved_data.json", "saved_data_temp.json"}) {
                                       const fs::path foreign = ForeignFile(d, name);
                                       std::ofstream(foreign) << kForeign;
                                       fs::remove(d / name);
                                       fs::create_symlink(foreign, d / name);
                                     }
                                   },
                                   "file_does_not_exist", 2,
                                   [](const fs::path& d) {
                                     EXPECT_EQ(SavedData::GetString("coins", ""), "12");
                                     for (const char* name : {"saved_data.json", "saved_data_temp.json"}) {
                                       // Unchanged content shows that no save went through the
                                       // link, and the next check that no link is left under the
                                       // name.
                                       EXPECT_EQ(ReadFile(ForeignFile(d, name)), kForeign) << name;
                                       EXPECT_FALSE(fs::is_symlink(d / name)) << name;
                                     }
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedDataTest, DataOfABuildWithoutTheMirrorIsCopiedIntoIt) {
  // Put in place before the first Init, while the settings hold no mirror yet. The file counts as
  // an earlier session, so 4 becomes 5 and the player id is kept as it stands.
  game.Write("app/persistent/saved_data.json",
             "{\"pairs\":[{\"k\":\"player_id\",\"v\":\"123ABCDEFGHIJKL\"},{\"k\":\"session_num\",\"v\":\"4\"},"
             "{\"k\":\"old\",\"v\":\"{\\\"a\\\":1}\"}]}");
  SavedData::Init();
  EXPECT_FALSE(SavedData::first_run);
  EXPECT_EQ(SavedData::session_num, 5);
  // The mirror gets the JSON value as the file had it, without added backslashes, and GetJSON
  // reads that form as well.
  EXPECT_EQ(engine->storedSettings().GetString("old"), "{\"a\":1}");
  EXPECT_EQ(SavedData::GetJSON("old", ""), "{\"a\":1}");
  EXPECT_EQ(engine->storedSettings().GetString("player_id"), "123ABCDEFGHIJKL");
}

TEST_F(SavedDataTest, AChangedDataFolderReadsThePreviousOneAndMovesOn) {
  FirstRunWithKey();
  const fs::path previous = Data();
  RestartApp();
  const fs::path moved = game.path() / "moved";
  fs::create_directories(moved);
  // The settings still name the old folder under android_persistentDataPath while the app now
  // reports the new one. That difference exists only if the path changes before Init.
  engine->application().persistentDataPath = moved.string();
  SavedData::Init();
  EXPECT_EQ(RecoveredCauses(), std::vector<std::string>{"data_path_changed"});
  EXPECT_EQ(SavedData::session_num, 2);
  EXPECT_EQ(SavedData::pairs->at("coins"), "12");
  SavedData::WaitForPendingSaves();
  EXPECT_TRUE(fs::exists(moved / "saved_data.json"));
  EXPECT_EQ(engine->storedSettings().GetString("android_persistentDataPath"), moved.string());
  EXPECT_TRUE(CountLogged("FirebaseAnalytics logEvent saved_data_recovered error_cause=data_path_changed") == 1);
}

// Writes fall in frames 0, 4 and 8. Ten frames of 0.1 s end with frame 9, so the save comes there:
// later writes join the running period instead of starting it again. Ten more frames show that no
// second save follows.
TEST_F(SavedDataTest, AutosaveOneSecondAfterTheFirstWrite) {
  SavedData::Init();
  SavedData::WaitForPendingSaves();
  ASSERT_FALSE(SavedData::has_modifications);
  int saves = 0;
  bool was = false;
  for (int frame = 0; frame < 20; ++frame) {
    if (frame == 0) SavedData::SetString("a", "1");
    if (frame == 4) SavedData::SetString("b", "2");
    if (frame == 8) SavedData::SetString("c", "3");
    Frame(0.1f);
    // The flag going from set to clear across a frame is the sign that the autosave took the
    // changes.
    if (was && !SavedData::has_modifications) {
      ++saves;
      EXPECT_EQ(frame, 9) << "1 s of frames after the first write";
    }
    was = SavedData::has_modifications;
  }
  EXPECT_EQ(saves, 1);
  SavedData::WaitForPendingSaves();
  const auto text = ReadFile(Main());
  for (const char* key : {"\"a\"", "\"b\"", "\"c\""}) EXPECT_NE(text.find(key), std::string::npos) << key;
  // A later write starts a new period.
  SavedData::SetString("d", "4");
  EXPECT_TRUE(SavedData::has_modifications);
  EXPECT_EQ(SavedData::time_since_first_modification, 0);
}

TEST_F(SavedDataTest, JsonTextsRoundTrip) {
  SavedData::Init();
  const std::string json = R"({"name":"x\"y","list":[1,2],"path":"c:\\dir"})";
  SavedData::SetJSON("j", json);
  // SetJSON puts a backslash before each quote and leaves existing backslashes alone: the quote
  // inside x\"y ends up with two in front, while c:\\dir keeps its two. GetJSON undoes exactly
  // this, and GetString shows the stored form.
  EXPECT_EQ(SavedData::GetString("j", ""), R"({\"name\":\"x\\"y\",\"list\":[1,2],\"path\":\"c:\\dir\"})");
  EXPECT_EQ(SavedData::GetJSON("j", ""), json);
  EXPECT_EQ(SavedData::GetJSON("missing", std::nullopt), std::nullopt);
  SavedData::Save();
  RestartApp();
  engine->storedSettings().DeleteAll();  // only the file can answer now
  engine->storedSettings().SetString("PlayerPref_has_backup", "1");
  SavedData::Init();
  EXPECT_EQ(SavedData::GetJSON("j", ""), json);
}

TEST_F(SavedDataTest, DoublesInACommaCulture) {
  SavedData::Init();
  ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture("de-DE"));
  SavedData::SetDouble("d", 1.5);
  // The text is written in the current culture, with a comma for de-DE. It has to read as 1.5
  // under en-US too, where a comma taken for a group separator would give 15.
  EXPECT_EQ(SavedData::GetString("d", ""), "1,5");
  EXPECT_DOUBLE_EQ(SavedData::GetDouble("d", 0), 1.5);
  ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture("en-US"));
  EXPECT_DOUBLE_EQ(SavedData::GetDouble("d", 0), 1.5);
  SavedData::SetString("bad", "x,y");
  EXPECT_DOUBLE_EQ(SavedData::GetDouble("bad", 9), 9);
}

TEST_F(SavedDataTest, GetIntOfATextThatIsNoIntegerGivesTheDefault) {
  SavedData::Init();
  SavedData::SetString("n", "12abc");
  // The whole text has to be a number; the leading 12 is not used.
  EXPECT_EQ(SavedData::GetInt("n", -4), -4);
  EXPECT_EQ(CountLogged("is not an integer"), 1);
  SavedData::SetInt("n", -17);
  EXPECT_EQ(SavedData::GetInt("n", 0), -17);
}

TEST_F(SavedDataTest, SettersBeforeInitDoNothingAndSaySo) {
  SavedData::SetString("early", "1");
  SavedData::DeleteKey("early");
  EXPECT_FALSE(engine->storedSettings().HasKey("early"));
  EXPECT_EQ(SavedData::GetInt("early", 3), 3);
  // Each refusal is one error line with the way out.
  EXPECT_EQ(CountLogged("SavedData.SetString(\"early\"): the store is not loaded yet, nothing was stored: "
                        "call SavedData.Init first"),
            1);
  EXPECT_EQ(CountLogged("SavedData.DeleteKey(\"early\"): the store is not loaded yet"), 1);
  SavedData::Init();
  SavedData::SetString("early", "1");
  EXPECT_EQ(SavedData::GetInt("early", 3), 1);
  // The two lines come from the setter and the delete. GetInt before Init returns its default
  // without such a line, and the setter after Init adds none.
  EXPECT_EQ(CountLogged("not loaded yet"), 2);
}

TEST_F(SavedDataTest, ClearRemovesFilesSettingsAndPairs) {
  FirstRunWithKey();
  // After more than one write the rotation leaves main and backup but no temp file, which is why
  // Clear logs two files below and none for temp.
  SavedData::Save();
  SavedData::WaitForPendingSaves();
  ASSERT_TRUE(fs::exists(Data() / "saved_data_backup.json"));
  SavedData::Clear();
  EXPECT_FALSE(fs::exists(Main()));
  EXPECT_FALSE(fs::exists(Data() / "saved_data_backup.json"));
  EXPECT_EQ(CountLogged("Data cleared from saved_data.json"), 1);
  EXPECT_EQ(CountLogged("Data cleared from saved_data_backup.json"), 1);
  EXPECT_EQ(CountLogged("Data cleared from saved_data_temp.json"), 0);
  EXPECT_TRUE(engine->storedSettings().Keys().empty());
  // The pairs are still there after Clear, only empty, so the getters go on giving their defaults.
  EXPECT_TRUE(SavedData::pairs->empty());
  EXPECT_EQ(SavedData::GetInt("coins", 5), 5);
}

TEST_F(SavedDataTest, PlayTimeIsStoredRoundedHalfToEven) {
  SavedData::Init();
  // Rounding half up would turn 90.5 into 91. Half to even gives 90 and 92, so two targets are
  // needed to tell the rules apart.
  for (double target : {90.5, 91.5}) {
    SavedData::total_play_time = 0;
    while (SavedData::total_play_time < target) Frame(0.25f);
    ASSERT_DOUBLE_EQ(SavedData::total_play_time, target);
    SavedData::Save();
    EXPECT_EQ(SavedData::GetInt("total_play_time", 0), target == 90.5 ? 90 : 92);
  }
}

TEST_F(SavedDataTest, SaveWithADictionaryNeedsTheSessionValues) {
  SavedData::Init();
  // Three required values are absent and the session number is no number, so Save refuses and
  // returns false.
  SavedData::Dictionary incomplete{{"player_id", "X"}, {"session_num", "two"}};
  EXPECT_FALSE(SavedData::Save(&incomplete));
  EXPECT_EQ(CountLogged("Failed parsing save parameters"), 1);
  EXPECT_EQ(CountLogged("Failed saving data."), 1);
  SavedData::Dictionary full{{"player_id", "P"},           {"session_num", "7"},
                             {"total_play_time", "30"},    {"first_launch_timestamp", "12.5"},
                             {"first_launch_version_code", "3"}, {"other", "o"}};
  EXPECT_TRUE(SavedData::Save(&full));
  // A dictionary that is accepted also replaces the session values in memory, and keys the store
  // does not know, such as "other", are carried into the file.
  EXPECT_EQ(SavedData::session_num, 7);
  EXPECT_EQ(SavedData::GetString("player_id", ""), "P");
  SavedData::WaitForPendingSaves();
  EXPECT_NE(ReadFile(Main()).find("\"other\""), std::string::npos);
}

TEST_F(SavedDataTest, HasKeyBeforeTheStartDoesNotCountASecondSession) {
  // A lookup before Init answers false and must not load the store, or the Init below would count
  // as session 2 and no longer be the first run.
  EXPECT_FALSE(SavedData::HasKey("anything"));
  SavedData::Init();  // the main object's start
  EXPECT_TRUE(SavedData::first_run);
  EXPECT_EQ(SavedData::session_num, 1);
  SavedData::SetString("k", "v");
  SavedData::Init();  // a deliberate reload (snapshot restore)
  EXPECT_FALSE(SavedData::first_run);
  EXPECT_EQ(SavedData::session_num, 2);
  EXPECT_EQ(SavedData::GetString("k", ""), "v");
}

// A deliberate second Init loses no write made since the last save, and the snapshot restore
// (clear, put the files back, Init) reads the files it put back.
TEST_F(SavedDataTest, ASecondInitSavesTheLatestWritesBeforeItReloads) {
  SavedData::Init();
  SavedData::WaitForPendingSaves();
  SavedData::SetString("k", "v");  // not saved yet: the autosave waits a second
  SavedData::Init();
  SavedData::WaitForPendingSaves();
  ASSERT_TRUE(SavedData::pairs);
  // Without a save ahead of the reload, Init would read the older file and the key would be lost.
  EXPECT_EQ(SavedData::pairs->count("k"), 1u);
  EXPECT_NE(ReadFile(Main()).find("\"k\""), std::string::npos);

  SavedData::SetString("snap", "1");
  fs::create_directories(Data() / "snapshot");
  SavedData::Export("snapshot");
  // Export works through the queue, so the snapshot is complete only after this wait, and the
  // folder is copied further down.
  SavedData::WaitForPendingSaves();
  SavedData::SetString("after_snapshot", "x");
  // Clear also drops the unsaved write. Otherwise the next Init, which saves pending changes
  // first, could put them over the files copied back in between.
  SavedData::Clear();
  for (const auto& entry : fs::directory_iterator(Data() / "snapshot"))
    fs::copy_file(entry.path(), Data() / entry.path().filename(), fs::copy_options::overwrite_existing);
  SavedData::Init();
  SavedData::WaitForPendingSaves();
  EXPECT_EQ(SavedData::GetString("snap", ""), "1");
  EXPECT_FALSE(SavedData::HasKey("after_snapshot"));
  EXPECT_NE(ReadFile(Main()).find("\"snap\""), std::string::npos);
}

TEST_F(SavedDataTest, AFailedSaveIsReportedAndTriedAgain) {
  SavedData::Init();
  SavedData::WaitForPendingSaves();
  // With the folder gone, a queued save has nowhere to write and fails.
  fs::remove_all(Data());
  SavedData::SetString("k", "v");
  SavedData::Save();
  SavedData::WaitForPendingSaves();
  // Save clears the flag as soon as it queues the work. The failure stays with the worker until a
  // frame runs, which then sets the flag again so that the autosave retries.
  EXPECT_FALSE(SavedData::has_modifications);
  Frame(0.01f);  // the worker's report reaches the main thread
  EXPECT_TRUE(SavedData::has_modifications);
  EXPECT_EQ(CountLogged("SavedData: saving failed: "), 1);
  // With the folder back, the autosave writes the data (the first retry waits two seconds).
  fs::create_directories(Data());
  // 2.2 seconds of frames, just past the two-second wait.
  for (int i = 0; i < 22; ++i) Frame(0.1f);
  SavedData::WaitForPendingSaves();
  EXPECT_NE(ReadFile(Main()).find("\"k\""), std::string::npos);
}

// Saves that keep failing (the folder gone, a full disk) are logged and sent once, and the autosave
// backs off, doubling its wait up to a minute; a save that succeeds ends the back-off.
TEST_F(SavedDataTest, FailingSavesBackOffAndAreReportedOnce) {
  test_support::LoopbackHttpServer server;
  std::atomic<int> events{0};
  server.Routes().Get("/v3/insert/temp_event", [&](const httplib::Request&, httplib::Response& response) {
    ++events;
    response.set_content("ok", "text/plain");
  });
  server.Start();
  engine->gameSettings().SetOverride("api_base_url", "http://127.0.0.1:" + std::to_string(server.Port()) + "/");
  SavedData::Init();
  SavedData::WaitForPendingSaves();
  fs::remove_all(Data());
  SavedData::SetInt("n", 1);
  // Count the saves the autosave starts over ten minutes of frames.
  std::vector<double> saveTimes;
  double now = 0;
  // 6,000 frames of 0.1 s make ten minutes. Saves fall near 1, 3, 7, 15, 31 and 63 s and then once
  // a minute, about fourteen in all, which the bounds of 8 and 16 allow for.
  for (int i = 0; i < 6000; ++i) {
    const bool wasModified = SavedData::has_modifications;
    Frame(0.1f);
    now += 0.1;
    if (wasModified && !SavedData::has_modifications) saveTimes.push_back(now);
    // Frames here run faster than real time. Waiting each time makes the outcome known by the next
    // frame; otherwise the simulated clock would run ahead of the worker and stretch the gaps.
    SavedData::WaitForPendingSaves();
  }
  ASSERT_GE(saveTimes.size(), 8u);
  std::vector<double> gaps;
  for (std::size_t i = 1; i < saveTimes.size(); ++i) gaps.push_back(saveTimes[i] - saveTimes[i - 1]);
  // The failure is seen a frame after the save, so a gap can be about 0.1 s longer than the wait
  // itself; the tolerance covers this.
  EXPECT_NEAR(gaps[0], 2.0, 0.25);
  EXPECT_NEAR(gaps[1], 4.0, 0.25);
  EXPECT_NEAR(gaps[2], 8.0, 0.25);
  EXPECT_NEAR(gaps.back(), 60.0, 0.25);
  EXPECT_LE(saveTimes.size(), 16u);
  EXPECT_EQ(CountLogged("SavedData: saving failed: "), 1) << "a repeated failure is logged once";
  for (int i = 0; i < 100 && events < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Leaves time for a second event, which must not come.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(events, 1);

  // The folder back: the next try writes, and the autosave is prompt again.
  fs::create_directories(Data());
  // 601 frames cover the longest wait of 60 seconds, whatever part of it has already passed.
  for (int i = 0; i < 601 && SavedData::has_modifications; ++i) Frame(0.1f);
  SavedData::WaitForPendingSaves();
  // Lets the success reach the main thread, which ends the back-off before the next write is
  // timed.
  Frame(0.1f);
  ASSERT_TRUE(fs::exists(Main()));
  SavedData::SetInt("n", 2);
  // 1.1 seconds are enough for the normal wait but not for any of the back-off waits.
  for (int i = 0; i < 11; ++i) Frame(0.1f);
  EXPECT_FALSE(SavedData::has_modifications) << "saved one second after the write";
  server.Stop();
}

TEST_F(SavedDataTest, ASaveFlushesTheMirrorOffTheMainThread) {
  SavedData::Init();
  SavedData::SetString("mirrored", "yes");
  SavedData::Save();
  SavedData::WaitForPendingSaves();
  // The test makes no call of its own to write the settings, so a Save has to do it by the time
  // the wait returns.
  EXPECT_FALSE(engine->storedSettings().dirty());
  EXPECT_NE(ReadFile(engine->storedSettings().path()).find("mirrored"), std::string::npos);
}

TEST_F(SavedDataTest, AQuittingEngineWritesItsQueuedSavesFirst) {
  SavedData::Init();
  SavedData::WaitForPendingSaves();
  // The save waits behind a slow task, so the engine is gone before it could start on its own.
  Kestrova::SavedDataSaveQueue::AddTaskToList([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
  SavedData::SetString("coins", "99");
  SavedData::Save();
  // Destroying the engine has to block until the queue is empty, here for about 200 ms behind the
  // sleeping task. The count is therefore read right afterwards, without waiting.
  engine.reset();
  EXPECT_EQ(Kestrova::SavedDataSaveQueue::PendingCount(), 0u);

  RestartApp();
  SavedData::Init();
  EXPECT_EQ(SavedData::GetString("coins", ""), "99");
}
