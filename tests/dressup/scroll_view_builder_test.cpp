/*
 * Builds scrolling lists of picture cells from code and checks the resulting object tree: sizes,
 * positions, names, item links and lock badges. SetUp writes an item-list prefab and a scene
 * holding the builder and inactive badge models. The tests then call AddMainCategory for the
 * category list, and AddSecondaryCategory for an item list that belongs to one of its categories.
 * In the tree, the content holds backgrounds, a background's first child is the cell, and the
 * badges hang under the cell. The last test needs no builder and checks where the static
 * PlaceArrows puts the two scroll arrows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine_fixture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/play_obj.h"
#include "templates/dressup/button.h"
#include "templates/dressup/scroll_view_builder.h"
#include "templates/dressup/scroll_view_item.h"

namespace {

using Vantor::ItemListBuilder;
using Vantor::ScrollViewBuilder;
using Vantor::Template45Category;

// The pixels are left unset, because the layout depends on the picture's size and the tests
// compare sprites by pointer.
std::shared_ptr<engine::Sprite> Picture(int width, int height) {
  auto texture = std::make_shared<engine::Texture2D>(width, height);
  return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

// A category list (builder, viewport, content) in a canvas, an item-list template and badge models.
class ScrollViewBuilderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // AddSecondaryCategory needs this template, which the builder names as "Lists/ItemList", so it
    // is written before the scene loads. The viewport/content path must match the one the tests
    // search in the finished list.
    game.Write("game/resources/Lists/ItemList.prefab.json", R"({"name": "item list",
      "components": [{"type": "RectTransform"}, {"type": "ScrollRect"}, {"type": "CategoryController"}],
      "children": [{"name": "viewport", "components": [{"type": "RectTransform"}],
                    "children": [{"name": "content", "components": [{"type": "RectTransform"}]}]}]})");
    // The badge models have renderers without sprites, so the badge sizes expected below cannot
    // come from a picture. The remove button is on here, and tests that want plain cells switch it
    // off before building.
    WriteScene("Lists", R"([
      {"name": "camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "coin_model", "id": "coin_model", "active": false, "components": [{"type": "SpriteRenderer"}],
       "children": [{"name": "short", "components": [{"type": "SpriteRenderer"}]}]},
      {"name": "level_model", "id": "level_model", "active": false, "components": [{"type": "SpriteRenderer"}],
       "children": [{"name": "lock_arc", "components": [{"type": "SpriteRenderer"}]}]},
      {"name": "ad_model", "id": "ad_model", "active": false, "components": [{"type": "SpriteRenderer"}]},
      {"name": "canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "categories", "components": [{"type": "RectTransform", "sizeDelta": [150, 600]},
          {"type": "ScrollRect"}, {"type": "CategoryController"},
          {"type": "ItemListBuilder", "scrollViewTemplate": "Lists/ItemList", "showRemoveButton": true,
           "coinLock": {"ref": "coin_model"}, "levelLock": {"ref": "level_model"}, "adLock": {"ref": "ad_model"}}],
         "children": [{"name": "viewport", "components": [{"type": "RectTransform"}],
                       "children": [{"name": "content", "components": [{"type": "RectTransform"}]}]}]}]}])");
    engine->scenes().LoadScene("Lists");
    Frames(1);
    builder = engine::Object::Find("categories")->GetComponent<ItemListBuilder>();
    // Given after loading, since this sprite exists in memory and not as a resource the scene
    // could name. It has to be in place before a list with a remove cell is built.
    builder->removeItemSprite = Picture(10, 10);
  }

  // Level 0, coins 0 and ad false together make an item without a lock.
  engine::Handle<engine::Object> Item(const std::string& name, int level, int coins, bool ad) {
    engine::Object& o = *engine::Object::Create(name);
    auto* obj = o.AddComponent<Vantor::PlayObj>();
    obj->lockedWithLevel = level;
    obj->lockedWithCoins = coins;
    obj->lockedWithAd = ad;
    return o.handle();
  }

  // Called without a namespace this is the object's RectTransform, while engine::Rect is the
  // rectangle type. The object must have that component, as the result is dereferenced.
  static engine::RectTransform& Rect(engine::Object& o) { return *o.GetComponent<engine::RectTransform>(); }

  ItemListBuilder* builder = nullptr;
};

// n cells with spacing s: content height n·150 + (n − 1)·s, the first background at H/2 − 75 and
// each next one 150 + s lower; pictures fit 150 along their longer side.
TEST_F(ScrollViewBuilderTest, LaysTheCellsOut) {
  // Without the remove cell, five pictures make exactly five cells and the numbering starts with
  // the first picture.
  builder->showRemoveButton = false;
  const std::vector<Template45Category> pictures{{Picture(300, 600), nullptr, ""},
                                                 {Picture(600, 300), nullptr, ""},
                                                 {Picture(64, 64), nullptr, ""},
                                                 {Picture(300, 600), nullptr, ""},
                                                 {Picture(300, 600), nullptr, ""}};
  builder->AddMainCategory(pictures, 10, 1, nullptr);
  engine::Object& content = *engine::Object::Find("categories")->FindChild("viewport/content");
  // 5 · 150 + 4 · 10 = 790.
  EXPECT_EQ(Rect(content).sizeDelta(), engine::Vector2(0, 790));
  ASSERT_EQ(content.childCount(), 5);
  // The first centre is 790 / 2 − 75 = 320, and each step down is 150 + 10 = 160, so the last one
  // ends at −320.
  const float ys[] = {320, 160, 0, -160, -320};
  // The longer side sets the factor: 300 × 600 is scaled by 150 / 600 to 75 × 150. The 64 × 64
  // picture shows that small ones are enlarged too.
  const engine::Vector2 fitted[] = {{75, 150}, {150, 75}, {150, 150}, {75, 150}, {75, 150}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    engine::Object& background = *content.GetChild(i);
    EXPECT_EQ(Rect(background).anchoredPosition(), engine::Vector2(0, ys[i]));
    EXPECT_EQ(Rect(background).sizeDelta(), engine::Vector2(150, 150));
    // The background has a button as well, but its clicks are off.
    EXPECT_FALSE(background.GetComponent<Vantor::Button>()->enabledClick);
    engine::Object& cell = *background.GetChild(0);
    EXPECT_EQ(Rect(cell).sizeDelta(), fitted[i]);
    EXPECT_EQ(cell.name(), "category " + std::to_string(i));
    EXPECT_EQ(background.name(), cell.name());
    EXPECT_NE(cell.GetComponent<Vantor::ScrollViewItem>(), nullptr);
  }
  EXPECT_EQ(builder->categories.size(), 5u);
}

// With the remove cell first: the category cells get their items with itemID i − 1; an item list
// named "item c-i" with itemID i holds the remove picture at 0 and hangs under the next category.
TEST_F(ScrollViewBuilderTest, NamesTheCellsAndKeepsTheirItems) {
  const std::vector<engine::Handle<engine::Object>> groups{Item("hats", 0, 0, false), Item("shoes", 0, 0, false)};
  builder->AddMainCategory({{Picture(8, 8), nullptr, ""}, {Picture(8, 8), nullptr, ""}}, 10, 1, &groups);
  // Two groups and the remove cell, which takes index 0 and pushes the groups to 1 and 2.
  ASSERT_EQ(builder->categories.size(), 3u);
  auto* first = builder->categories[1]->GetComponent<Vantor::ScrollViewItem>();
  EXPECT_EQ(first->item.get(), groups[0].get());
  EXPECT_EQ(first->itemID, 0);
  // The remove cell follows the same i − 1 rule, so its −1 tells it apart from the real
  // categories, which start at 0.
  EXPECT_EQ(builder->categories[0]->GetComponent<Vantor::ScrollViewItem>()->itemID, -1);

  const std::vector<engine::Handle<engine::Object>> hats{Item("cap", 0, 0, false), Item("crown", 0, 0, false),
                                                         Item("bow", 0, 0, false), Item("hood", 0, 0, false)};
  // The last argument, 2, is the category number that appears in the cell names. The pictures and
  // hats run in parallel, so entry n of one belongs to entry n of the other.
  engine::Object* list = builder->AddSecondaryCategory({{Picture(8, 8), nullptr, "t1"},
                                                        {Picture(8, 8), nullptr, "t2"},
                                                        {Picture(8, 8), nullptr, "t3"},
                                                        {Picture(8, 8), nullptr, "t4"}},
                                                       hats, 10, 1, 20, 2);
  ASSERT_NE(list, nullptr);
  // A finished item list starts hidden.
  EXPECT_FALSE(list->activeSelf());
  engine::Object& content = *list->FindChild("viewport/content");
  ASSERT_EQ(content.childCount(), 5);
  // The first step takes the background, the second the cell on it.
  engine::Object& removeCell = *content.GetChild(0)->GetChild(0);
  EXPECT_EQ(removeCell.name(), "item 2-0");
  EXPECT_EQ(removeCell.GetComponent<Vantor::ScrollViewItem>()->itemID, 0);
  EXPECT_EQ(removeCell.GetComponent<engine::Image>()->sprite, builder->removeItemSprite);
  engine::Object& crown = *content.GetChild(2)->GetChild(0);
  EXPECT_EQ(crown.name(), "item 2-2");
  auto* crownItem = crown.GetComponent<Vantor::ScrollViewItem>();
  // Here itemID counts the remove cell, unlike in the category list: cell 2 has itemID 2 but holds
  // hats[1] and the second thumbnail, "t2".
  EXPECT_EQ(crownItem->itemID, 2);
  EXPECT_EQ(crownItem->item.get(), hats[1].get());
  EXPECT_EQ(crownItem->thumbnailID, "t2");
  EXPECT_EQ(crownItem->categoryController.get(), list->GetComponent<Vantor::CategoryController>());
  // Attached to the first real category cell (the remove cell is categories[0]).
  EXPECT_EQ(builder->categoriesFilled, 1);
  EXPECT_EQ(builder->categories[0]->GetComponent<Vantor::ScrollViewItem>()->item.get(), list);
}

// The badges of each lock kind, in both layouts; the level comes before coins, coins before an ad.
TEST_F(ScrollViewBuilderTest, BuildsTheLockBadges) {
  // What one badge should look like: its name under the cell, its unscaled size, its scale and its
  // anchored position.
  struct Badge {
    const char* name;
    engine::Vector2 size;
    float scale;
    engine::Vector2 at;
  };
  struct Case {
    const char* name;
    bool old;
    int level, coins;
    bool ad;
    std::vector<Badge> badges;
    const char* text;
  };
  // A size other than 1, so that a missing division by it would show in the ad and coin badges.
  const float k = 2;  // itemSize
  // Ad and coin badges are divided by k: the first case gives scale 0.6 / 2 = 0.3 at y = −50 / 2 =
  // −25. The level badges keep their scale and place whatever k is. The first coins case also has
  // an ad lock and "level before coins" also has a price, so these two cases prove the order of
  // the locks.
  const Case cases[] = {
      {"ad", false, 0, 0, true, {{"ad_lock", {196, 104}, 0.6f / k, {0, -50 / k}}}, nullptr},
      {"ad, older", true, 0, 0, true, {{"ad_lock", {196, 104}, 0.9f / k, {0, -70 / k}}}, nullptr},
      {"coins",
       false,
       0,
       50,
       true,
       {{"coins_lock", {180, 78}, 0.7f / k, {0, -45 / k}}, {"not_enough_coins", {180, 78}, 0.7f / k, {0, -45 / k}}},
       "50"},
      {"coins, older",
       true,
       0,
       50,
       false,
       {{"coins_lock", {180, 78}, 1 / k, {0, -65 / k}}, {"not_enough_coins", {180, 78}, 1 / k, {0, -65 / k}}},
       "50"},
      {"level before coins",
       false,
       3,
       50,
       false,
       {{"lock_arc", {35, 35}, 1, {0, 18.4f}}, {"level_lock", {60, 60}, 1, {0, -10}}},
       "3"},
      {"level, older",
       true,
       3,
       0,
       false,
       {{"lock_arc", {35, 35}, 1.3f, {0, 18.4f}}, {"level_lock", {60, 60}, 1.3f, {0, -10}}},
       "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the list is built, because the layout is chosen while the cells are made.
    builder->oldTemplate = c.old;
    builder->showRemoveButton = false;
    const std::vector<engine::Handle<engine::Object>> items{Item("thing", c.level, c.coins, c.ad)};
    builder->AddMainCategory({{Picture(8, 8), nullptr, ""}}, 10, k, &items);
    // Reads index 0 in every round, so AddMainCategory has to start its category list afresh on
    // each call.
    engine::Object& cell = *builder->categories.at(0);
    for (const Badge& b : c.badges) {
      SCOPED_TRACE(b.name);
      engine::Object* badge = cell.FindChild(b.name);
      ASSERT_NE(badge, nullptr);
      EXPECT_EQ(Rect(*badge).sizeDelta(), b.size);
      EXPECT_FLOAT_EQ(badge->transform().localScale().x, b.scale);
      EXPECT_FLOAT_EQ(badge->transform().localScale().z, 0);
      EXPECT_FLOAT_EQ(Rect(*badge).anchoredPosition().x, b.at.x);
      EXPECT_FLOAT_EQ(Rect(*badge).anchoredPosition().y, b.at.y);
    }
    // The label is an unnamed child as far as this test goes, so it is found by its Text component
    // and counted.
    int texts = 0;
    for (const auto& child : cell.children())
      if (auto* text = child->GetComponent<engine::Text>()) {
        ++texts;
        EXPECT_EQ(text->text, c.text);
        // The larger font belongs to the level number in the older layout; prices keep 35 in both
        // layouts.
        EXPECT_EQ(text->fontSize, (c.level > 0 && c.old) ? 45 : 35);
      }
    EXPECT_EQ(texts, c.text ? 1 : 0);
    // An exact count, so that a badge of a second lock kind would fail: a coin cell has two badges
    // and one text, three children, and an ad cell has one.
    EXPECT_EQ(cell.childCount(), static_cast<int>(c.badges.size()) + texts);
    // The cell is scaled by itemSize, and to 0.7 in the older layout.
    EXPECT_FLOAT_EQ(cell.transform().localScale().x, c.old ? 0.7f : k);
    // Removed at once, so that the next case builds into an empty content.
    for (const auto& background : engine::Object::Find("categories")->FindChild("viewport/content")->children())
      engine::RemoveImmediate(background.get());
  }
}

// The vertical fixture: a 200 × 600 list at the origin, arrows of 100-pixel sprites at scale 1.
TEST_F(ScrollViewBuilderTest, PlacesTheArrowsAtTheListsEnds) {
  auto texture = std::make_shared<engine::Texture2D>(40, 100);
  // No frame runs in this test, so the scale is set directly on the PlayObj, and the result is
  // read from its m_position and m_eulerAngles instead of the transform.
  auto arrow = [&](const char* name) -> Vantor::PlayObj& {
    engine::Object& o = *engine::Object::Create(name);
    o.AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 40, 100));
    auto* obj = o.AddComponent<Vantor::PlayObj>();
    obj->m_scale = engine::Vector3(1, 1, 1);
    return *obj;
  };
  Vantor::PlayObj& top = arrow("scroll_itm_up_btn");
  Vantor::PlayObj& bottom = arrow("scroll_itm_dn_btn");
  engine::Object& target = *engine::Object::Create("list");
  target.AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(200, 600));
  ScrollViewBuilder::PlaceArrows(top, bottom, *target.GetComponent<engine::RectTransform>(), false);
  // The list's 600 of height comes out as 6 units between the arrows: 0.25 − 6 = −5.75. The x of 1
  // is half the width of 200 on the same scale.
  const engine::Vector3 expectTop(1, 0.25f, -1.5f);
  const engine::Vector3 expectBottom(1, -5.75f, -1.5f);
  // Allows a small error on each axis, since the positions come from float arithmetic.
  const auto near = [](const engine::Vector3& a, const engine::Vector3& b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
  };
  EXPECT_TRUE(near(top.m_position, expectTop))
      << top.m_position.x << " " << top.m_position.y << " " << top.m_position.z;
  EXPECT_TRUE(near(bottom.m_position, expectBottom))
      << bottom.m_position.x << " " << bottom.m_position.y << " " << bottom.m_position.z;
  // The same arrows are placed again, now for a sideways list, so the second call has to overwrite
  // the first. The arrows turn by 90 degrees and the offset of 0.25 moves to the x axis with its
  // sign changed. They are still 6 apart, from −0.25 to 5.75, because the target's size has not
  // changed.
  ScrollViewBuilder::PlaceArrows(top, bottom, *target.GetComponent<engine::RectTransform>(), true);
  EXPECT_EQ(top.m_eulerAngles, engine::Vector3(0, 0, 90));
  EXPECT_NEAR(top.m_position.x, -0.25f, 1e-4f);
  EXPECT_NEAR(top.m_position.y, 1, 1e-4f);
  EXPECT_NEAR(bottom.m_position.x, 6 - 0.25f, 1e-4f);
}

}  // namespace
