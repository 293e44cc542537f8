#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "animation/smart_object_generator_template45.h"
#include "core/math_utils.h"
#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/culture_info.h"
#include "engine/engine_fixture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"
#include "framework/object_sub_type.h"
#include "framework/play_obj.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vector3;

// A 1024 × 768 screen: the off-screen target is 2048 × 1536.
class SmartObjectSnapshotTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->screen().width = 1024;
    engine->screen().height = 768;
    Kestrova::SavedData::Init();
  }

  // A sprite of w × h pixels (100 a unit), its rows from the bottom filled by `row(y)`.
  static std::shared_ptr<engine::Sprite> Picture(int w, int h, const std::function<Color(int x, int y)>& colour,
                                                 const std::string& name = "item") {
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    texture->name = name;
    std::vector<Color> pixels;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels.push_back(colour(x, y));
    texture->SetPixels(pixels);
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
  }

  Vantor::PlayObj& Smart(int imgID, float scale) {
    auto o = engine::Object::Create("smart");
    o->transform().SetLocalScale(Vector3(scale, scale, 1));
    o->AddComponent<engine::SpriteRenderer>()->sprite = Picture(
        4, 4, [](int, int) { return Color(1, 1, 1, 1); }, "shirt");
    auto* item = o->AddComponent<Vantor::PlayObj>();
    item->subtype = Vantor::ObjectSubType::TYPE_SMART_OBJECT;
    item->imgID = imgID;
    item->smartObjectID = imgID;
    Frames(1);
    return *item;
  }

  // An item showing `sprite` at `at`, scaled like the smart object.
  engine::Handle<engine::Object> Item(std::shared_ptr<engine::Sprite> sprite, Vector3 at, float scale) {
    auto o = engine::Object::Create("item");
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(Vector3(scale, scale, 1));
    o->AddComponent<engine::SpriteRenderer>()->sprite = std::move(sprite);
    return o;
  }

  void Render(Vantor::PlayObj& smart, std::vector<engine::Handle<engine::Object>> items) {
    auto generator = engine::Object::Create("smart_obj_generator");
    generator->AddComponent<SmartObjectGeneratorTemplate45>()->GenerateSmart(smart.HandleAs<Vantor::PlayObj>(), items);
  }

  fs::path Folder() const { return fs::path(engine->application().persistentDataPath) / "smart"; }
  // The picture written for an id; an empty texture when there is none.
  engine::Texture2D Written(int imgID) {
    engine::Texture2D t;
    std::ifstream in(Folder() / ("smartObj_" + std::to_string(imgID) + ".png"), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!bytes.empty()) {
      EXPECT_TRUE(t.LoadImage(bytes));
    }
    return t;
  }
};

TEST_F(SmartObjectSnapshotTest, ATwoUnitGroupGivesAbout200By200AtAnyScale) {
  for (const float scale : {1.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(scale);
    Vantor::PlayObj& smart = Smart(7, scale);
    Render(smart, {Item(Picture(200, 200, [](int, int) { return Color(1, 0, 0, 1); }), Vector3(0, 0, 0), scale)});
    const engine::Texture2D picture = Written(7);
    EXPECT_NEAR(picture.width(), 200, 2);
    EXPECT_NEAR(picture.height(), 200, 2);
    const engine::Color32 middle = picture.GetPixel32(picture.width() / 2, picture.height() / 2);
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(middle.a, 255);
    EXPECT_FALSE(LoggedContaining("SmartObjectGeneratorTemplate45"));
  }
}

TEST_F(SmartObjectSnapshotTest, HalfTransparentRedIsRebuiltAndAnAsymmetricItemIsNotFlipped) {
  Vantor::PlayObj& smart = Smart(3, 1);
  // Half-transparent red on the bottom half, opaque blue on the top half.
  Render(smart, {Item(Picture(200, 200, [](int, int y) { return y < 100 ? Color(1, 0, 0, 0.5f) : Color(0, 0, 1, 1); }),
                      Vector3(0, 0, 0), 1)});
  const engine::Texture2D picture = Written(3);
  ASSERT_GT(picture.height(), 10);
  const Color bottom = picture.GetPixel(picture.width() / 2, picture.height() / 4);
  EXPECT_NEAR(bottom.r, 1, 1.0 / 255);
  EXPECT_NEAR(bottom.g, 0, 1.0 / 255);
  EXPECT_NEAR(bottom.a, 0.5, 1.0 / 255);
  const Color top = picture.GetPixel(picture.width() / 2, picture.height() * 3 / 4);
  EXPECT_NEAR(top.b, 1, 1.0 / 255);
  EXPECT_NEAR(top.a, 1, 1.0 / 255);
}

TEST_F(SmartObjectSnapshotTest, TheAlphaRebuildClampsAndRounds) {
  struct Case {
    engine::Color32 black, white, expected;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}},          // nothing drawn
      {{40, 80, 120, 255}, {40, 80, 120, 255}, {40, 80, 120, 255}},  // opaque
      {{128, 0, 0, 255}, {255, 127, 127, 255}, {255, 0, 0, 128}},    // half red
      {{200, 250, 0, 255}, {10, 0, 0, 255}, {115, 143, 0, 255}},     // alpha above 1: clamped, no wrap
      {{0, 90, 0, 255}, {250, 0, 0, 255}, {0, 255, 0, 5}},           // colour above 1: clamped
  };
  for (const Case& c : cases) {
    const auto out = SmartObjectGeneratorTemplate45::RebuildAlpha({c.black}, {c.white});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].r, c.expected.r);
    EXPECT_EQ(out[0].g, c.expected.g);
    EXPECT_EQ(out[0].b, c.expected.b);
    EXPECT_EQ(out[0].a, c.expected.a);
  }
}

