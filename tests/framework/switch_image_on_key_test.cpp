/*
 * Checks which sprite a renderer shows once a switcher on the same object has read the integer
 * stored under its key. The number serves as an index into the switcher's images, a missing value
 * counts as 0, and a number outside the list leaves the sprite as it was. A flag decides whether
 * the switch happens at creation or at the first frame. Both tests store the number first and then
 * build the object.
 */
#include <memory>
#include <optional>
#include <vector>

#include "core/saved_data.h"
#include "engine/math/rect.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "framework/switch_image_on_key.h"
#include "saved_state_fixture.h"

using Vantor::SwitchImageOnKey;

namespace {

std::shared_ptr<engine::Sprite> MakeSprite() {
  // Each call returns a new pointer, so comparing two sprites tells which object is shown although
  // all of them look alike.
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2));
}

class SwitchImageOnKeyTest : public SavedStateTest {};

TEST_F(SwitchImageOnKeyTest, ShowsTheSpriteTheStoredNumberPicks) {
  const std::vector<std::shared_ptr<engine::Sprite>> images = {MakeSprite(), MakeSprite(), MakeSprite()};
  const auto original = MakeSprite();
  struct Case {
    std::optional<int> stored;  // none: no value under the key
    int shown;                  // index into images; -1: the original sprite stays
  };
  // With three images, 2 is the last valid index and 3 is one past the end; 3 and -1 must both
  // keep the original.
  for (const Case c : {Case{std::nullopt, 0}, Case{2, 2}, Case{3, -1}, Case{-1, -1}}) {
    if (c.stored) Kestrova::SavedData::SetInt("outfit", *c.stored);
    auto o = engine::Object::Create("shirt");
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = original;
    auto* switcher = o->AddComponent<SwitchImageOnKey>();
    switcher->key = "outfit";
    switcher->images = images;
    Frames(1);
    EXPECT_EQ(renderer->sprite, c.shown < 0 ? original : images[static_cast<std::size_t>(c.shown)])
        << (c.stored ? *c.stored : -100);
    engine::RemoveImmediate(o.get());
    // The saved number outlives the object, so it is cleared to keep one case from feeding the
    // next.
    Kestrova::SavedData::DeleteKey("outfit");
  }
}

TEST_F(SwitchImageOnKeyTest, OnAwakeSwitchesAtCreationOtherwiseAtTheFirstFrame) {
  const std::vector<std::shared_ptr<engine::Sprite>> images = {MakeSprite(), MakeSprite()};
  Kestrova::SavedData::SetInt("hat", 1);
  for (const bool onAwake : {true, false}) {
    // Built inactive so that the fields are in place before creation.
    auto o = engine::Object::Create("hat");
    o->SetActive(false);
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    auto* switcher = o->AddComponent<SwitchImageOnKey>();
    switcher->onAwake = onAwake;
    switcher->key = "hat";
    switcher->images = images;
    o->SetActive(true);  // creation
    // The renderer was given no sprite, so null here means that no switch has happened yet.
    EXPECT_EQ(renderer->sprite, onAwake ? images[1] : nullptr) << onAwake;
    Frames(1);
    EXPECT_EQ(renderer->sprite, images[1]) << onAwake;
    engine::RemoveImmediate(o.get());
  }
}

}  // namespace
