/*
 * Checks how a play object swaps its sprite for a PNG stored under the persistent data path when
 * its creation step runs. Each test writes the picture and any saved offsets first, stages an
 * inactive object with `Toy`, adjusts its fields, and then calls `Create`. The picture is found by
 * `imgID`, or by `smartObjectID` for an object named "smart_obj". Sprites are compared by pointer
 * with `own`, so a replacement shows even if it looks the same.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/math/quaternion.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"
#include "framework/play_obj.h"
#include "play_obj_rules_fixture.h"

using engine::Vector3;
using Kestrova::SavedData;

namespace {

class PlayObjSmartTest : public PlayObjRulesTest {
 protected:
  void SetUp() override {
    PlayObjRulesTest::SetUp();
    own = Sprite(8, 8, 100);
  }
  // The sprite covers its whole texture and is pivoted at the centre. Inside this class the bare
  // name `Sprite` means this helper, so the type has to be written as `engine::Sprite`.
  static std::shared_ptr<engine::Sprite> Sprite(int w, int h, float pixelsPerUnit) {
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                  engine::Vector2(0.5f, 0.5f), pixelsPerUnit);
  }
  // This must match the path the play object reads, for example "smart/smartObj_5.png" for id 5.
  std::filesystem::path SmartFile(int id) const {
    return std::filesystem::path(engine->application().persistentDataPath) / "smart" /
           ("smartObj_" + std::to_string(id) + ".png");
  }
  // Encodes a real PNG, so the loaded texture's size tells which file was used.
  void WriteSmart(int id, int w, int h) const {
    const std::vector<std::uint8_t> png = engine::Texture2D(w, h).EncodeToPNG();
    WriteFile(id, std::string(png.begin(), png.end()));
  }
  // Takes raw bytes so that a damaged file can be written too. Binary mode keeps newline bytes in
  // a PNG unchanged, and the temporary stream closes at the end of the statement, so the file is
  // complete before `Create` reads it.
  void WriteFile(int id, const std::string& bytes) const {
    std::filesystem::create_directories(SmartFile(id).parent_path());
    std::ofstream(SmartFile(id), std::ios::binary) << bytes;
  }
  // An object at (1, 1, 0) with imgID 5 showing `own`.
  Staged Toy(const std::string& name = "toy") {
    // The object is still inactive when it is returned, so a test can change more fields before
    // the creation step sees them.
    Staged s = Stage(name);
    s.sprite->sprite = own;
    s.play->imgID = 5;
    s.object->transform().SetPosition(Vector3(1, 1, 0));
    return s;
  }
  static void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
  }
  std::shared_ptr<engine::Sprite> own;
};

// The expected move is the stored offset times the scale times 2, turned by the object's rotation.
// With scale 2, 0.25 gives 1 and -0.1 gives -0.4; turned by 90 degrees, (1, -0.4) becomes (0.4,
// 1). A missing or unreadable offset counts as 0 on its own axis and leaves the other axis
// working. Switching the offset off still replaces the sprite.
TEST_F(PlayObjSmartTest, PictureReplacesTheSpriteAndStoredOffsetsMoveTheObjectAlongItsAxes) {
  struct Case {
    const char* label;
    std::optional<std::string> x, y;
    float scale;
    float rotationZ;
    bool noOffset;
    Vector3 moved;
  };
  const std::vector<Case> cases = {
      {"scaled", "0.25", "-0.1", 2, 0, false, Vector3(1, -0.4f, 0)},
      {"rotated", "0.25", "-0.1", 2, 90, false, Vector3(0.4f, 1, 0)},
      {"x only", "0.5", std::nullopt, 1, 0, false, Vector3(1, 0, 0)},
      {"bad text", "abc", "0.5", 1, 0, false, Vector3(0, 1, 0)},
      {"offset off", "0.25", "-0.1", 2, 0, true, Vector3(0, 0, 0)},
  };
  // 40 by 20 differs from the 8 by 8 of `own`, and the unequal sides would reveal swapped
  // dimensions.
  WriteSmart(5, 40, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A case without a value means the key is absent, so offsets from the previous case have to go
    // first.
    SavedData::DeleteKey("resource_5_offset_x");
    SavedData::DeleteKey("resource_5_offset_y");
    if (c.x) SavedData::SetString("resource_5_offset_x", *c.x);
    if (c.y) SavedData::SetString("resource_5_offset_y", *c.y);
    Staged s = Toy();
    s.object->transform().SetLocalScale(Vector3(c.scale, c.scale, 1));
    s.object->transform().SetEulerAngles(Vector3(0, 0, c.rotationZ));
    s.play->doNotApplySmartOffset = c.noOffset;
    Create(s);
    ExpectNear(s.object->transform().position(), Vector3(1, 1, 0) + c.moved);
    ASSERT_NE(s.sprite->sprite, own);
    EXPECT_EQ(s.sprite->sprite->texture()->width(), 40);
    EXPECT_EQ(s.sprite->sprite->texture()->height(), 20);
    EXPECT_FLOAT_EQ(s.sprite->sprite->pixelsPerUnit(), 100);
    EXPECT_FLOAT_EQ(s.sprite->sprite->pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(s.sprite->sprite->pivot().y, 0.5f);
    EXPECT_FALSE(s.play->createdBySmart);
  }
}

// The move is 0.25 * 2 * 2 = 1, taking x from 1 to 2. Checking after two frames shows that the
// logical position moved along and that the object stays there.
TEST_F(PlayObjSmartTest, MovedPositionBecomesTheLogicalPosition) {
  WriteSmart(5, 4, 4);
  SavedData::SetString("resource_5_offset_x", "0.25");
  Staged s = Toy();
  s.object->transform().SetLocalScale(Vector3(2, 2, 1));
  Create(s);
  Frames(2);
  ExpectNear(s.play->position(), Vector3(2, 1, 0));
  ExpectNear(s.object->transform().position(), Vector3(2, 1, 0));
}

TEST_F(PlayObjSmartTest, ReplacingAHalfDensitySpriteMarksTheObject) {
  WriteSmart(5, 4, 4);
  for (float density : {50.0f, 100.0f}) {
    // `own` has to be replaced before `Toy` runs, since `Toy` puts the current `own` on the
    // object. Only the density differs between the passes: 50 sets `createdBySmart`, 100 leaves it
    // false.
    own = Sprite(8, 8, density);
    Staged s = Toy();
    Create(s);
    EXPECT_EQ(s.play->createdBySmart, density == 50.0f) << density;
  }
}

// An offset is stored throughout, so the unchanged position shows that offsets apply only together
// with a picture. The last two cases have a valid file, which leaves the flag as the only reason
// for skipping it.
TEST_F(PlayObjSmartTest, WithoutAReadablePictureNothingChanges) {
  SavedData::SetString("resource_5_offset_x", "0.25");
  struct Case {
    const char* label;
    const char* file;  // null: no file
    bool dontInit;
    bool visible;
  };
  for (const Case c : {Case{"missing", nullptr, false, true}, Case{"damaged", "not a picture", false, true},
                       Case{"switched off", "png", true, true}, Case{"invisible", "png", false, false}}) {
    SCOPED_TRACE(c.label);
    // Removes the previous case's picture; `remove` only returns false when there is no file.
    std::filesystem::remove(SmartFile(5));
    if (c.file) {
      if (std::string(c.file) == "png")
        WriteSmart(5, 4, 4);
      else
        WriteFile(5, c.file);
    }
    Staged s = Toy();
    s.play->dontInitSmart = c.dontInit;
    s.play->visible = c.visible;
    Create(s);
    EXPECT_EQ(s.sprite->sprite, own);
    ExpectNear(s.object->transform().position(), Vector3(1, 1, 0));
  }
}

// The completion rule leaves the object hidden, and that is decided before the picture is applied:
// a valid file for id 5 exists, yet the sprite stays.
TEST_F(PlayObjSmartTest, HiddenByCompletionActionsSkipsThePicture) {
  WriteSmart(5, 4, 4);
  Staged s = Toy();
  s.play->actionOnSceneCompleteSCENES = {"[scene_id:2]"};
  s.play->actionOnSceneCompleteACTIONS = {"show"};
  EXPECT_FALSE(Create(s));
  EXPECT_EQ(s.sprite->sprite, own);
}

// Both ids have a file, 4 pixels wide for `imgID` 5 and 6 wide for `smartObjectID` 77, so a width
// of 6 proves which id was used. Without a smart id the object does not fall back on `imgID`: it
// keeps its sprite, and its colour drops to zero unless `drawIntoSmartByID` names a target such as
// "board".
TEST_F(PlayObjSmartTest, SmartObjectUsesItsSmartIdAndIsTransparentWithoutOne) {
  WriteSmart(5, 4, 4);
  WriteSmart(77, 6, 6);
  Staged smart = Toy("smart_obj");
  smart.play->smartObjectID = 77;
  Create(smart);
  ASSERT_NE(smart.sprite->sprite, own);
  EXPECT_EQ(smart.sprite->sprite->texture()->width(), 6);

  struct Case {
    std::string drawnInto;
    float alpha;
  };
  for (const Case& c : {Case{"", 0.0f}, Case{"board", 1.0f}}) {
    Staged empty = Toy("smart_obj");
    empty.play->drawIntoSmartByID = c.drawnInto;
    Create(empty);
    EXPECT_EQ(empty.sprite->sprite, own) << c.drawnInto;
    EXPECT_FLOAT_EQ(empty.sprite->color.a, c.alpha) << c.drawnInto;
    EXPECT_FLOAT_EQ(empty.sprite->color.r, c.alpha) << c.drawnInto;
  }
}

}  // namespace
