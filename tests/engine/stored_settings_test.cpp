/*
 * Exercises StoredSettings, a typed key-value store kept in a JSON file, through real files in a
 * temporary folder. Most tests write with one instance, let it go out of scope and open a second
 * on the same path, which stands for a restart. Log messages are gathered in the fixture, so a
 * test can require silence or an exact number of reports. Damaged files, a folder or link in the
 * file's place, failing saves and concurrent writers are covered too.
 */
#include "engine/stored_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "engine/temp_folder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

class StoredSettingsTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder.path() / "stored_settings.json"; }
  // The callback refers to the fixture, which outlives the stores the test bodies create, so
  // messages logged from a destructor still have somewhere to go.
  StoredSettings::LogCallback Collect() {
    return [this](const std::string& m) { logs.push_back(m); };
  }

  TempFolder folder;
  std::vector<std::string> logs;
};

TEST_F(StoredSettingsTest, ValuesSurviveARestartWithTheirTypes) {
  {
    StoredSettings settings(file(), Collect());
    settings.SetString("name", "Ana \"the\" \xC3\xA9");
    settings.SetInt("coins", -42);
    settings.SetFloat("volume", 0.1f);
    // A whole float must come back as a float. Were it read back as an integer, GetFloat would
    // answer the default -1 below.
    settings.SetFloat("whole", 2.0f);
    // JSON has no literal for NaN, so this value needs a form of its own in the file.
    settings.SetFloat("bad", std::numeric_limits<float>::quiet_NaN());
    settings.SetString("empty", "");
  }  // flushed by the destructor
  StoredSettings settings(file(), Collect());
  EXPECT_EQ(settings.GetString("name"), "Ana \"the\" \xC3\xA9");
  EXPECT_EQ(settings.GetInt("coins"), -42);
  EXPECT_EQ(settings.GetFloat("volume"), 0.1f);  // exact round trip
  EXPECT_EQ(settings.GetFloat("whole", -1), 2.0f);
  EXPECT_TRUE(std::isnan(settings.GetFloat("bad")));
  // GetString answers a default for an absent key, so HasKey is what shows that the empty string
  // was really stored.
  EXPECT_TRUE(settings.HasKey("empty"));
  // Loading values does not count as a change.
  EXPECT_FALSE(settings.dirty());
  EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(StoredSettingsTest, GetterOfAnotherTypeAnswersTheDefault) {
  StoredSettings settings(file(), Collect());
  settings.SetString("s", "5");
  settings.SetInt("i", 5);
  settings.SetFloat("f", 5.0f);
  // No conversion takes place, not even from the text "5" or between int and float, so the
  // caller's default comes back.
  EXPECT_EQ(settings.GetInt("s", 7), 7);
  EXPECT_EQ(settings.GetFloat("s", 7), 7.0f);
  EXPECT_EQ(settings.GetString("i", "d"), "d");
  EXPECT_EQ(settings.GetFloat("i", 7), 7.0f);
  EXPECT_EQ(settings.GetInt("f", 7), 7);
  EXPECT_EQ(settings.GetInt("missing", 3), 3);
  settings.SetInt("s", 9);  // a new write replaces value and type
  EXPECT_EQ(settings.GetInt("s"), 9);
  EXPECT_EQ(settings.GetString("s", "d"), "d");
}

TEST_F(StoredSettingsTest, DeleteKeyAndDeleteAllReachTheFile) {
  {
    StoredSettings settings(file(), Collect());
    settings.SetInt("a", 1);
    settings.SetInt("b", 2);
    ASSERT_TRUE(settings.Save());
  }
  {
    StoredSettings settings(file(), Collect());
    // There is no Save here: the deletion reaches the file through the destructor, as DeleteAll
    // does in the next block.
    settings.DeleteKey("a");
    EXPECT_FALSE(settings.HasKey("a"));
  }
  {
    StoredSettings settings(file(), Collect());
    EXPECT_FALSE(settings.HasKey("a"));
    EXPECT_EQ(settings.GetInt("b"), 2);
    settings.DeleteAll();
    EXPECT_TRUE(settings.Keys().empty());
  }
  StoredSettings settings(file(), Collect());
  EXPECT_TRUE(settings.Keys().empty());
}

TEST_F(StoredSettingsTest, SaveWritesAtomicallyAndOnlyWhenChanged) {
  StoredSettings settings(file(), Collect());
  // Having nothing to write counts as success, and a store that was never changed leaves no file
  // behind.
  EXPECT_TRUE(settings.Save());
  EXPECT_FALSE(std::filesystem::exists(file())) << "nothing changed, nothing written";
  settings.SetInt("a", 1);
  ASSERT_TRUE(settings.Save());
  EXPECT_TRUE(std::filesystem::exists(file()));
  // The temporary file must be gone once a save has succeeded.
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
  EXPECT_THAT(TempFolder::Read(file()), HasSubstr("\"a\": 1"));
  settings.SetInt("a", 1);  // same value: not a change
  EXPECT_FALSE(settings.dirty());
}

TEST_F(StoredSettingsTest, CreatesTheFoldersOfItsFile) {
  auto nested = folder.path() / "app" / "data" / "stored_settings.json";
  {
    StoredSettings settings(nested, Collect());
    settings.SetString("k", "v");
  }
  EXPECT_EQ(StoredSettings(nested, Collect()).GetString("k"), "v");
}

// One damaged file content with the name its test gets. PrintTo makes the test framework print the
// label instead of the content, which can be 200,000 characters long.
struct DamagedCase {
  const char* label;
  const char* content;
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.label; }
};

