/*
 * Checks how saved data becomes text, how that text reaches three files in the data folder and how
 * a later start gets it back. The first tests work on plain strings, while the fixture tests call
 * SavedDataFiles on the data folder of a running app or go through SavedData and its save queue.
 * The last test forks a process and kills it in the middle of a save. Saves made through SavedData
 * run on the queue, so a test has to call WaitForPendingSaves before it reads a file they write.
 * Direct reads and writes of the files take a reporter, so errors can be counted without searching
 * the log.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "core/saved_data_files.h"
#include "core/saved_data_save_queue.h"
#include "core/utf8_text.h"
#include "core_fixture.h"
#include "engine/application.h"
#include "engine/durable_file.h"
#include "engine/stored_settings.h"
#include "engine/temp_folder.h"
#include "support/folder_files.h"

using Kestrova::SavedData;
using Kestrova::SavedDataFiles;
using Kestrova::SavedDataParserPairs;
namespace fs = std::filesystem;

namespace {

using test_support::ReadFile;

// The unnamed stream closes at the end of the statement, so a read on the next line finds the
// whole text on disk. Binary mode keeps the bytes as given.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Counts what goes to the first callback and ignores the second. The lambda holds a pointer to
// this object, which stays valid because the atomic member makes the struct impossible to copy.
struct CountingReporter {
  std::atomic<int> errors{0};
  SavedDataFiles::Reporter reporter{[this](const std::string&) { ++errors; }, [](const std::string&) {}};
};

// A parse error is recorded as a test failure but does not end the test; a later at() on an absent
// key then throws.
SavedDataFiles::Dictionary Parse(const std::string& text) {
  SavedDataParserPairs parsed;
  std::string error;
  EXPECT_TRUE(SavedDataParserPairs::Parse(text, parsed, error)) << error;
  return parsed.ToDictionary();
}

// Takes its text by value because AddPadding changes the string in place.
std::string Padded(std::string text) {
  SavedDataFiles::AddPadding(text);
  return text;
}

}  // namespace

TEST(SavedDataFileText, GoldenTextOfASmallStore) {
  EXPECT_EQ(SavedDataFiles::GenerateJSON({}), "{\n\t\"pairs\":[\n\t]\n}");
  const std::string one = SavedDataFiles::GenerateJSON({{"a", "b"}});
  EXPECT_EQ(one, "{\n\t\"pairs\":[\n\t\t{\n\t\t\t\"k\":\"a\",\n\t\t\t\"v\":\"b\"\n\t\t}\n\t]\n}");
  const std::string two = SavedDataFiles::GenerateJSON({{"x", "1"}, {"y", "2"}});
  // Only the separator is checked here, not the order of the two pairs: a comma follows the
  // closing brace of one pair and none follows the last.
  EXPECT_NE(two.find("\n\t\t},\n\t\t{\n"), std::string::npos) << two;
  // Everything is escaped as a JSON string, a value that looks like JSON included.
  EXPECT_EQ(SavedDataFiles::GenerateJSON({{"q\"k", "{\"a\":\"c:\\\\d\"}\n\t\x01"}}),
            "{\n\t\"pairs\":[\n\t\t{\n\t\t\t\"k\":\"q\\\"k\",\n\t\t\t\"v\":\"{\\\"a\\\":\\\"c:\\\\\\\\d\\\"}\\n\\t\\u0001\"\n\t\t}\n\t]\n}");

  // The padding is one line break and then spaces up to 100,000 units. It is whitespace after the
  // closing brace, so the padded text still parses to the same pairs, an empty list included.
  const std::string padded = Padded(one);
  ASSERT_EQ(padded.size(), 100000u);
  EXPECT_EQ(padded.substr(0, one.size() + 1), one + "\n");
  EXPECT_EQ(padded.find_first_not_of(' ', one.size() + 1), std::string::npos);
  EXPECT_EQ(Parse(padded).at("a"), "b");
  EXPECT_TRUE(Parse(Padded(SavedDataFiles::GenerateJSON({}))).empty());
}

TEST(SavedDataFileText, PaddingCountsUtf16UnitsAndStopsAtTheSize) {
  // 99,999 units leave room for the line break and no space. At 100,000 nothing is added, and a
  // longer text is neither cut nor extended.
  EXPECT_EQ(Padded(std::string(99999, 'x')), std::string(99999, 'x') + "\n");
  EXPECT_EQ(Padded(std::string(100000, 'x')).size(), 100000u);
  EXPECT_EQ(Padded(std::string(100001, 'x')).size(), 100001u);
  // "é" is one unit in two bytes, a balloon emoji two units in four bytes.
  const std::string wide = "\xC3\xA9\xF0\x9F\x8E\x88";
  EXPECT_EQ(Kestrova::Utf8Text::Utf16Length(wide), 3u);
  // The three units of the text are topped up with 99,997 one-byte characters. Together with its
  // six bytes that makes 100,003 bytes, so the file size in bytes can exceed the padding size.
  EXPECT_EQ(Padded(wide).size(), 100000u - 3 + wide.size());
}

class SavedDataFilesTest : public CoreTest {
 protected:
  fs::path Data() const { return engine->application().persistentDataPath; }
  fs::path Main() const { return Data() / "saved_data.json"; }
  fs::path Temp() const { return Data() / "saved_data_temp.json"; }
  fs::path Backup() const { return Data() / "saved_data_backup.json"; }
  // Each test gets a new fixture object, so the error count starts at zero.
  CountingReporter counting;
};

// Follows the folder through two good writes and two refused ones. The first write leaves main and
// temp with equal content and no backup; the second moves the old main content to the backup and
// leaves no temp.
TEST_F(SavedDataFilesTest, RotationOfTheThreeFiles) {
  auto write = [&](const std::string& value) {
    return SavedDataFiles::Write(SavedDataFiles::GenerateJSON({{"v", value}}), Data(), counting.reporter);
  };
  ASSERT_EQ(write("first").outcome, SavedDataFiles::WriteOutcome::Written);
  EXPECT_TRUE(fs::exists(Temp()));
  EXPECT_EQ(ReadFile(Main()), ReadFile(Temp()));
  EXPECT_FALSE(fs::exists(Backup()));
  ASSERT_EQ(write("second").outcome, SavedDataFiles::WriteOutcome::Written);
  EXPECT_EQ(Parse(ReadFile(Main())).at("v"), "second");
  EXPECT_EQ(Parse(ReadFile(Backup())).at("v"), "first");
  EXPECT_FALSE(fs::exists(Temp()));
  // Masking with all drops the special bits; what remains must be exactly read and write for the
  // owner, since these files hold a player's data.
  for (const fs::path& file : {Main(), Backup()}) {
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write) << file;
  }
  // A text that does not validate never reaches the main file.
  ASSERT_EQ(SavedDataFiles::Write("{\"pairs\":[", Data(), counting.reporter).outcome,
            SavedDataFiles::WriteOutcome::Invalid);
  // The refused text stays behind in the temp file while main keeps the last good one. The two
  // good writes reported nothing, so the one error comes from the refusal.
  EXPECT_EQ(Parse(ReadFile(Main())).at("v"), "second");
  EXPECT_TRUE(fs::exists(Temp()));
  EXPECT_EQ(counting.errors, 1);
  // A missing folder is a file error.
  EXPECT_EQ(SavedDataFiles::Write("{}", Data() / "missing", counting.reporter).outcome,
            SavedDataFiles::WriteOutcome::FileError);
}

// The order is main, temp, backup. A file that is there but does not parse costs one error and
// passes the turn on; a file that is absent passes it on silently.
TEST_F(SavedDataFilesTest, ReadOrder) {
  const std::string good = Padded(SavedDataFiles::GenerateJSON({{"from", "temp"}}));
  const std::string backup = Padded(SavedDataFiles::GenerateJSON({{"from", "backup"}}));
  WriteFile(Main(), "garbled");
  WriteFile(Temp(), good);
  WriteFile(Backup(), backup);
  EXPECT_EQ(SavedDataFiles::GetSavedData(Data(), counting.reporter).ToDictionary().at("from"), "temp");
  EXPECT_EQ(counting.errors, 1);
  // The garbled main file is read again here, which accounts for the second error.
  fs::remove(Temp());
  EXPECT_EQ(SavedDataFiles::GetSavedData(Data(), counting.reporter).ToDictionary().at("from"), "backup");
  EXPECT_EQ(counting.errors, 2) << "a missing file costs nothing";
  // A main file with an empty list wins over a full backup.
  WriteFile(Main(), Padded(SavedDataFiles::GenerateJSON({})));
  EXPECT_TRUE(SavedDataFiles::GetSavedData(Data(), counting.reporter).ToDictionary().empty());
  // An object without a pairs list parses too and ends the search, although the backup is still in
  // place. The result then has no list at all, which differs from the empty list above.
  WriteFile(Main(), "{}");
  EXPECT_FALSE(SavedDataFiles::GetSavedData(Data(), counting.reporter).pairs.has_value());
  // Wrong shapes do not parse.
  for (const char* text : {"[]", "{\"pairs\":{}}", "{\"pairs\":[{\"k\":1,\"v\":\"x\"}]}", "{\"pairs\":[]} x"}) {
    SavedDataParserPairs parsed;
    std::string error;
    EXPECT_FALSE(SavedDataParserPairs::Parse(text, parsed, error)) << text;
  }
}

TEST_F(SavedDataFilesTest, TheQueueRunsOneSaveAtATimeInOrder) {
  std::atomic<int> running{0}, most{0};
  std::vector<int> order;
  std::mutex orderMutex;
  for (int i = 0; i < 6; ++i) {
    // The index is captured by value because the loop changes it before the task runs. The rest is
    // captured by reference, so WaitIdle has to return before these locals go out of scope.
    Kestrova::SavedDataSaveQueue::AddTaskToList([&, i] {
      const int now = ++running;
      most = std::max(most.load(), now);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      {
        std::lock_guard<std::mutex> lock(orderMutex);
        order.push_back(i);
      }
      --running;
      // Thrown after the counter has gone down and the index is recorded. A throw before the
      // decrement would leave the counter one too high and make the following tasks look parallel.
      if (i == 2) throw std::runtime_error("a failing save does not stop the queue");
    });
  }
  Kestrova::SavedDataSaveQueue::WaitIdle();
  EXPECT_EQ(most, 1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// No frame passes between the two saves. If the queued save took its text only when it ran, both
// could write "second"; the backup holding "first" shows that each text was fixed at its own Save
// call.
TEST_F(SavedDataFilesTest, TwoSavesInOneFrameKeepTheirOwnTexts) {
  SavedData::Init();
  SavedData::WaitForPendingSaves();
  SavedData::SetString("v", "first");
  SavedData::Save();
  SavedData::SetString("v", "second");
  SavedData::Save();
  SavedData::WaitForPendingSaves();
  EXPECT_EQ(Parse(ReadFile(Main())).at("v"), "second");
  EXPECT_EQ(Parse(ReadFile(Backup())).at("v"), "first");
}

TEST_F(SavedDataFilesTest, ExportWritesTheFilesIntoASubFolder) {
  SavedData::Export("before");  // a missing folder fails quietly
  SavedData::Init();
  SavedData::SetString("k", "v");
  fs::create_directories(Data() / "snap");
  // The test never calls Save for this key and steps no frame for the autosave, so Export itself
  // has to write the current pairs. It does not create its target folder, which is why the folder
  // is made first.
  SavedData::Export("snap");
  SavedData::WaitForPendingSaves();
  EXPECT_EQ(Parse(ReadFile(Data() / "snap" / "saved_data.json")).at("k"), "v");
  EXPECT_FALSE(fs::exists(Data() / "before"));
  EXPECT_EQ(CountLogged("SavedData: saving failed: "), 0);
}

// Random texts of every kind: quotes, backslashes, control characters, line breaks, non-ASCII,
// JSON-looking values. Whatever is stored, the file validates and reads back to the same getters.
TEST_F(SavedDataFilesTest, RandomizedRoundTrip) {
  // A constant seed makes a failing run repeatable.
  std::mt19937 random(20261227);
  const std::vector<std::string> pieces = {"\"", "\\", "\\\"", "{", "}", "\n", "\r\n", "\t", "\x01", "\x1f",
                                           "a",  "Z",  "0",    " ", ":", ",",  "\xC3\xA9", "\xF0\x9F\x8E\x88",
                                           "\xE2\x80\xA8", "[", "]", "\\u0041", "/"};
  auto text = [&](bool json) {
    std::string out = json ? "{" : "";
    const int n = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < n; ++i) out += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    return out;
  };
  SavedData::Init();
  std::map<std::string, std::pair<std::string, bool>> expected;
  for (int i = 0; i < 300; ++i) {
    const std::string key = "k" + std::to_string(i) + text(false);
    // The setter depends on i modulo 3 and the leading brace on i modulo 2, so both setters get
    // texts with and without a brace.
    const bool json = i % 3 == 0;
    const std::string value = text(i % 2 == 0);
    if (json) {
      SavedData::SetJSON(key, value);
    } else {
      SavedData::SetString(key, value);
    }
    // Keys can repeat: 1 followed by a random "0" and 10 followed by nothing both give "k10". The
    // map then keeps the later value and its setter, just as the store must.
    expected[key] = {value, json};
  }
  SavedData::Save();
  SavedData::WaitForPendingSaves();
  ASSERT_TRUE(SavedDataFiles::IsJsonFileValid(Main(), counting.reporter));
  RestartApp();
  engine->storedSettings().DeleteAll();  // the file alone must answer
  // Init leaves this flag at "1" on a fresh install, so only the mirrored values are gone and not
  // the mark that a mirror was made.
  engine->storedSettings().SetString("PlayerPref_has_backup", "1");
  SavedData::Init();
  for (const auto& [key, entry] : expected) {
    if (entry.second) {
      EXPECT_EQ(SavedData::GetJSON(key, "?"), entry.first) << key;
    } else {
      EXPECT_EQ(SavedData::GetString(key, "?"), entry.first) << key;
    }
  }
}

TEST_F(SavedDataFilesTest, InvalidUtf8CannotBreakTheFile) {
  SavedData::Init();
  // 0xFF can start no character, and 0xC3 needs a continuation byte that "(" is not. Each becomes
  // one U+FFFD, and the "(" itself survives.
  SavedData::SetString("bad", "a\xFF\xC3(b");
  SavedData::SetString("good", "kept");
  SavedData::Save();
  SavedData::WaitForPendingSaves();
  const auto read = Parse(ReadFile(Main()));
  EXPECT_EQ(read.at("good"), "kept");
  EXPECT_EQ(read.at("bad"), "a\xEF\xBF\xBD\xEF\xBF\xBD(b");
}

TEST_F(SavedDataFilesTest, FilesOfEarlierBuildsStillLoad) {
  // Written by earlier builds: JSON values with raw escaped quotes, other texts JSON-escaped.
  WriteFile(Main(),
            "{\n\t\"pairs\":[\n\t\t{\n\t\t\t\"k\":\"j\",\n\t\t\t\"v\":\"{\\\"a\\\":[1,2]}\"\n\t\t},\n\t\t{\n\t\t\t\"k\":\"s\","
            "\n\t\t\t\"v\":\"say \\\"hi\\\"\"\n\t\t}\n\t]\n}\n      ");
  // The JSON value comes out of the file without the extra backslashes that SetJSON puts before
  // quotes today, and GetJSON has to return it unchanged.
  SavedData::Init();
  EXPECT_EQ(SavedData::GetJSON("j", ""), "{\"a\":[1,2]}");
  EXPECT_EQ(SavedData::GetString("s", ""), "say \"hi\"");
}

// A process killed in the middle of a save, after each step of the rotation and in the middle of
// the backup, leaves files from which the next start reads the last save that completed, no torn
// backup, and no temporary file once the next start has tidied the folder.
TEST(SavedDataCrash, KilledDuringASaveTheNextStartRecoversTheLastCompletedSave) {
  using Step = SavedDataFiles::WriteStep;
  for (Step killAt :
       {Step::TempHalfWritten, Step::TempWritten, Step::BackupHalfWritten, Step::BackupWritten, Step::MainWritten}) {
    for (bool firstSaveInFolder : {false, true}) {
      // The first save in a folder has no main file to back up, so these steps are not reached.
      // The child would exit normally and the check for SIGKILL would fail.
      if (firstSaveInFolder && (killAt == Step::BackupWritten || killAt == Step::BackupHalfWritten)) continue;
      TempFolder folder;
      CountingReporter counting;
      const std::string completed = SavedDataFiles::GenerateJSON({{"save", "completed"}});
      // Two completed saves give the usual starting state, with both a main file and a backup; one
      // alone would leave no backup to tear.
      if (!firstSaveInFolder) {
        ASSERT_EQ(SavedDataFiles::Write(completed, folder.path(), counting.reporter).outcome,
                  SavedDataFiles::WriteOutcome::Written);
        ASSERT_EQ(SavedDataFiles::Write(completed, folder.path(), counting.reporter).outcome,
                  SavedDataFiles::WriteOutcome::Written);
      }
      // Seventeen doublings give 131,072 characters, more than the 100,000 units of padding.
      std::string big = "x";
      for (int i = 0; i < 17; ++i) big += big;  // beyond the padding, so the partial write is torn
      const std::string next = SavedDataFiles::GenerateJSON({{"save", "next"}, {"big", big}});
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // SIGKILL cannot be caught, so no destructor or buffer flush tidies up after the step. The
        // hook is set only in the child, and the parent's own saves run undisturbed.
        SavedDataFiles::SetStepHookForTests([killAt](Step step) {
          if (step == killAt) ::kill(::getpid(), SIGKILL);
        });
        SavedDataFiles::Reporter quiet{[](const std::string&) {}, [](const std::string&) {}};
        SavedDataFiles::Write(next, folder.path(), quiet);
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      // Read before the cleanup below, so that leftovers of the killed save are still in the
      // folder when recovery runs.
      const auto recovered = SavedDataFiles::GetSavedData(folder.path(), counting.reporter).ToDictionary();
      if (fs::exists(folder.path() / "saved_data_backup.json")) {
        SavedDataParserPairs parsed;
        std::string error;
        EXPECT_TRUE(SavedDataParserPairs::Parse(ReadFile(folder.path() / "saved_data_backup.json"), parsed, error))
            << "torn backup after a kill at step " << static_cast<int>(killAt) << ": " << error;
      }
      engine::DurableFile::RemoveStaleTemporaries(folder.path());
      for (const auto& entry : fs::directory_iterator(folder.path())) {
        EXPECT_FALSE(engine::DurableFile::IsTemporaryName(entry.path().filename().string())) << entry.path();
      }
      // Only the last step makes the new save count. After TempWritten the temp file may hold the
      // whole new text, yet main still has the older one and is read first.
      const bool nextCompleted = killAt == Step::MainWritten;
      const char* expected = nextCompleted ? "next" : "completed";
      if (firstSaveInFolder && !nextCompleted) {
        // Nothing had completed: no main file, so the start sees a fresh or mirrored store.
        EXPECT_FALSE(fs::exists(folder.path() / "saved_data.json"));
        continue;
      }
      ASSERT_TRUE(recovered.count("save")) << static_cast<int>(killAt);
      EXPECT_EQ(recovered.at("save"), expected) << static_cast<int>(killAt) << " first=" << firstSaveInFolder;
    }
  }
}
