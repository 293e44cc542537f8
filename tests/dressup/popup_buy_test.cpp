#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animator.h"
#include "engine/math/color32.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "framework/coin_system.h"
#include "framework/saved_state_fixture.h"
#include "templates/dressup/popup_buy.h"

namespace {

class PopupBuyTest : public SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    // Written before the scene is loaded, because the scene names this controller as "Popups/Buy".
    // The tests compare the animator's state with popup_show and popup_hide, so those names must
    // stay as they are.
    game.Write("game/resources/Popups/Buy.controller.json",
               R"({"states": [{"name": "hidden", "loop": true}, {"name": "popup_show"}, {"name": "popup_hide"}]})");
    // The bounds are wider than high (2 by 1.5) and stand off the origin, so a fit along the wrong
    // side or a picture left at zero would show. The ids serve the references between components,
    // while the tests find children by name.
    WriteScene("Shop", R"([
      {"name": "camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "coins", "components": [{"type": "CoinSystem"}]},
      {"name": "buy_popup", "components": [{"type": "Animator", "controller": "Popups/Buy"},
        {"type": "PopupBuy", "btnBuy": {"ref": "buy", "type": "Vantor.Button"}, "btnCancel": {"ref": "cancel", "type": "Vantor.Button"},
         "bounds": {"ref": "bounds", "type": "RectTransform"}, "priceText": {"ref": "price", "type": "TextMesh"}}],
       "children": [
        {"name": "bounds", "id": "bounds", "position": [0.2, 0.4, 0], "components": [{"type": "RectTransform", "sizeDelta": [2, 1.5]}]},
        {"name": "price", "id": "price", "components": [{"type": "TextMesh"}]},
        {"name": "buy", "id": "buy", "components": [{"type": "BoxCollider2D"}, {"type": "Vantor.Button"}]},
        {"name": "cancel", "id": "cancel", "components": [{"type": "BoxCollider2D"}, {"type": "Vantor.Button"}]},
        {"name": "gui_coin", "components": [{"type": "SpriteRenderer"}]}]}])");
    engine->scenes().LoadScene("Shop");
    Frames(2);
    popup = engine::Object::Find("buy_popup")->GetComponent<Vantor::PopupBuy>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use popup
    // without checking it again.
    ASSERT_NE(popup, nullptr);
  }

  // The texture's pixels are left unset, since the popup tests read nothing but the sprite's size
  // and its pixels per unit.
  engine::Object& Item(int width, int height, float pixelsPerUnit) {
    engine::Object& item = *engine::Object::Create("item");
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    item.AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                               engine::Vector2(0.5f, 0.5f), pixelsPerUnit);
    return item;
  }

  // Searches under the popup at each call, so the name must be one of its children in the scene
  // above.
  engine::Object& Child(const char* name) { return *engine::Object::Find("buy_popup")->FindChild(name); }

  Vantor::PopupBuy* popup = nullptr;
};

// The picture fits the bounds along its longer side (twice smaller at exactly 50 pixels a unit),
// where the bounds stand.
TEST_F(PopupBuyTest, FitsThePictureIntoTheBounds) {
  struct Case {
    int width, height;
    float pixelsPerUnit;
    float scale;
  };
  // The scale is the bounds' side over the picture's side in pixels: 2 / 200 = 0.01 for the wide
  // one, half of that (0.005) at 50 pixels a unit, and 1.5 / 300 = 0.005 for the tall one, which
  // the height limits.
  const Case cases[] = {{200, 100, 100, 0.01f}, {200, 100, 50, 0.005f}, {100, 300, 100, 0.005f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixelsPerUnit);
    // The same popup takes the three items in turn without being closed, so a new picture has to
    // replace the one before it.
    popup->SetImage(Item(c.width, c.height, c.pixelsPerUnit), 35, nullptr);
    const engine::Transform& picture = popup->image->transform();
    EXPECT_FLOAT_EQ(picture.localScale().x, c.scale);
    EXPECT_FLOAT_EQ(picture.localScale().y, c.scale);
    EXPECT_EQ(picture.localPosition(), engine::Vector3(0.2f, 0.4f, 0));
    EXPECT_EQ(popup->spriteRenderer->sprite->rect().width, c.width);
  }
  EXPECT_EQ(popup->animator->currentStateName(), "popup_show");
}

// The refusal form says "Not enough coins" centred and hides the buy button and the coin; a later
// opening shows them again with the price anchored at its left.
TEST_F(PopupBuyTest, SwitchesToTheRefusalFormAndBack) {
  engine::TextMesh& text = *popup->priceText;
  popup->SetImage(Item(10, 10, 100), 35, nullptr);
  popup->NotEnoughCoins();
  EXPECT_EQ(text.text, "Not enough coins");
  EXPECT_EQ(text.anchor, engine::TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(text.characterSize, 0.04f);
  // Compared as bytes, so that rounding in the float colour does not matter.
  EXPECT_EQ(engine::Color32(text.color), engine::Color32(152, 82, 46, 255));
  EXPECT_EQ(text.transform().localPosition(), engine::Vector3(0, -0.57f, -0.1f));
  EXPECT_EQ(Child("cancel").transform().localPosition(), engine::Vector3(0, -1.36f, -0.1f));
  EXPECT_FALSE(Child("buy").activeSelf());
  EXPECT_FALSE(Child("gui_coin").activeSelf());

  // The second opening has to undo what the refusal changed: text, anchor, size, colour, both
  // positions and the two hidden children.
  popup->SetImage(Item(10, 10, 100), 35, nullptr);
  EXPECT_EQ(text.text, "35");
  EXPECT_EQ(text.anchor, engine::TextAnchor::MiddleLeft);
  EXPECT_FLOAT_EQ(text.characterSize, 0.05f);
  EXPECT_EQ(engine::Color32(text.color), engine::Color32(0, 0, 0, 255));
  EXPECT_EQ(text.transform().localPosition(), engine::Vector3(-0.13f, -0.46f, -0.1f));
  EXPECT_EQ(Child("cancel").transform().localPosition(), engine::Vector3(-1.017f, -1.442f, -0.1f));
  EXPECT_TRUE(Child("buy").activeSelf());
  EXPECT_TRUE(Child("gui_coin").activeSelf());
}

// Buying pays the price from the counter and reports a purchase; cancelling pays nothing.
TEST_F(PopupBuyTest, BuysOrCancels) {
  Vantor::CoinSystem& coins = *Vantor::CoinSystem::instance;
  coins.AddCoins(100, engine::Vector3(0, 0, 0));
  popup->SetImage(Item(10, 10, 100), 35, nullptr);
  // Set by hand, so the false read below must come from the button's handler. Cancelling is tried
  // before buying, so that itemPurchased cannot be left over from a purchase.
  popup->isActive = true;
  popup->btnCancel->onClick();
  EXPECT_FALSE(popup->isActive);
  EXPECT_FALSE(popup->itemPurchased);
  EXPECT_EQ(coins.currentCoins, 100);
  EXPECT_EQ(popup->animator->currentStateName(), "popup_hide");

  popup->SetImage(Item(10, 10, 100), 35, nullptr);
  popup->isActive = true;
  popup->btnBuy->onClick();
  EXPECT_FALSE(popup->isActive);
  EXPECT_TRUE(popup->itemPurchased);
  // The cancelled round left the 100 coins whole, so one payment of 35 leaves 65.
  EXPECT_EQ(coins.currentCoins, 65);
  EXPECT_EQ(popup->animator->currentStateName(), "popup_hide");
}

}  // namespace