class DamagedFileTest : public StoredSettingsTest,
                        public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsReportedKeptAsideAndTheStoreStartsEmpty) {
  folder.Write("stored_settings.json", GetParam().content);
  // The constructor reads the file, so the report and the move to the ".damaged" name have
  // happened before the first expectation. An existing file of zero bytes counts as damaged,
  // whereas a file that does not exist starts an empty store without a report.
  StoredSettings settings(file(), Collect());
  EXPECT_TRUE(settings.Keys().empty());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_THAT(logs[0], HasSubstr(file().filename().string()));
  EXPECT_THAT(logs[0], HasSubstr(".damaged"));
  // The message stays short even for the huge nested case, so it cannot quote the whole content.
  EXPECT_LE(logs[0].size(), 300u);
  auto aside = file().string() + ".damaged";
  // The old bytes are kept unchanged, so a user's data can still be recovered by hand.
  EXPECT_EQ(TempFolder::Read(aside), GetParam().content);
  EXPECT_FALSE(std::filesystem::exists(file()));

  // The run goes on: new values are stored and survive the next start.
  settings.SetInt("coins", 5);
  ASSERT_TRUE(settings.Save());
  logs.clear();
  StoredSettings again(file(), Collect());
  EXPECT_EQ(again.GetInt("coins"), 5);
  EXPECT_TRUE(logs.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest,
                         ::testing::Values(DamagedCase{"truncated", "{\"a\": 1, \"b\""},
                                           DamagedCase{"garbage", "\x01\x02not json"}, DamagedCase{"empty", ""},
                                           DamagedCase{"array", "[1, 2, 3]"},
                                           DamagedCase{"deep",
                                                       [] {
                                                         // DamagedCase holds a bare pointer, so the string
                                                         // must be static to outlive this lambda and stay
                                                         // valid while the tests run.
                                                         static const std::string deep =
                                                             std::string(100000, '[') + std::string(100000, ']');
                                                         return deep.c_str();
                                                       }()}),
                         [](const auto& info) { return std::string(info.param.label); });

// A folder or a link in the file's place is moved aside once, never read through; saves work again.
TEST_F(StoredSettingsTest, AFolderOrALinkInTheFilesPlaceIsMovedAside) {
  const auto outside = folder.Write("outside.json", R"({"coins": 99})");
  // The first pass puts a folder in the file's place, the second a link to a readable settings
  // file.
  for (bool link : {false, true}) {
    logs.clear();
    // Clears the regular file that the previous pass saved, since the link could not be created
    // over it.
    std::filesystem::remove_all(file());
    if (link)
      std::filesystem::create_symlink(outside, file());
    else
      std::filesystem::create_directories(file() / "inner");
    {
      StoredSettings settings(file(), Collect());
      // The link's target does hold "coins", so finding the key here would mean that the link had
      // been followed.
      EXPECT_FALSE(settings.HasKey("coins"));
      ASSERT_EQ(logs.size(), 1u);
      EXPECT_THAT(logs[0], HasSubstr(link ? "a link" : "a folder"));
      settings.SetInt("coins", 5);
      ASSERT_TRUE(settings.Save());
    }
    EXPECT_EQ(StoredSettings(file(), Collect()).GetInt("coins"), 5);
    // The save must replace the entry in the folder and not write through the link: 5 is in the
    // new file, 99 still in the outside one.
    EXPECT_EQ(TempFolder::Read(outside), R"({"coins": 99})");
    // Frees the aside name for the next pass.
    std::filesystem::remove_all(file().string() + ".damaged");
  }
}

TEST_F(StoredSettingsTest, UnsupportedValuesAreSkippedAndTheRestKept) {
  folder.Write("stored_settings.json",
               R"({"ok": 3, "flag": true, "list": [1], "huge": 99999999999, "s": "x"})");
  StoredSettings settings(file(), Collect());
  EXPECT_EQ(settings.GetInt("ok"), 3);
  EXPECT_EQ(settings.GetString("s"), "x");
  EXPECT_FALSE(settings.HasKey("flag"));
  EXPECT_FALSE(settings.HasKey("huge"));
  // One message each for the boolean, the list and the number, since 99999999999 is beyond the
  // 32-bit maximum of 2147483647.
  EXPECT_EQ(logs.size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".damaged"));
}

