/*
 * Checks how picture files named by an id take the place of a skeleton slot's image. WritePicture
 * puts a file into the folder the controller reads, Doll builds a skeleton with the controller and
 * its slot and id pairs and runs one frame, and Quad then reads back what a slot shows. Pictures
 * have to be written before Doll is called, since the tests look at the result right after that
 * frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "animation/smart_object_generator_template45.h"
#include "animation/spine_smart_controller.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/application.h"
#include "engine/engine_fixture.h"
#include "engine/render/texture2d.h"
#include "engine/resources.h"

namespace {

namespace fs = std::filesystem;

class SpineSmartControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Only the shirt has an attachment in the default skin. The hat is a slot without one, which
    // the last test relies on.
    game.Write("game/resources/doll.skeleton.json", R"({
      "scale": 0.01, "bones": [{"name": "root"}],
      "slots": [{"name": "shirt", "bone": "root", "attachment": "shirt"}, {"name": "hat", "bone": "root"}],
      "skins": [{"name": "default", "attachments": {"shirt": {"shirt": {"width": 80, "height": 60}}}}],
      "animations": [{"name": "idle", "duration": 1}]})");
  }
  // Writes a picture of w × h opaque red pixels (or these bytes) as the picture of `id`.
  void WritePicture(const std::string& id, int w, int h, const std::string& bytes = "") {
    const fs::path file = fs::path(SmartObjectGeneratorTemplate45::SmartFolder()) / ("smartObj_" + id + ".png");
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Given bytes are written as they stand and the size is ignored, which is how a file that is
    // no PNG gets its .png name.
    if (!bytes.empty()) {
      out << bytes;
      return;
    }
    engine::Texture2D t(w, h);
    t.SetPixels(std::vector<engine::Color>(static_cast<std::size_t>(w * h), engine::Color(1, 0, 0, 1)));
    const auto png = t.EncodeToPNG();
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  engine::SkeletonAnimation& Doll(std::vector<SpineSmartController::SmartController> slots) {
    auto o = engine::Object::Create("doll");
    auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonDataAsset = engine->resources().Load<engine::SkeletonData>("doll");
    skeleton->Initialize();
    o->AddComponent<SpineSmartController>()->smartSlots = std::move(slots);
    Frames(1);
    return *skeleton;
  }
  static const engine::SkeletonWorldQuad* Quad(engine::SkeletonAnimation& s, const std::string& slot) {
    // Static, so that the returned pointer outlives the call. The next call refills the vector, so
    // a pointer from an earlier call must not be used after it.
    static std::vector<engine::SkeletonWorldQuad> quads;
    quads = s.WorldQuads();
    for (const auto& q : quads)
      if (q.slotName == slot) return &q;
    return nullptr;
  }
};

TEST_F(SpineSmartControllerTest, APictureGoesIntoItsSlotWithItsIdTrimmed) {
  WritePicture("12", 40, 30);
  engine::SkeletonAnimation& doll = Doll({{"shirt", " 1 2 "}});
  const auto* quad = Quad(doll, "shirt");
  ASSERT_NE(quad, nullptr);
  ASSERT_NE(quad->sprite, nullptr) << "\" 1 2 \" reads as 12";
  const auto* texture = dynamic_cast<const engine::Texture2D*>(quad->sprite->texture().get());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 40);
  // A pixel's index is y × width + x. Here (0, 1) is 40, the width, and (38, 29) is 29 × 40 + 38 =
  // 1198, which is 40 × 30 - 2. The picture was written fully opaque, so the lower alpha comes
  // from loading, and (5, 5) shows that other pixels keep theirs.
  EXPECT_NEAR(texture->GetPixel(0, 1).a, 0.1f, 0.01f) << "pixel index width marked";
  EXPECT_NEAR(texture->GetPixel(38, 29).a, 0.1f, 0.01f) << "pixel index width × height − 2 marked";
  EXPECT_NEAR(texture->GetPixel(5, 5).a, 1, 0.01f);
}

TEST_F(SpineSmartControllerTest, MissingDamagedSingleRowAndBlankPicturesGiveNone) {
  // With one row of 50 pixels the last index is 49, so there is no pixel at the index equal to the
  // width.
  WritePicture("row", 50, 1);
  WritePicture("bad", 0, 0, "not a picture at all");
  auto* controller = engine::Object::Create("c")->AddComponent<SpineSmartController>();
  EXPECT_EQ(controller->LoadSmartTexture("row"), nullptr) << "a single row";
  EXPECT_EQ(controller->LoadSmartTexture("missing"), nullptr);
  EXPECT_EQ(controller->LoadSmartTexture("bad"), nullptr);
  EXPECT_TRUE(LoggedContaining("damaged")) << "a damaged picture is logged";
  // Both entries name the shirt, so a sprite from either the blank or the missing id would show up
  // in its quad.
  engine::SkeletonAnimation& doll = Doll({{"shirt", "   "}, {"shirt", "missing"}});
  EXPECT_EQ(Quad(doll, "shirt")->sprite, nullptr);
}

TEST_F(SpineSmartControllerTest, ASlotWithoutADefaultSkinAttachmentIsLogged) {
  WritePicture("3", 20, 20);
  // The picture exists, so only the slot can be at fault. A slot without an attachment and a slot
  // the skeleton does not have are logged with the same words.
  Doll({{"hat", "3"}, {"x", "3"}});
  EXPECT_TRUE(LoggedContaining("not found slot: hat"));
  EXPECT_TRUE(LoggedContaining("not found slot: x"));
}

}  // namespace
