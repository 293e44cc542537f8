/*
 * Renders groups of items into PNG pictures with two snapshot renderers and checks the pixels,
 * sizes, file names and stored offsets. A test builds a smart object and its items from generated
 * sprites, passes them to GenerateSmart, then reads the picture back from the data folder and the
 * offsets from SavedData. The two renderers share the folder and the key names but differ in how
 * they frame the group, name the file and compute offsets. Screen size and saved data are set up
 * first, since the results depend on both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "animation/smart_object_generator.h"
#include "animation/smart_object_generator_template45.h"
#include "core/math_utils.h"
#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/culture_info.h"
#include "engine/engine_fixture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"
#include "framework/object_sub_type.h"
#include "framework/play_obj.h"
#include "templates/dressup/template40.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vector3;

// A 1024 × 768 screen: the off-screen target is 2048 × 1536.
class SmartObjectSnapshotTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The screen size fixes how large a group fits into the target, so the cutting and rescaling
    // tests further down depend on these two numbers.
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
    // Pixels are listed row by row from the bottom, x running fastest, so a small y in the colour
    // function is the lower part of the sprite. Swapping the loops would turn the test pictures on
    // their side.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels.push_back(colour(x, y));
    texture->SetPixels(pixels);
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
  }

  // Creates the object that owns the picture. Its texture name matters: it names the empty picture
  // and, for the older renderer, supplies the file number. Both ids start equal, which means no
  // other object's offset is added; a test that wants that changes smartObjectID afterwards.
  Vantor::PlayObj& Smart(int imgID, float scale, const std::string& texture = "shirt") {
    auto o = engine::Object::Create("smart");
    o->transform().SetLocalScale(Vector3(scale, scale, 1));
    o->AddComponent<engine::SpriteRenderer>()->sprite = Picture(
        4, 4, [](int, int) { return Color(1, 1, 1, 1); }, texture);
    auto* item = o->AddComponent<Vantor::PlayObj>();
    item->subtype = Vantor::ObjectSubType::TYPE_SMART_OBJECT;
    item->imgID = imgID;
    item->smartObjectID = imgID;
    // One frame passes before the object is handed out, so the new component has been through a
    // frame when rendering begins.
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

  // Uses the newer renderer unless a test names another. Each call makes its own generator object,
  // so two renders in one test share nothing but the files and the saved data.
  template <class Renderer = SmartObjectGeneratorTemplate45>
  void Render(Vantor::PlayObj& smart, std::vector<engine::Handle<engine::Object>> items) {
    auto generator = engine::Object::Create("smart_obj_generator");
    generator->AddComponent<Renderer>()->GenerateSmart(smart.HandleAs<Vantor::PlayObj>(), items);
  }

  // The scene's main camera: 100 pixels a unit on the 768-pixel-high screen.
  engine::Object& MainCamera() {
    auto o = engine::Object::Create("camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(Vector3(0, 0, -10));
    // Half the view height in units: 768 pixels over 7.68 units give 100 pixels a unit.
    o->AddComponent<engine::Camera>()->orthographicSize = 3.84f;
    return *o;
  }

  fs::path Folder() const { return fs::path(engine->application().persistentDataPath) / "smart"; }
  // Falls back to -100, far from the offsets expected here, so a missing or unreadable key fails
  // the comparison instead of passing as zero.
  static float Offset(int id, const char* axis) {
    return Kestrova::MathUtils::ParseFloat(
        Kestrova::SavedData::GetString("resource_" + std::to_string(id) + "_offset_" + axis, ""), -100);
  }
  // The picture written for an id; an empty texture when there is none.
  engine::Texture2D Written(int imgID) {
    // A missing file reads as no bytes and leaves the texture as constructed. Callers notice
    // through their checks of size or pixels, while a file that exists but cannot be decoded fails
    // right here.
    engine::Texture2D t;
    std::ifstream in(Folder() / ("smartObj_" + std::to_string(imgID) + ".png"), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!bytes.empty()) {
      EXPECT_TRUE(t.LoadImage(bytes));
    }
    return t;
  }
};

// Object and item share one scale, so the group is two units wide in the object's own units each
// time. Were the scale not divided out, 0.5 and 2 would give about 100 and 400 pixels instead of
// 200.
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

// Two different halves catch a vertical flip, which a picture of one colour would hide.
TEST_F(SmartObjectSnapshotTest, HalfTransparentRedIsRebuiltAndAnAsymmetricItemIsNotFlipped) {
  Vantor::PlayObj& smart = Smart(3, 1);
  // Half-transparent red on the bottom half, opaque blue on the top half.
  Render(smart, {Item(Picture(200, 200, [](int, int y) { return y < 100 ? Color(1, 0, 0, 0.5f) : Color(0, 0, 1, 1); }),
                      Vector3(0, 0, 0), 1)});
  const engine::Texture2D picture = Written(3);
  ASSERT_GT(picture.height(), 10);
  // A quarter of the height lies in the middle of the lower half, clear of the blended border
  // between the colours. Red must come back as full red with alpha 0.5, not darkened to half by
  // the background.
  const Color bottom = picture.GetPixel(picture.width() / 2, picture.height() / 4);
  EXPECT_NEAR(bottom.r, 1, 1.0 / 255);
  EXPECT_NEAR(bottom.g, 0, 1.0 / 255);
  EXPECT_NEAR(bottom.a, 0.5, 1.0 / 255);
  const Color top = picture.GetPixel(picture.width() / 2, picture.height() * 3 / 4);
  EXPECT_NEAR(top.b, 1, 1.0 / 255);
  EXPECT_NEAR(top.a, 1, 1.0 / 255);
}

// The same scene drawn over black and over white gives alpha as 255 - (white - black), taken from
// red, and colour as black × 255 / alpha. Half red: 255 - (255 - 128) = 128, then 128 × 255 / 128
// = 255. In the fourth row alpha is 255 - (10 - 200) = 445; colour is divided by that unclamped
// value, 200 × 255 / 445 = 115, and alpha is cut to 255 afterwards. Alpha 0 must give zeros rather
// than a division by zero.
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
  // One pixel at a time, and all together (blocks of four pixels run another path than the rest).
  std::vector<engine::Color32> black, white;
  for (const Case& c : cases) {
    black.push_back(c.black);
    white.push_back(c.white);
  }
  // With five cases the first four form a block and the fifth is left over, so this one call goes
  // through both paths.
  const auto together = SmartObjectGeneratorTemplate45::RebuildAlpha(black, white);
  ASSERT_EQ(together.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const auto alone = SmartObjectGeneratorTemplate45::RebuildAlpha({c.black}, {c.white});
    ASSERT_EQ(alone.size(), 1u);
    for (const engine::Color32& out : {alone[0], together[i]}) {
      EXPECT_EQ(out.r, c.expected.r) << i;
      EXPECT_EQ(out.g, c.expected.g) << i;
      EXPECT_EQ(out.b, c.expected.b) << i;
      EXPECT_EQ(out.a, c.expected.a) << i;
    }
  }
}

// Compares the two paths over many values. 4096 is a multiple of four, so the joint call handles
// whole blocks, while each single pixel takes the other path.
TEST_F(SmartObjectSnapshotTest, TheAlphaRebuildGivesTheSameForAPixelAloneAndInABlock) {
  std::vector<engine::Color32> black, white;
  std::uint32_t seed = 12345;
  const auto next = [&] {
    // Unsigned arithmetic wraps by definition, so the sequence is the same on each platform. The
    // top byte is used because the low bits of such a generator repeat after short periods.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(seed >> 24);
  };
  for (int i = 0; i < 4096; ++i) {
    // Black may come out brighter than white, which covers alpha above 1 as well. The order in
    // which the arguments are drawn is left to the compiler, but that does not matter: both paths
    // receive the same pixels.
    black.emplace_back(next(), next(), next(), 255);
    white.emplace_back(next(), next(), next(), 255);
  }
  const auto together = SmartObjectGeneratorTemplate45::RebuildAlpha(black, white);
  for (std::size_t i = 0; i < black.size(); ++i) {
    const auto alone = SmartObjectGeneratorTemplate45::RebuildAlpha({black[i]}, {white[i]});
    ASSERT_TRUE(alone[0] == together[i]) << i;
  }
}

// German numbers have a decimal comma, so writing and reading must go by the same culture. The
// item at x 0.75 gives an offset of about 0.375.
TEST_F(SmartObjectSnapshotTest, TheOffsetsAreWrittenInTheCultureAndARenderAgainGivesTheSame) {
  ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture("de-DE"));
  Vantor::PlayObj& smart = Smart(5, 1);
  const auto sprite = Picture(100, 100, [](int, int) { return Color(0, 1, 0, 1); });
  Render(smart, {Item(sprite, Vector3(0.75f, 0.5f, 0), 1)});
  const std::string x = Kestrova::SavedData::GetString("resource_5_offset_x", "");
  EXPECT_NE(x.find(','), std::string::npos) << x;
  const float first = Kestrova::MathUtils::ParseFloat(x, -1);
  EXPECT_NEAR(first, 0.75f / 2, 0.01f) << "measured at the render scale, half the object's";
  // With imgID and smartObjectID equal, the object's own stored offset must not be added, or the
  // value would grow with each render.
  Render(smart, {Item(sprite, Vector3(0.75f, 0.5f, 0), 1)});
  EXPECT_EQ(Kestrova::SavedData::GetString("resource_5_offset_x", ""), x) << "idempotent";
  // Another object's id: its stored offset is carried over.
  Kestrova::SavedData::SetString("resource_9_offset_x", "1,5");
  // The offset is now read under id 9 but still written under id 5: about 0.375 + 1.5 = 1.875.
  smart.smartObjectID = 9;
  Render(smart, {Item(sprite, Vector3(0.75f, 0.5f, 0), 1)});
  EXPECT_NEAR(Kestrova::MathUtils::ParseFloat(Kestrova::SavedData::GetString("resource_5_offset_x", ""), 0),
              first + 1.5f, 1e-4);
}

// A first render leaves a picture and a key behind, so there is something an empty list could
// wrongly overwrite. The empty picture goes to a name built from the sprite's texture, not from
// the id.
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

// The picture goes through a temporary file, and the keys may change only once it is in place.
// Otherwise the old picture would be paired with new offsets.
TEST_F(SmartObjectSnapshotTest, AFailedWriteIsLoggedAndLeavesTheOldPictureAndKeys) {
  Vantor::PlayObj& smart = Smart(6, 1);
  const auto sprite = Picture(100, 100, [](int, int) { return Color(1, 0, 0, 1); });
  Render(smart, {Item(sprite, Vector3(0, 0, 0), 1)});
  const auto before = fs::file_size(Folder() / "smartObj_6.png");
  // A marker value that the second render would not produce, as its item has moved to (1, 1). If
  // the keys were written in spite of the failure, the last check would see it.
  Kestrova::SavedData::SetString("resource_6_offset_x", "0.25");
  // A directory under the temporary name makes opening it as a file fail, which needs no change of
  // permissions.
  fs::create_directories(Folder() / "smartObj_6.png.part");  // the temporary file cannot be made
  Render(smart, {Item(sprite, Vector3(1, 1, 0), 1)});
  EXPECT_TRUE(LoggedContaining("SmartObjectGeneratorTemplate45.GenerateSmart - "));
  EXPECT_EQ(fs::file_size(Folder() / "smartObj_6.png"), before);
  EXPECT_EQ(Kestrova::SavedData::GetString("resource_6_offset_x", ""), "0.25");
}

// The target holds 2048 × 1536 pixels. A group 2000 pixels high does not fit, so it has to be
// scaled to be drawn and must still come out about 2000 high. Too much width is cut instead.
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
  // Picture column 100 is source column 100 + 952 = 1052, still below the colour border at 1500
  // and so green. Column 1000 is source column 1952, which is red.
  EXPECT_EQ(picture.GetPixel32(100, picture.height() / 2).g, 255) << "the left part is lost: 952 px of it";
  EXPECT_EQ(picture.GetPixel32(1000, picture.height() / 2).r, 255);
}

// The older renderer: the bounds of what draws, framed from their top left at the main camera's
// scale, the block cut to the view lying at the picture's top left, and the picture named after the
// number in the sprite's texture name; the offsets are the bounds' centre alone.
TEST_F(SmartObjectSnapshotTest, TheOlderRendererFramesFromTheTopLeftAndNamesAfterTheSpriteNumber) {
  MainCamera();
  // The name holds two numbers, and the first run of digits counts: the picture becomes
  // smartObj_12, neither 3 nor 123. The offsets are still stored under the imgID, 7.
  Vantor::PlayObj& smart = Smart(7, 1, "shirt12b3");
  smart.smartObjectID = 9;
  Kestrova::SavedData::SetString("resource_9_offset_x", "1.5");  // not added
  // The object and its item are turned alike. Turning the item back makes its bounds upright
  // again; measured while tilted they would be larger than 1 × 9 units.
  smart.transform().SetEulerAngles(Vector3(0, 0, 30));
  // 1 × 9 units: blue on its bottom half, red on its top half, turned like the object.
  auto item = Item(Picture(100, 900, [](int, int y) { return y < 450 ? Color(0, 0, 1, 1) : Color(1, 0, 0, 1); }),
                   Vector3(0.25f, 0.5f, 0), 1);
  item->transform().SetEulerAngles(Vector3(0, 0, 30));
  Render<SmartObjectGenerator>(smart, {item});
  EXPECT_FALSE(LoggedContaining("SmartObjectGenerator"));

  EXPECT_NEAR(item->transform().eulerAngles().z, 0, 0.01f) << "the item is turned back by the object's angle";
  EXPECT_EQ(item->layer(), SmartObjectRenderer::RENDER_LAYER) << "the older renderer leaves the layer";
  EXPECT_FALSE(fs::exists(Folder() / "smartObj_7.png"));
  const engine::Texture2D picture = Written(12);
  // 1 × 9 units at 100 pixels a unit on screen, times the render scale 2.
  ASSERT_EQ(picture.width(), 200);
  ASSERT_EQ(picture.height(), 1800);
  EXPECT_EQ(picture.GetPixel32(100, 1700).r, 255) << "the top of the item at the top of the picture";
  EXPECT_EQ(picture.GetPixel32(100, 400).b, 255);
  EXPECT_EQ(picture.GetPixel32(100, 400).a, 255);
  // The picture is 1800 rows high but the view supplies 1536, placed at the top. The lowest 264
  // rows stay empty, so row 100 is transparent while row 400 already shows the blue half.
  EXPECT_EQ(picture.GetPixel32(100, 100).a, 0) << "below the 1536 rows the view holds: transparent";
  // The centre of the item's bounds, without the 1.5 stored for id 9 and without the halving that
  // the newer renderer shows.
  EXPECT_NEAR(Offset(7, "x"), 0.25f, 1e-4);
  EXPECT_NEAR(Offset(7, "y"), 0.5f, 1e-4);

  // A short item is read from the top of the view, the right way up.
  Vantor::PlayObj& hat = Smart(8, 1, "hat5");
  Render<SmartObjectGenerator>(
      hat, {Item(Picture(100, 200, [](int, int y) { return y < 100 ? Color(0, 0, 1, 1) : Color(1, 0, 0, 1); }),
                 Vector3(0, 0, 0), 1)});
  const engine::Texture2D shortOne = Written(5);
  ASSERT_EQ(shortOne.height(), 400);
  EXPECT_EQ(shortOne.GetPixel32(100, 350).r, 255);
  EXPECT_EQ(shortOne.GetPixel32(100, 50).b, 255);
}

// The object has scale 0.5 and the item lies at x 1, one unit wide. In local units the centre is 1
// / 0.5 = 2 and the width two units, 400 pixels. In a colouring scene the world values stand: 1
// and 200.
TEST_F(SmartObjectSnapshotTest, TheOlderRendersBoundsFollowTheDrawnItemsAndTheColouringScene) {
  struct Case {
    const char* what;
    bool colouring;  // the main camera carries the colouring template
    float farChild;  // x of a child sprite of the item (0: none)
    float offsetX;   // expected
    int width;       // expected picture width
  };
  const std::vector<Case> cases = {
      {"local units: the centre divided by the object's scale", false, 0, 2.0f, 400},
      {"a colouring scene: world units", true, 0, 1.0f, 200},
      {"a far drawn child: the union's centre, the colliders' size", true, 5.0f, 3.5f, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Object& camera = MainCamera();
    // Only the template's kind counts here: switched off, it does not end the scene and smart it.
    if (c.colouring) camera.AddComponent<Vantor::Template40>()->SetEnabled(false);
    Vantor::PlayObj& smart = Smart(0, 0.5f, "cup4");
    auto item = Item(Picture(100, 100, [](int, int) { return Color(0, 1, 0, 1); }), Vector3(1, 0.5f, 0), 1);
    // The child's centre is at x 6, so the drawn bounds run from 0.5 to 6.5 with their centre at
    // 3.5. The picture keeps the item's own width of 200, since size and centre come from
    // different bounds.
    if (c.farChild != 0) {
      auto glow =
          Item(Picture(100, 100, [](int, int) { return Color(1, 1, 0, 1); }), Vector3(1 + c.farChild, 0.5f, 0), 1);
      // Keeping the world position matters: taken as local to the item, x would become 7 and the
      // expected centre would be off.
      glow->SetParent(item.get(), true);
    }
    Render<SmartObjectGenerator>(smart, {item});
    EXPECT_NEAR(Offset(0, "x"), c.offsetX, 1e-4);
    EXPECT_EQ(Written(4).width(), c.width);
    // Removed at once, so the next row's camera is the one found by its tag, with or without the
    // colouring template as that row asks.
    engine::RemoveImmediate(&camera);
  }
}

// The texture name has no digits. An empty list does not need a number and writes a picture under
// the plain texture name, without the newer renderer's suffix.
TEST_F(SmartObjectSnapshotTest, TheOlderRenderersEmptyPictureAndAMissingNumber) {
  MainCamera();
  Vantor::PlayObj& smart = Smart(2, 1, "plate");
  Render<SmartObjectGenerator>(smart, {});
  EXPECT_TRUE(fs::exists(Folder() / "plate.png"));
  EXPECT_FALSE(fs::exists(Folder() / "plate_smart.png"));
  // With something to draw, the number is required for the file name. Its absence is logged as a
  // failure, and the offsets must stay unwritten, so that no key refers to a picture that does not
  // exist.
  Render<SmartObjectGenerator>(
      smart, {Item(Picture(100, 100, [](int, int) { return Color(1, 0, 0, 1); }), Vector3(0, 0, 0), 1)});
  EXPECT_TRUE(LoggedContaining("SmartObjectGenerator.GenerateSmart - "));
  EXPECT_FALSE(Kestrova::SavedData::HasKey("resource_2_offset_x")) << "no picture, no offsets";
}

}  // namespace
