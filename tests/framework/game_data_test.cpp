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

struct ShopRecord {
  static constexpr const char* kClassName = "ShopRecord";
  int coins = 0;
  std::string owner;
  static void Describe(engine::RecordBuilder<ShopRecord>& d) {
    d.Field("coins", &ShopRecord::coins).Field("owner", &ShopRecord::owner);
  }
};

class GameDataTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Kestrova::SavedData::Init();
  }
  static std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteAll(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
};

TEST_F(GameDataTest, RecordsAreSavedPerTypeAndKeyAndLoadedBack) {
  DataManager::SaveData("shop_1", ShopRecord{120, "Mia"});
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
  engine->application().platform = engine::RuntimePlatform::Android;
  EXPECT_EQ(DataManager::LoadData<ShopRecord>("shop_2")->owner, "Default");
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
  engine->application().platform = engine::RuntimePlatform::Android;

  EXPECT_FALSE(DataManager::LoadData<ShopRecord>("nothing").has_value());
  EXPECT_TRUE(LoggedContaining("DataManager.LoadData::Cannot load data for <nothing> from <ShopRecord>!"));
  // A default that cannot be read is an error line and none; the application goes on.
  fs::create_directories(DataManager::DefaultPath("ShopRecord", "folder"));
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
  EXPECT_TRUE(play->doNotApplySmartOffset);
  EXPECT_EQ(hook->initialPos, engine::Vector3(1, 2, 0));
  int raised = 0;
  hook->onLoad.AddListener([&] { ++raised; });
  Frames(2);
  EXPECT_EQ(raised, 0);
  renderer->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 2));
  Frames(2);
  EXPECT_EQ(raised, 1);

  auto plain = engine::Object::Create("plain");
  auto* other = plain->AddComponent<Vantor::PlayObj>();
  auto* kept = plain->AddComponent<Vantor::OnSmartLoaded>();
  (void)kept;
  EXPECT_TRUE(other->doNotApplySmartOffset);
}

TEST_F(GameDataTest, EyesMoveForwardOnlyForTheFacePaintOverThem) {
  for (int choice : {1, 2}) {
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
