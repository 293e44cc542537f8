/*
 * Exercises record storage on the real file system, plus two components that depend on loaded or
 * saved data. Records go through DataManager as JSON, one file per type and key: saves land under
 * the persistent data path, and loads fall back to defaults under the streaming assets path on
 * some platforms. Several tests plant files by hand first, so that a refusal is shown against a
 * file that really exists. The application's platform field steers both saving and loading, so the
 * tests set it before the calls that depend on it.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "framework/custom_eye_position.h"
#include "framework/data_manager.h"
#include "framework/on_smart_loaded.h"
#include "framework/play_obj.h"
#include "framework_fixture.h"

namespace {

namespace fs = std::filesystem;
using Kestrova::DataManager::DataManager;

// The record type the tests save. kClassName becomes the folder name, and the type must stay an
// aggregate for ShopRecord{120, "Mia"} to compile.
struct ShopRecord {
  static constexpr const char* kClassName = "ShopRecord";
  int coins = 0;
  std::string owner;
  static void Describe(engine::RecordBuilder<ShopRecord>& d) {
    // The order of these calls is the order of the fields in the JSON text that the tests compare.
    d.Field("coins", &ShopRecord::coins).Field("owner", &ShopRecord::owner);
  }
};

class GameDataTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Kestrova::SavedData::Init();
  }
  // A file that cannot be opened reads as an empty string, so a missing record shows up as a
  // failed comparison and not as an exception.
  static std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces any earlier content. The temporary stream closes at the end of its statement, so the
  // text is in the file before the next call reads it.
  static void WriteAll(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
};

TEST_F(GameDataTest, RecordsAreSavedPerTypeAndKeyAndLoadedBack) {
  DataManager::SaveData("shop_1", ShopRecord{120, "Mia"});
  // Spelled out by hand instead of calling SavedPath, so that a change of the on-disk layout fails
  // here.
  const fs::path saved = fs::path(engine->application().persistentDataPath) / "Data/ShopRecord/shop_1.json";
  EXPECT_EQ(ReadAll(saved), "{\"coins\":120,\"owner\":\"Mia\"}");
  const auto loaded = DataManager::LoadData<ShopRecord>("shop_1");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->coins, 120);
  EXPECT_EQ(loaded->owner, "Mia");

  // In the Windows editor a save makes the default record, which a device then falls back to.
  engine->application().platform = engine::RuntimePlatform::WindowsEditor;
  DataManager::SaveData("shop_2", ShopRecord{5, "Default"});
  EXPECT_FALSE(fs::exists(fs::path(engine->application().persistentDataPath) / "Data/ShopRecord/shop_2.json"));
  EXPECT_EQ(ReadAll(fs::path(engine->application().streamingAssetsPath) / "ShopRecord/shop_2.json"),
            "{\"coins\":5,\"owner\":\"Default\"}");
  // No saved shop_2 exists, so this load can be answered only by the default written above.
  engine->application().platform = engine::RuntimePlatform::Android;
  EXPECT_EQ(DataManager::LoadData<ShopRecord>("shop_2")->owner, "Default");
}

// A record replaces its file whole and owner-only, and a record over a link is neither read nor
// written through it.
TEST_F(GameDataTest, RecordsAreWrittenWholeAndOwnerOnly) {
  DataManager::SaveData("shop_1", ShopRecord{1, "A"});
  DataManager::SaveData("shop_1", ShopRecord{2, "B"});
  const fs::path saved = DataManager::SavedPath("ShopRecord", "shop_1");
  EXPECT_EQ(ReadAll(saved), "{\"coins\":2,\"owner\":\"B\"}");
  // The mask drops the set-id and sticky bits, leaving the nine access bits to equal 0600.
  EXPECT_EQ(fs::status(saved).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(saved.parent_path())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);  // no temporary left beside it

  const fs::path outside = fs::path(engine->application().persistentDataPath) / "outside.json";
  WriteAll(outside, "{\"coins\":9}");
  // The link's target is well-formed JSON, so the failed load below comes from the link and not
  // from the content.
  fs::create_symlink(outside, DataManager::SavedPath("ShopRecord", "linked"));
  EXPECT_FALSE(DataManager::LoadData<ShopRecord>("linked").has_value());
  DataManager::SaveData("linked", ShopRecord{3, "C"});
  EXPECT_EQ(ReadAll(outside), "{\"coins\":9}");
}

// A type or key that is not a plain name is refused: nothing is written or read outside the record's
// own folder.
TEST_F(GameDataTest, KeysThatAreNotPlainNamesAreRefused) {
  const fs::path persistent = engine->application().persistentDataPath;
  // From Data/ShopRecord the key "../stolen" would resolve to this file, so following the path
  // would find a readable record, and a save would change its 7 to 1.
  WriteAll(persistent / "Data/stolen.json", "{\"coins\":7}");
  // Two levels up from the default's path is the folder that holds the type folders. The key
  // "../stolen" would lead here, and so would an empty or "." type with the key "stolen".
  WriteAll(DataManager::DefaultPath("ShopRecord", "x").parent_path().parent_path() / "stolen.json", "{\"coins\":7}");
  for (const std::string key : {"", ".", "..", "../stolen", "../../escape", "a/b", "a\\b"}) {
    // Cleared for each key, so that an earlier key's message cannot satisfy the check.
    logged.clear();
    DataManager::SaveData(key, ShopRecord{1, "X"});
    EXPECT_TRUE(LoggedContaining("not a record name")) << key;
    EXPECT_FALSE(DataManager::LoadData<ShopRecord>(key).has_value()) << key;
    EXPECT_FALSE(DataManager::TryLoadDefault("ShopRecord", key).has_value()) << key;
    EXPECT_FALSE(DataManager::TryLoadDefault(key, "stolen").has_value()) << key;
  }
  // Where "../../escape" would land, counted from Data/ShopRecord; the next line looks for the
  // folder that "a/b" would need.
  EXPECT_FALSE(fs::exists(persistent / "escape.json"));
  EXPECT_FALSE(fs::exists(persistent / "Data/ShopRecord/a"));
  EXPECT_EQ(ReadAll(persistent / "Data/stolen.json"), "{\"coins\":7}");
}

TEST_F(GameDataTest, DefaultsArePlatformBoundAndMissingRecordsAnswerNone) {
  WriteAll(DataManager::DefaultPath("ShopRecord", "shop_3"), "{\"coins\":3}");
  struct Case {
    engine::RuntimePlatform platform;
    bool found;
  };
  for (const auto& c : {Case{engine::RuntimePlatform::Android, true}, Case{engine::RuntimePlatform::IPhonePlayer, true},
                        Case{engine::RuntimePlatform::OSXEditor, true}, Case{engine::RuntimePlatform::LinuxPlayer, false}}) {
    engine->application().platform = c.platform;
    EXPECT_EQ(DataManager::TryLoadDefault("ShopRecord", "shop_3").has_value(), c.found)
        << engine::RuntimePlatformName(c.platform);
  }
  // The loop ends on LinuxPlayer, where defaults are not found, so the platform is set back for
  // the checks below.
  engine->application().platform = engine::RuntimePlatform::Android;

  EXPECT_FALSE(DataManager::LoadData<ShopRecord>("nothing").has_value());
  EXPECT_TRUE(LoggedContaining("DataManager.LoadData::Cannot load data for <nothing> from <ShopRecord>!"));
  // A default that cannot be read is an error line and none; the application goes on.
  fs::create_directories(DataManager::DefaultPath("ShopRecord", "folder"));
  // The default's path is a directory here: it exists but cannot be read as a file, which is a
  // different case from a missing default.
  EXPECT_FALSE(DataManager::TryLoadDefault("ShopRecord", "folder").has_value());
  EXPECT_TRUE(LoggedContaining("DataManager.TryLoadDefault::Unable to load default data for folder of type ShopRecord."));
  EXPECT_FALSE(engine->application().quitRequested());
  // A damaged saved record is not taken.
  WriteAll(DataManager::SavedPath("ShopRecord", "broken"), "{\"coins\":");
  EXPECT_FALSE(DataManager::LoadData<ShopRecord>("broken").has_value());
}

TEST_F(GameDataTest, SmartLoadRaisesItsEventWhenTheSpriteChanges) {
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  auto obj = engine::Object::Create("smart");
  obj->transform().SetPosition(engine::Vector3(1, 2, 0));
  auto* play = obj->AddComponent<Vantor::PlayObj>();
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4));
  auto* hook = obj->AddComponent<Vantor::OnSmartLoaded>();
  // Both values are checked before any frame has run, so the hook sets them as it is added; the
  // PlayObj and the position must be in place by then.
  EXPECT_TRUE(play->doNotApplySmartOffset);
  EXPECT_EQ(hook->initialPos, engine::Vector3(1, 2, 0));
  int raised = 0;
  hook->onLoad.AddListener([&] { ++raised; });
  // The sprite present from the start does not count as a change.
  Frames(2);
  EXPECT_EQ(raised, 0);
  // A new sprite over the same texture is enough, and the second frame shows that one change
  // raises the event once.
  renderer->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 2));
  Frames(2);
  EXPECT_EQ(raised, 1);

  // Without a SpriteRenderer the hook still sets the flag on the PlayObj.
  auto plain = engine::Object::Create("plain");
  auto* other = plain->AddComponent<Vantor::PlayObj>();
  auto* kept = plain->AddComponent<Vantor::OnSmartLoaded>();
  (void)kept;
  EXPECT_TRUE(other->doNotApplySmartOffset);
}

TEST_F(GameDataTest, EyesMoveForwardOnlyForTheFacePaintOverThem) {
  for (int choice : {1, 2}) {
    // Stored before the component is added. Choice 2 brings the eyes from z 1 to 0.7, while choice
    // 1 leaves them at 1.
    Kestrova::SavedData::SetInt("SelectedVorinaFacepaint", choice);
    auto eyes = engine::Object::Create("eyes");
    eyes->transform().SetPosition(engine::Vector3(0, 0, 1));
    eyes->AddComponent<Vantor::CustomEyePosition>();
    Frames(1);
    EXPECT_FLOAT_EQ(eyes->transform().position().z, choice == 2 ? 0.7f : 1.0f) << choice;
    engine::RemoveImmediate(eyes.get());
  }
}

}  // namespace