TEST_F(StoredSettingsTest, FailedSaveIsReportedAndRetried) {
  // A file where the folder should be makes the write fail, for root too.
  auto blocker = folder.Write("blocker", "x");
  StoredSettings settings(blocker / "stored_settings.json", Collect());
  settings.SetInt("a", 1);
  EXPECT_FALSE(settings.Save());
  // The change stays pending after the failure, so the second Save below writes it without another
  // SetInt.
  EXPECT_TRUE(settings.dirty());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_THAT(logs[0], HasSubstr("saving"));
  // With the blocking file gone, Save can create a folder of the same name.
  std::filesystem::remove(blocker);
  EXPECT_TRUE(settings.Save());
  EXPECT_EQ(StoredSettings(blocker / "stored_settings.json", Collect()).GetInt("a"), 1);
}

TEST_F(StoredSettingsTest, WritersOnSeveralThreadsLoseNothing) {
  StoredSettings settings(file(), Collect());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop goes on changing its own variable.
    // Each thread writes 200 keys of its own and saves at 0, 50, 100 and 150, so saves overlap
    // with writes from the other threads.
    threads.emplace_back([&settings, t] {
      for (int i = 0; i < 200; ++i) {
        settings.SetInt("t" + std::to_string(t) + "_" + std::to_string(i), i);
        if (i % 50 == 0) settings.Save();
      }
    });
  }
  for (auto& th : threads) th.join();
  ASSERT_TRUE(settings.Save());
  StoredSettings again(file(), Collect());
  // Four threads with 200 distinct keys each make 800; a lost update would lower the count.
  EXPECT_EQ(again.Keys().size(), 800u);
  EXPECT_EQ(again.GetInt("t3_199"), 199);
}

}  // namespace
}  // namespace engine
