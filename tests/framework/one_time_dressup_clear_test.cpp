/*
 * Runs a cleanup component against files on disk and saved offsets, and checks what it resets,
 * deletes and leaves. A test seeds an offset, creates the component and then reads back the saved
 * data and the folder. The DressupCleared key carries over from one creation to the next within a
 * test, so the order of those creations matters.
 */
#include <filesystem>
#include <fstream>

#include "engine/application.h"
#include "framework/one_time_dressup_clear.h"
#include "saved_state_fixture.h"

namespace {

using Kestrova::SavedData;
using Vantor::OneTimeDressupClear;

class OneTimeDressupClearTest : public SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    const std::filesystem::path folder = engine->application().persistentDataPath;
    inSmart = folder / "smart" / "smartObj_227779.png";
    atRoot = folder / "smartObj_227779.png";
    otherScene = folder / "smart" / "smartObj_12.png";
    for (const auto& file : {inSmart, atRoot, otherScene}) {
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << "png";
    }
  }
  OneTimeDressupClear* Create(bool onlyClearOffsets) {
    auto holder = engine::Object::Create("clear", nullptr);
    // The object is inactive while the component is added, so onlyClearOffsets is already set when
    // the component starts.
    holder->SetActive(false);
    auto* clear = holder->AddComponent<OneTimeDressupClear>();
    clear->onlyClearOffsets = onlyClearOffsets;
    holder->SetActive(true);  // created now
    return clear;
  }

  std::filesystem::path inSmart, atRoot, otherScene;
};

TEST_F(OneTimeDressupClearTest, ClearsOffsetsAndThePictureInBothPlacesOnce) {
  SavedData::SetString("resource_227779_offset_x", "12.5");
  Create(false);
  EXPECT_EQ(SavedData::GetString("resource_227779_offset_x", "?"), "0");
  EXPECT_FALSE(SavedData::HasKey("resource_227779_offset_y"));  // only existing offsets are reset
  EXPECT_FALSE(std::filesystem::exists(inSmart));
  EXPECT_FALSE(std::filesystem::exists(atRoot));
  EXPECT_TRUE(std::filesystem::exists(otherScene));
  EXPECT_EQ(SavedData::GetInt("DressupCleared", 0), 1);

  // Later runs leave everything alone.
  std::ofstream(inSmart) << "png";
  SavedData::SetString("resource_227779_offset_y", "4");
  // DressupCleared is 1 from the first run, so this run must leave both the rewritten picture and
  // the offset of 4 as they are.
  Create(false);
  EXPECT_TRUE(std::filesystem::exists(inSmart));
  EXPECT_EQ(SavedData::GetString("resource_227779_offset_y", "?"), "4");
}

TEST_F(OneTimeDressupClearTest, OnlyOffsetsKeepsThePicturesAndAFailedDeleteGoesOn) {
  SavedData::SetString("resource_227779_offset_y", "3");
  Create(true);
  EXPECT_EQ(SavedData::GetString("resource_227779_offset_y", "?"), "0");
  EXPECT_TRUE(std::filesystem::exists(inSmart));
  EXPECT_TRUE(std::filesystem::exists(atRoot));

  // A picture that cannot be deleted (a folder with content under its name) is logged and skipped.
  SavedData::DeleteKey("DressupCleared");
  // The picture has to go first, because a directory cannot be created under a name that a regular
  // file holds.
  std::filesystem::remove(inSmart);
  std::filesystem::create_directories(inSmart / "inside");
  Create(false);
  EXPECT_TRUE(LoggedContaining("Dressup file was not deleted: "));
  EXPECT_FALSE(std::filesystem::exists(atRoot));
  // The flag is set although one deletion failed, so a later creation would not try that picture
  // again.
  EXPECT_EQ(SavedData::GetInt("DressupCleared", 0), 1);
}

}  // namespace
