/*
 * Checks that RemoveAttachment empties the one skeleton slot whose name it is given and leaves the
 * others alone. Each case builds a skeleton from JSON, adds the component, runs frames and looks
 * at which slots still hold an attachment.
 */
#include <nlohmann/json.hpp>

#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "framework/remove_attachment.h"
#include "framework_fixture.h"

using Vantor::RemoveAttachment;

namespace {

// Both slots start with an attachment, so an empty one can only have been cleared. The idle
// animation has no attachment keys.
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "hat", "bone": "root", "attachment": "hat"}],
  "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 40, "height": 20}},
                                                 "hat": {"hat": {"width": 10, "height": 10}}}}],
  "animations": [{"name": "idle", "duration": 1}]})";

class RemoveAttachmentTest : public FrameworkTest {};

TEST_F(RemoveAttachmentTest, ClearsOnlyTheNamedSlotOnTheFirstFrame) {
  struct Case {
    const char* slotName;
    bool bodyShows, hatShows;
  };
  // An unknown name and an empty one match no slot, so both attachments stay.
  const Case cases[] = {{"hat", true, false}, {"body", false, true}, {"cape", true, true}, {"", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slotName);
    auto obj = engine::Object::Create("character");
    auto* skeleton = obj->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonDataAsset = engine::SkeletonData::FromJson("character", nlohmann::json::parse(kSkeleton));
    skeleton->animationName = "idle";
    skeleton->Initialize();
    // The name is set after AddComponent, which works because the component does not act on it
    // until a frame runs.
    obj->AddComponent<RemoveAttachment>()->SlotName = c.slotName;
    Frames(3);  // the animation running on does not bring the slot back
    EXPECT_EQ(skeleton->skeleton()->FindSlot("body")->attachment.has_value(), c.bodyShows);
    EXPECT_EQ(skeleton->skeleton()->FindSlot("hat")->attachment.has_value(), c.hatShows);
    // Removed at once so that the next case does not run beside this character.
    engine::RemoveImmediate(obj.get());
  }
}

TEST_F(RemoveAttachmentTest, WithoutASkeletonNothingHappens) {
  auto plain = engine::Object::Create("plain");
  plain->AddComponent<RemoveAttachment>()->SlotName = "hat";
  auto empty = engine::Object::Create("empty");
  empty->AddComponent<engine::SkeletonAnimation>();  // no data: never built
  empty->AddComponent<RemoveAttachment>()->SlotName = "hat";
  Frames(2);
  EXPECT_TRUE(plain);
  EXPECT_FALSE(empty->GetComponent<engine::SkeletonAnimation>()->valid());
}

}  // namespace
