/*
 * Builds the old version's data folder on disk, runs the import and compares what arrives in
 * SavedData and under the persistent data folder. Shared objects written with SolWriter feed the
 * value tests, and small text files with .png names feed the image tests. Most tests enter through
 * CopyAIRVersionData, which marks itself done in the store and then does nothing on later runs;
 * the tests of copying itself hand paths straight to CopyAIRVersionSavedImages. The expected old
 * paths depend on the platform name and application identifier, which the fixture sets before each
 * test.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app_config.h"
#include "core/math_utils.h"
#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/culture_info.h"
#include "framework/game_manager.h"
#include "framework/legacy_data_import.h"
#include "framework/saved_assets.h"
#include "framework_fixture.h"
#include "sol_writer.h"

namespace {

namespace fs = std::filesystem;
using Kestrova::SavedData;
using Vantor::LegacyDataImport;
using Vantor::SavedAssets;

// The earlier version's "Local Store" folder on the "ios" layout, which lies beside the persistent
// data folder and so inside the test's own folder.
class LegacyDataImportTest : public FrameworkTest {
 protected:
  static constexpr const char* kId = "com.kestrova.vorina";

  // The base SetUp comes first because the persistent path is read from its engine. The identifier
  // carries an "air." prefix while localStore is built from the bare kId, so the tests also need
  // the import to drop that prefix.
  void SetUp() override {
    FrameworkTest::SetUp();
    engine->application().identifier = std::string("air.") + kId;
    Kestrova::AppConfig::platform_name = "ios";
    persistent = engine->application().persistentDataPath;
    localStore = persistent.parent_path() / "Library/Application Support" / kId / "Local Store";
  }
  // Creates the missing parent folders first, since an ofstream does not. The stream is a
  // temporary and closes at the end of its statement, so the bytes are on disk before an import
  // starts.
  void WriteOld(const std::string& relative, const std::string& bytes) {
    fs::create_directories((localStore / relative).parent_path());
    std::ofstream(localStore / relative, std::ios::binary) << bytes;
  }
  void WriteGlobal(const SolWriter& sol) { WriteOld("#SharedObjects/global.sol", sol.Bytes("global")); }
  void WriteGame(const SolWriter& sol) { WriteOld("#SharedObjects/#com/kestrova/vorina.sol", sol.Bytes("vorina")); }
  std::string Stored(const std::string& key) { return SavedData::GetString(key, "<none>"); }
  // Gives paths relative to `folder`, without directories. A missing folder gives an empty list,
  // so a test can use it to show that nothing was written.
  std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
    // Directory iteration has no fixed order. The sort is by text, so "10/..." comes before
    // "3/...".
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path persistent;
  fs::path localStore;
};

// The first folder of an Android or Amazon path keeps the whole identifier, while the second uses
// the bundle id, from which a leading "air." is removed: "air.com.a.b" gives
// ".../air.com.a.b/com.a.b/Local Store/".
TEST_F(LegacyDataImportTest, OldFoldersByPlatform) {
  struct Case {
    const char* platform;
    const char* identifier;
    std::optional<std::string> main_path;
    const char* bundle_id;
  };
  const std::string ios = persistent.parent_path().string() + "/Library/Application Support/com.a.b/Local Store/";
  // The linux case has to stay last: it leaves main_path without a value, and the checks after the
  // loop rely on that.
  const std::vector<Case> cases{
      {"android", "air.com.a.b", "/data/user/0/air.com.a.b/com.a.b/Local Store/", "com.a.b"},
      {"android", "com.a.b", "/data/user/0/com.a.b/com.a.b/Local Store/", "com.a.b"},
      {"android", "com.air.b", "/data/user/0/com.air.b/com.air.b/Local Store/", "com.air.b"},  // "air." inside stays
      {"amazon", "air.com.a.b", "/data/data/air.com.a.b/com.a.b/Local Store/", "com.a.b"},
      {"amazon", "com.a.b", "/data/data/com.a.b/com.a.b/Local Store/", "com.a.b"},
      {"ios", "air.com.a.b", ios, "com.a.b"},
      {"linux", "com.a.b", std::nullopt, "com.a.b"},
  };
  for (const auto& c : cases) {
    Kestrova::AppConfig::platform_name = c.platform;
    SavedAssets::Init(c.identifier, "7");
    EXPECT_EQ(SavedAssets::main_path, c.main_path) << c.platform << " " << c.identifier;
    EXPECT_EQ(SavedAssets::bundle_id, c.bundle_id);
    EXPECT_EQ(SavedAssets::vantor_app_id, "7");
  }
  // Without a folder nothing is found, and nothing is looked for relative to the working folder.
  EXPECT_TRUE(SavedAssets::GetSmarts().empty());
  EXPECT_TRUE(SavedAssets::GetAllPhotos().empty());
  EXPECT_TRUE(SavedAssets::GetSharedObject().values.empty());
}

TEST_F(LegacyDataImportTest, ValuesOfBothSharedObjectsReachTheStore) {
  // Offsets are divided by 200, and y also changes its sign: x 50 gives 50 / 200 = 0.25, y 100
  // gives -0.5, and the text "-40,5", with its decimal comma, gives -0.2025. Each name and each
  // text takes one place in the string table, counted from 0, so adding an entry before "player"
  // would shift the 11 that "player_copy" refers to.
  WriteGlobal(SolWriter()
                  .Double("resource_7_offset_y", 100.0)
                  .Int("resource_7_offset_x", 50)
                  .String("resource_8_offset_x", "-40,5")
                  .True("resource_9_offset_y")
                  .String("scene_3_Purchased_Items", "{\"bought_items\":[]}")
                  .String("scene_4_Purchased_Items", "{\"bought_items\":[2]}")
                  .True("music_on")
                  .String("player", "Mia")
                  .StringRef("player_copy", 11)  // "Mia": the 12th text of the table
                  .Int("coins", 120)
                  .Double("volume", 0.75)
                  .Int("shared", 1));
  // "shared" is in both files with different values, to show which one wins.
  WriteGame(SolWriter().Int("shared", 2).String("level", "3"));
  Vantor::GameManager::ResetForTests();
  auto manager = engine::Object::Create("GameManager")->AddComponent<Vantor::GameManager>();
  // The manager's own id is set before the call, since CopyAIRVersionData takes no argument here.
  manager->game_id = 7;
  manager->CopyAIRVersionData();

  EXPECT_EQ(Kestrova::MathUtils::ParseFloat(Stored("resource_7_offset_y"), 9), -0.5f);
  EXPECT_EQ(Kestrova::MathUtils::ParseFloat(Stored("resource_7_offset_x"), 9), 0.25f);
  EXPECT_EQ(Kestrova::MathUtils::ParseFloat(Stored("resource_8_offset_x"), 9), -0.2025f);
  EXPECT_EQ(Kestrova::MathUtils::ParseFloat(Stored("resource_9_offset_y"), 9), 0.0f);  // a boolean gives 0
  // An empty list of bought items is not stored at all, while the list holding 2 arrives
  // unchanged.
  EXPECT_EQ(Stored("scene_3_Purchased_Items"), "<none>");
  EXPECT_EQ(Stored("scene_4_Purchased_Items"), "{\"bought_items\":[2]}");
  // Outside the offsets, a boolean leaves no key behind.
  EXPECT_FALSE(SavedData::HasKey("music_on"));
  EXPECT_EQ(Stored("player"), "Mia");
  EXPECT_EQ(Stored("player_copy"), "Mia");
  EXPECT_EQ(SavedData::GetInt("coins", 0), 120);
  EXPECT_EQ(SavedData::GetDouble("volume", 0), 0.75);
  EXPECT_EQ(SavedData::GetInt("shared", 0), 2);  // the game's own file comes after the global one
  EXPECT_EQ(Stored("level"), "3");
  EXPECT_EQ(SavedData::GetInt(LegacyDataImport::DONE_KEY, 0), 1);
  // The import stores this key only when it misses global.sol, which was written above.
  EXPECT_FALSE(SavedData::HasKey("file in global_so_path not exist"));
}

TEST_F(LegacyDataImportTest, NumbersAreWrittenInTheDeviceCulture) {
  // Set before the import, because numbers become text while they are stored: with a decimal
  // comma, 0.75 turns into "0,75" and the offset 50 / 200 into "0,25".
  ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture("de-DE"));
  WriteGlobal(SolWriter().Double("volume", 0.75).Int("resource_1_offset_x", 50));
  LegacyDataImport::CopyAIRVersionData(7);
  EXPECT_EQ(Stored("volume"), "0,75");
  EXPECT_EQ(Stored("resource_1_offset_x"), "0,25");
}

// The first run has no old folder. For each place it misses, it stores a key naming the problem
// with the path it tried as the value, and it still sets DONE_KEY.
TEST_F(LegacyDataImportTest, RunsOnceEvenWhenTheFirstRunFoundNothing) {
  LegacyDataImport::CopyAIRVersionData(7);
  const std::string store = localStore.string() + "/";
  EXPECT_EQ(Stored("Dir main_path not exist"), store);
  EXPECT_EQ(Stored("file in global_so_path not exist"), store + "#SharedObjects/global.sol");
  EXPECT_EQ(Stored("file in local_so_path not exist"), store + "#SharedObjects/#com/kestrova/vorina.sol");
  EXPECT_EQ(Stored("GetAllPhotos dir not exist"), store + "Game_7/");
  EXPECT_EQ(SavedData::GetInt(LegacyDataImport::DONE_KEY, 0), 1);

  // The next start finds old data, yet imports nothing.
  SavedData::Save();
  // The save has to finish before the reset, so that the done mark of the first run is stored when
  // the second run looks for it.
  SavedData::WaitForPendingSaves();
  SavedData::ResetForTests();
  WriteGlobal(SolWriter().Int("coins", 120));
  WriteOld("content/SmartObj/smartObj_1.png", "png");
  LegacyDataImport::CopyAIRVersionData(7);
  EXPECT_FALSE(SavedData::HasKey("coins"));
  EXPECT_TRUE(FilesUnder(persistent / "smart").empty());
}

// Only two patterns are taken: smartObj_<digits>.png directly in content/SmartObj, and
// photo_<digits>.png in Game_7/Template<digits>. Each of the other entries breaks one part of a
// pattern. Template3/photo_2.png becomes all_photos/3/photo_2_from_vantor.png, so the scene id
// turns into the folder name.
TEST_F(LegacyDataImportTest, ImagesAreCopiedOnlyFromTheirOwnFolders) {
  WriteGlobal(SolWriter());
  WriteOld("content/SmartObj/smartObj_12.png", "smart 12");
  WriteOld("content/SmartObj/smartObj_x.png", "no digits");
  WriteOld("content/SmartObj/other.png", "other");
  WriteOld("content/SmartObj/deeper/smartObj_13.png", "in a sub-folder");
  WriteOld("Game_7/Template3/photo_2.png", "photo 2 of scene 3");
  WriteOld("Game_7/Template3/photo_2.jpg", "not a png");
  WriteOld("Game_7/Template10/photo_1.png", "photo 1 of scene 10");
  WriteOld("Game_7/TemplateX/photo_5.png", "no scene id");
  WriteOld("Game_7/Template3a/photo_6.png", "not digits only");
  WriteOld("Game_7/Template/photo_7.png", "no digits");
  WriteOld("Game_7/Other/photo_8.png", "not a photo folder");
  WriteOld("Game_8/Template3/photo_9.png", "another game");
  fs::create_directories(localStore / "Game_7/Template4/photo_3.png");  // a folder, not a file

  LegacyDataImport::CopyAIRVersionData(7);

  EXPECT_EQ(FilesUnder(persistent / "smart"), (std::vector<std::string>{"smartObj_12_from_vantor.png"}));
  EXPECT_EQ(FilesUnder(persistent / "all_photos"),
            (std::vector<std::string>{"10/photo_1_from_vantor.png", "3/photo_2_from_vantor.png"}));
  std::ifstream in(persistent / "all_photos/3/photo_2_from_vantor.png", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "photo 2 of scene 3");
  EXPECT_EQ(SavedAssets::GetScenePhotos("3").size(), 1u);
  // An id that holds a path gives an empty list, even though Template3 has a photo.
  EXPECT_TRUE(SavedAssets::GetScenePhotos("../Template3").empty());
}

TEST_F(LegacyDataImportTest, NoImageIsWrittenOutsideItsFolder) {
  WriteOld("Game_7/Template3/photo_1.png", "photo");
  WriteOld("Game_7/Template3/sub/photo_2.png", "deeper");
  const std::string old = localStore.string() + "/Game_7/";
  // The paths are handed over directly, so the copy has to judge each one without the folder scan.
  // The first two name the same file, once through "..", and end in one copy. The others are a
  // photo one folder too deep, a missing file and a bare name without a folder.
  LegacyDataImport::CopyAIRVersionSavedImages(
      "all_photos", {old + "Template3/photo_1.png", old + "Template3/../Template3/photo_1.png",
                     old + "Template3/sub/photo_2.png", old + "Template3/missing_photo_4.png", "photo_5.png"});
  // The source is a good photo, so only the target folder can be the reason for refusing it.
  LegacyDataImport::CopyAIRVersionSavedImages("../outside", {old + "Template3/photo_1.png"});

  EXPECT_EQ(FilesUnder(persistent / "all_photos"), (std::vector<std::string>{"3/photo_1_from_vantor.png"}));
  // Lists the whole persistent folder, to catch a file written beside all_photos as well.
  EXPECT_EQ(FilesUnder(persistent),
            (std::vector<std::string>{"all_photos/3/photo_1_from_vantor.png"}));
  EXPECT_FALSE(fs::exists(persistent.parent_path() / "outside"));
  EXPECT_TRUE(LoggedContaining("all_photos " + old + "Template3/sub/photo_2.png: not in a photo folder"));
}

// A copy replaces its target whole, owner-only, and never writes through a link at the target's name.
TEST_F(LegacyDataImportTest, CopiesAreWrittenWholeAndNotThroughLinks) {
  WriteOld("Game_7/Template3/photo_1.png", "new photo");
  WriteOld("Game_7/Template3/photo_2.png", "second photo");
  const fs::path kept = persistent / "all_photos/3/photo_1_from_vantor.png";
  fs::create_directories(kept.parent_path());
  // Longer than "new photo", so writing over it without cutting it off would leave a tail that the
  // comparison below finds.
  std::ofstream(kept, std::ios::binary) << "an older, longer copy of the photo";
  const fs::path elsewhere = persistent / "elsewhere.png";
  std::ofstream(elsewhere, std::ios::binary) << "not the game's";
  // The second photo's target name is already a link to a file outside the photo folder.
  fs::create_symlink(elsewhere, persistent / "all_photos/3/photo_2_from_vantor.png");

  const std::string old = localStore.string() + "/Game_7/";
  LegacyDataImport::CopyAIRVersionSavedImages("all_photos", {old + "Template3/photo_1.png", old + "Template3/photo_2.png"});

  std::ifstream in(kept, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new photo");
  // The mask leaves out the set-id and sticky bits and compares read, write and execute for owner,
  // group and others.
  EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // Writing through the link would have put "second photo" here.
  std::ifstream other(elsewhere, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "not the game's");
  // The exact list would also show a temporary file left behind by the copy.
  EXPECT_EQ(FilesUnder(persistent / "all_photos"), (std::vector<std::string>{"3/photo_1_from_vantor.png", "3/photo_2_from_vantor.png"}));
}

}  // namespace
