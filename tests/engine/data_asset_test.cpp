/*
 * Loads data assets from JSON records into registered classes, directly and through component
 * fields in a scene, and checks that wrong types and unknown names are refused. The fixture writes
 * the asset files before it starts the engine. A last test covers the camera's conversion between
 * screen, viewport and world points, with sizes chosen to make the results easy to work out by
 * hand.
 */
#include "engine/camera.h"
#include "engine/data_asset.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine_fixture.h"

namespace {

class SoundBank : public engine::DataAsset {
  ENGINE_CLASS(SoundBank, engine::DataAsset)

 public:
  std::vector<std::string> clips;
  float volume = 1;
  static void Describe(engine::DataAssetBuilder<SoundBank>& d) {
    // These names are the keys expected in a record's "fields" object. A key that is left out,
    // such as "clips" in the Loud file, needs no value there.
    d.Field("clips", &SoundBank::clips).Field("volume", &SoundBank::volume);
  }
};

class LoudBank : public SoundBank {
  ENGINE_CLASS(LoudBank, SoundBank)
};

// A component whose field names a data asset by its resource name.
class BankUser : public engine::Component {
  ENGINE_CLASS(BankUser, engine::Component)

 public:
  std::shared_ptr<SoundBank> bank;
  // The field holds a shared pointer, so scene data gives a resource name and loading turns it
  // into the asset.
  static void Describe(engine::ComponentBuilder<BankUser>& d) { d.Field("bank", &BankUser::bank); }
};

// The class is created in code by this dotted name, while the asset files use the plain class
// name. Both must lead to the same class.
ENGINE_REGISTER_DATA_ASSET_AS(SoundBank, "Kestrova.Audio.SoundBank");
ENGINE_REGISTER_DATA_ASSET(LoudBank);
ENGINE_REGISTER_COMPONENT(BankUser);

class DataAssetTest : public EngineTest {
 protected:
  void SetUp() override {
    game.Write("game/resources/DefaultSounds.asset.json",
               R"({"class": "SoundBank", "fields": {"clips": ["click", "pop"], "volume": 0.5}})");
    game.Write("game/resources/Loud.asset.json", R"({"class": "LoudBank", "fields": {"volume": 2}})");
    // Text in a float field makes this record invalid.
    game.Write("game/resources/Broken.asset.json", R"({"class": "SoundBank", "fields": {"volume": "loud"}})");
    EngineTest::SetUp();
  }
};

TEST_F(DataAssetTest, RecordsOfRegisteredClassesLoadByNameWithTheirFields) {
  auto bank = engine->resources().Load<SoundBank>("DefaultSounds");
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->name, "DefaultSounds");
  EXPECT_EQ(bank->clips, (std::vector<std::string>{"click", "pop"}));
  EXPECT_FLOAT_EQ(bank->volume, 0.5f);
  // Compares pointers, not contents: a second load must return the same object.
  EXPECT_EQ(engine->resources().Load<SoundBank>("DefaultSounds"), bank);  // cached

  // A subclass's file loads as the base class too; the other way round it is refused.
  auto loud = engine->resources().Load<SoundBank>("Loud");
  ASSERT_NE(loud, nullptr);
  EXPECT_STREQ(loud->ClassName(), "LoudBank");
  // The asset is already loaded as a SoundBank, and that must not let it pass as the subclass.
  EXPECT_EQ(engine->resources().Load<LoudBank>("DefaultSounds"), nullptr);
  EXPECT_NE(engine->resources().Load<engine::DataAsset>("Loud"), nullptr);

  // One bad field refuses the whole asset, with no half-filled object returned, and the log names
  // the field.
  EXPECT_EQ(engine->resources().Load<SoundBank>("Broken"), nullptr);
  EXPECT_TRUE(LoggedContaining("field 'volume'"));

  ASSERT_NE(engine::CreateDataAsset("Kestrova.Audio.SoundBank"), nullptr);
  EXPECT_EQ(engine::CreateDataAsset("Kestrova.Audio.Nothing"), nullptr);
}

TEST_F(DataAssetTest, SceneFieldsNameDataAssetsByResourceName) {
  WriteScene("S", R"([{"name": "u", "components": [{"type": "BankUser", "bank": "DefaultSounds"}]},
                      {"name": "v", "components": [{"type": "BankUser", "bank": "Nowhere"}]}])");
  // One unresolved asset name makes the whole scene load fail, even though the first object is
  // valid.
  EXPECT_FALSE(engine->scenes().LoadScene("S"));
  EXPECT_TRUE(LoggedContaining("no resource named 'Nowhere'"));
  // The same scene name is used again with corrected content, so the second load must read the
  // file anew.
  WriteScene("S", R"([{"name": "u", "components": [{"type": "BankUser", "bank": "DefaultSounds"}]}])");
  ASSERT_TRUE(engine->scenes().LoadScene("S"));
  auto* user = engine::Object::Find("u")->GetComponent<BankUser>();
  ASSERT_NE(user->bank, nullptr);
  EXPECT_FLOAT_EQ(user->bank->volume, 0.5f);
  auto copy = engine::Instantiate(user->object());
  // Instantiating copies the pointer and not the asset, so both components share one bank.
  EXPECT_EQ(copy->GetComponent<BankUser>()->bank, user->bank);
}

TEST_F(DataAssetTest, CameraConvertsBetweenScreenViewportAndWorld) {
  engine->screen().width = 1000;
  engine->screen().height = 500;
  auto cam = engine::Object::Create("cam");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  // This is half the visible height. With an aspect of 1000 / 500 = 2 the half width is 10.
  camera->orthographicSize = 5;
  cam->transform().SetPosition(engine::Vector3(10, 0, -10));
  ASSERT_EQ(engine::Camera::main(), camera);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  // Pixel (1000, 500) is the upper right corner, which gives x = 10 + 10 and y = 0 + 5. The third
  // value is the distance in front of the camera: -10 + 10 = 0.
  const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(1000, 500, 10));
  EXPECT_NEAR(world.x, 20, 1e-4);  // half width 10 right of the camera
  EXPECT_NEAR(world.y, 5, 1e-4);
  EXPECT_NEAR(world.z, 0, 1e-4);
  // The point lies straight ahead of the camera, so it lands in the middle of the screen.
  const engine::Vector3 back = camera->WorldToScreenPoint(engine::Vector3(10, 0, 0));
  EXPECT_NEAR(back.x, 500, 1e-3);
  EXPECT_NEAR(back.y, 250, 1e-3);
  // A camera turned by 90 degrees about z.
  cam->transform().SetRotation(engine::Quaternion::FromZ(90));
  // Viewport (1, 0.5) is the middle of the right edge, 10 units to the camera's right. The turn
  // makes that 10 units up, hence (10, 10).
  const engine::Vector3 turned = camera->ViewportToWorldPoint(engine::Vector3(1, 0.5f, 10));
  EXPECT_NEAR(turned.x, 10, 1e-4);
  EXPECT_NEAR(turned.y, 10, 1e-4);
  // The tag alone is not enough: a disabled camera must not be returned as the main one.
  camera->SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