TEST_F(SmartObjectSnapshotTest, TheOffsetsAreWrittenInTheCultureAndARenderAgainGivesTheSame) {
  ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture("de-DE"));
  Vantor::PlayObj& smart = Smart(5, 1);
  const auto sprite = Picture(100, 100, [](int, int) { return Color(0, 1, 0, 1); });
  Render(smart, {Item(sprite, Vector3(0.75f, 0.5f, 0), 1)});
  const std::string x = Kestrova::SavedData::GetString("resource_5_offset_x", "");
  EXPECT_NE(x.find(','), std::string::npos) << x;
  const float first = Kestrova::MathUtils::ParseFloat(x, -1);
  EXPECT_NEAR(first, 0.75f / 2, 0.01f) << "measured at the render scale, half the object's";
  Render(smart, {Item(sprite, Vector3(0.75f, 0.5f, 0), 1)});
  EXPECT_EQ(Kestrova::SavedData::GetString("resource_5_offset_x", ""), x) << "idempotent";
  // Another object's id: its stored offset is carried over.
  Kestrova::SavedData::SetString("resource_9_offset_x", "1,5");
  smart.smartObjectID = 9;
  Render(smart, {Item(sprite, Vector3(0.75f, 0.5f, 0), 1)});
  EXPECT_NEAR(Kestrova::MathUtils::ParseFloat(Kestrova::SavedData::GetString("resource_5_offset_x", ""), 0),
              first + 1.5f, 1e-4);
}

TEST_F(SmartObjectSnapshotTest, AnEmptyListWritesOnlyTheEmptyPicture) {
  Vantor::PlayObj& smart = Smart(4, 1);
  Render(smart, {Item(Picture(100, 100, [](int, int) { return Color(1, 0, 0, 1); }), Vector3(0, 0, 0), 1)});
  const auto before = fs::file_size(Folder() / "smartObj_4.png");
  const std::string keyBefore = Kestrova::SavedData::GetString("resource_4_offset_x", "");
  Render(smart, {});
  EXPECT_TRUE(fs::exists(Folder() / "shirt_smart.png"));
  EXPECT_EQ(fs::file_size(Folder() / "smartObj_4.png"), before);
  EXPECT_EQ(Kestrova::SavedData::GetString("resource_4_offset_x", ""), keyBefore);
}

TEST_F(SmartObjectSnapshotTest, AFailedWriteIsLoggedAndLeavesTheOldPictureAndKeys) {
  Vantor::PlayObj& smart = Smart(6, 1);
  const auto sprite = Picture(100, 100, [](int, int) { return Color(1, 0, 0, 1); });
  Render(smart, {Item(sprite, Vector3(0, 0, 0), 1)});
  const auto before = fs::file_size(Folder() / "smartObj_6.png");
  Kestrova::SavedData::SetString("resource_6_offset_x", "0.25");
  fs::create_directories(Folder() / "smartObj_6.png.part");  // the temporary file cannot be made
  Render(smart, {Item(sprite, Vector3(1, 1, 0), 1)});
  EXPECT_TRUE(LoggedContaining("SmartObjectGeneratorTemplate45.GenerateSmart - "));
  EXPECT_EQ(fs::file_size(Folder() / "smartObj_6.png"), before);
  EXPECT_EQ(Kestrova::SavedData::GetString("resource_6_offset_x", ""), "0.25");
}

TEST_F(SmartObjectSnapshotTest, ATallGroupIsRescaledAndAWideOneCutOnItsLeft) {
  Vantor::PlayObj& tall = Smart(11, 1);
  Render(tall, {Item(Picture(200, 2000, [](int, int) { return Color(1, 0, 0, 1); }), Vector3(0, 0, 0), 1)});
  engine::Texture2D picture = Written(11);
  EXPECT_NEAR(picture.width(), 200, 2);
  EXPECT_NEAR(picture.height(), 2000, 2);

  Vantor::PlayObj& wide = Smart(12, 1);
  Render(wide, {Item(Picture(3000, 100, [](int x, int) { return x < 1500 ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1); }),
                     Vector3(0, 0, 0), 1)});
  picture = Written(12);
  EXPECT_EQ(picture.width(), 2048) << "cut to the target's width";
  EXPECT_NEAR(picture.height(), 100, 2);
  EXPECT_EQ(picture.GetPixel32(picture.width() - 5, picture.height() / 2).r, 255) << "the right edge is kept";
  EXPECT_EQ(picture.GetPixel32(100, picture.height() / 2).g, 255) << "the left part is lost: 952 px of it";
  EXPECT_EQ(picture.GetPixel32(1000, picture.height() / 2).r, 255);
}

}  // namespace
