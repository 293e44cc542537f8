#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/photo_gallery.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "framework/audio_player.h"
#include "framework/popup_get_coins.h"
#include "template45_fixture.h"

namespace {

using Kestrova::SavedData;
using Kestrova::Ads::AdServices;

// One fixture, a suite for each part of the dress-up scene.
class Template45SceneTest : public Template45Fixture {};
class CategoryControllerTest : public Template45Fixture {};
class ScrollViewItemTest : public Template45Fixture {};
class DecorateItemTest : public Template45Fixture {};

const std::string kWornFirstOfOne =
    R"({"items":[{"category":1,"pos_x":0.0,"pos_y":0.0,"item_index":0,"depth_index":0.0}]})";

// ---- Start-up ----

// A stored used value puts its item on at start (the cell with itemID item_index + 1 of the list
// of its category) and closes every list but category 0's; a bought entry lifts the locks only of
// the cell of its own category and item.
TEST_F(Template45SceneTest, StartRestoresWhatWasWornAndBought) {
  engine::Object& hat = MakeItem("hat");
  engine::Object& cap = MakeItem("cap", {.coins = 50});
  engine::Object& scarf = MakeItem("scarf", {.coins = 50});
  List& zero = MakeList(0, {&scarf});
  List& one = MakeList(1, {nullptr, &hat, &cap});
  MakeList(0, {}, -1, true);
  SavedData::SetString("_Scene_id_9_Used_Items", kWornFirstOfOne);
  SavedData::SetString("_Scene_id_9_Purchased_Items",
                       R"({"bought_items":[{"category":2,"pos_x":0,"pos_y":0,"item_index":2,"depth_index":0},)"
                       R"({"category":0,"pos_x":0,"pos_y":0,"item_index":0,"depth_index":0}]})");
  Vantor::Template45& t = Start([](Vantor::Template45& t) { t.saveProgress = true; });
  EXPECT_FALSE(t.oneColumnMode);
  EXPECT_TRUE(Shown(hat));
  EXPECT_EQ(one.currentlyActive.get(), &hat);
  EXPECT_FALSE(Shown(one.object()));
  EXPECT_TRUE(Shown(zero.object()));
  EXPECT_EQ(t.selectedItemList.size(), 1u);
  ASSERT_EQ(t.purchaseList.size(), 2u);
  EXPECT_EQ(CellOf(one, 2).price, 50) << "bought in category 2, not in 1";
  EXPECT_GT(CellOf(one, 2).object().childCount(), 0);
  EXPECT_EQ(CellOf(zero, 0).price, 0) << "bought in its own category";
  EXPECT_EQ(CellOf(zero, 0).object().childCount(), 0);
}

// Without the main object nothing is read: the scene starts as on a first visit.
TEST_F(Template45SceneTest, WithoutTheMainObjectNothingIsRestored) {
  engine::Object& hat = MakeItem("hat");
  MakeList(1, {nullptr, &hat});
  MakeList(0, {});
  MakeList(0, {}, -1, true);
  SavedData::SetString("_Scene_id_9_Used_Items", kWornFirstOfOne);
  engine::RemoveImmediate(mainObject.get());
  Vantor::Template45& t = Start([](Vantor::Template45& t) { t.saveProgress = true; });
  EXPECT_FALSE(Shown(hat));
  EXPECT_TRUE(t.selectedItemList.empty());
}

// addFirstItem puts on the first real item of every list: after the remove cell, or the first cell
// of a list without one; a cell with a badge is skipped.
TEST_F(Template45SceneTest, AddFirstItemWearsTheFirstRealItemOfEachList) {
  engine::Object& hat = MakeItem("hat");
  engine::Object& cap = MakeItem("cap");
  engine::Object& shoe = MakeItem("shoe");
  engine::Object& boot = MakeItem("boot");
  engine::Object& ring = MakeItem("ring", {.coins = 30});
  MakeList(0, {nullptr, &hat, &cap});
  MakeList(1, {&shoe, &boot});
  MakeList(2, {&ring});
  Start([](Vantor::Template45& t) {
    t.saveProgress = true;
    t.addFirstItem = true;
  });
  EXPECT_TRUE(Shown(hat));
  EXPECT_FALSE(Shown(cap));
  EXPECT_TRUE(Shown(shoe));
  EXPECT_FALSE(Shown(boot));
  EXPECT_FALSE(Shown(ring));
}

// ---- Dress-up picks ----

// A pick replaces the list's worn item and stores the used list at once; a second tap on the worn
// item keeps it (and its entry) or, with secondClickRemovesItem, takes it off; the remove cell
// takes the item off and drops the category's entry; clearing stores "".
TEST_F(CategoryControllerTest, DressUpPicksReplaceAndSecondTapsKeepOrRemove) {
  for (bool secondClickRemoves : {false, true}) {
    SCOPED_TRACE(secondClickRemoves);
    SavedData::DeleteKey("_Scene_id_9_Used_Items");
    engine::Object& hat = MakeItem("hat");
    engine::Object& cap = MakeItem("cap");
    List& list = MakeList(0, {nullptr, &hat, &cap});
    Vantor::Template45& t = Start([&](Vantor::Template45& t) {
      t.secondClickRemovesItem = secondClickRemoves;
      t.showRemoveBtn = true;
    });
    ASSERT_TRUE(t.oneColumnMode);
    Tap(CellOf(list, 1));
    EXPECT_TRUE(Shown(hat));
    EXPECT_EQ(Used(), R"({"items":[{"category":0,"pos_x":0.0,"pos_y":0.0,"item_index":0,"depth_index":0.0}]})");
    EXPECT_NEAR(CellOf(list, 1).Background()->color.a, 0.55f, 1e-6f);
    Tap(CellOf(list, 2));
    EXPECT_FALSE(Shown(hat));
    EXPECT_TRUE(Shown(cap));
    const std::string wornCap =
        R"({"items":[{"category":0,"pos_x":0.0,"pos_y":0.0,"item_index":1,"depth_index":0.0}]})";
    EXPECT_EQ(Used(), wornCap);
    Tap(CellOf(list, 2));
    EXPECT_EQ(Shown(cap), !secondClickRemoves);
    EXPECT_EQ(Used(), secondClickRemoves ? "" : wornCap);
    Tap(CellOf(list, 2));
    Tap(CellOf(list, 0));  // the remove cell
    EXPECT_FALSE(Shown(cap));
    EXPECT_EQ(Used(), "");
    Tap(CellOf(list, 1));
    t.RemoveAllItems();
    EXPECT_FALSE(Shown(hat));
    EXPECT_EQ(Used(), "");
    engine::RemoveImmediate(&list.object());
    engine::RemoveImmediate(&hat);
    engine::RemoveImmediate(&cap);
    engine::RemoveImmediate(tmpl);
  }
}

// Putting on an item of a list whose incompatible categories wear one takes that one off and drops
// its used entry, in the scene and in the store.
TEST_F(CategoryControllerTest, AnIncompatibleCategoryIsTakenOffAndForgotten) {
  engine::Object& dress = MakeItem("dress");
  engine::Object& skirt = MakeItem("skirt");
  engine::Object& shirt = MakeItem("shirt");
  List& dresses = MakeList(1, {&dress});
  List& skirts = MakeList(2, {&skirt});
  List& shirts = MakeList(3, {&shirt});
  dresses.incompatibleCategories = {2, 3};
  MakeList(0, {}, -1, true);
  Vantor::Template45& t = Start();
  ASSERT_FALSE(t.oneColumnMode);
  Tap(CellOf(skirts, 0));
  Tap(CellOf(shirts, 0));
  EXPECT_EQ(t.selectedItemList.size(), 2u);
  Tap(CellOf(dresses, 0));
  EXPECT_TRUE(Shown(dress));
  EXPECT_FALSE(Shown(skirt));
  EXPECT_FALSE(Shown(shirt));
  EXPECT_EQ(skirts.currentlyActive.get(), nullptr);
  ASSERT_EQ(t.selectedItemList.size(), 1u);
  EXPECT_EQ(Used(), R"({"items":[{"category":1,"pos_x":0.0,"pos_y":0.0,"item_index":-1,"depth_index":0.0}]})");
}

// A leader shows every item that names its objectID among its companions, and hides them with it.
TEST_F(CategoryControllerTest, CompanionsComeAndGoWithTheirLeader) {
  engine::Object& coat = MakeItem("coat");
  engine::Object& belt = MakeItem("belt");
  engine::Object& vest = MakeItem("vest");
  belt.GetComponent<Vantor::DecorateItem>()->autoAddWithItemList = {"coat"};
  List& list = MakeList(0, {nullptr, &coat, &vest});
  Start([](Vantor::Template45& t) { t.showRemoveBtn = true; });
  Tap(CellOf(list, 1));
  EXPECT_TRUE(Shown(belt));
  Tap(CellOf(list, 2));
  EXPECT_FALSE(Shown(belt));
  EXPECT_TRUE(Shown(vest));
}

// ---- One tap, one pick ----

// A press and its release pick once, whichever ways they are reported; a finger that travelled
// 0.3 units (a drag of the list) or a held arrow picks nothing.
TEST_F(ScrollViewItemTest, OneTapMakesOnePick) {
  engine::Object& hat = MakeItem("hat");
  List& list = MakeList(0, {&hat});
  Vantor::Template45& t = Start([](Vantor::Template45& t) { t.secondClickRemovesItem = true; });
  Item& cell = CellOf(list, 0);
  Tap(cell, {0.3f, 0, 0});
  EXPECT_FALSE(Shown(hat));
  // The collider's press, the button's forwarded press and the pointer click of one tap.
  Finger({-3, 0, 0}, true);
  Step();
  cell.OnColliderPressed();
  cell.OnColliderPressed();
  engine::PointerEventData click;
  Finger({-3, 0, 0}, false);
  cell.OnColliderReleased();
  cell.OnPointerClick(click);
  Step(2);
  EXPECT_TRUE(Shown(hat)) << "a second pick would have taken it off again";
  EXPECT_EQ(t.selectedItemList.size(), 1u);

  engine::Object& arrow = *engine::Object::Create("scroll_itm_up_btn");
  arrow.AddComponent<Vantor::PlayObj>();
  auto* held = arrow.AddComponent<Vantor::ScrollViewArrow>();
  cell.scrollViewArrows.push_back(held->HandleAs<Vantor::ScrollViewArrow>());
  held->OnClick();
  Tap(cell);
  EXPECT_TRUE(Shown(hat));
}

// ---- Decorate ----

// Each pick places a copy in front of the ones before (the shared depth counter drops 0.01 a copy,
// the list's depth 0.001 a pick); with itemsLimit 2 the fourth pick of one list removes the first
// copy, so three remain. An item without a DecorateItem makes no copy.
TEST_F(CategoryControllerTest, DecoratePicksPlaceCopiesUpToTheLimit) {
  engine::Object& sticker = MakeItem("sticker", {}, {1, 1, 0});
  engine::Object& plain = *engine::Object::Create("plain");
  plain.AddComponent<Vantor::PlayObj>();
  plain.SetActive(false);
  List& list = MakeList(0, {&sticker, &plain});
  list.itemsLimit = 2;
  Vantor::Template45& t = Start([](Vantor::Template45& t) { t.dressupMode = false; });
  for (int i = 0; i < 4; ++i) Tap(CellOf(list, 0));
  Step();
  std::vector<Vantor::DecorateItem*> copies;
  for (auto* d : engine->FindComponentsOfType<Vantor::DecorateItem>())
    if (&d->object() != &sticker) copies.push_back(d);
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_NEAR(Vantor::Template45::lastItemIndex, -1.04f, 1e-5f);
  EXPECT_NEAR(t.decorateItemsZIndex, -1.007f, 1e-5f);  // four picks, three random spots
  for (auto* d : copies) EXPECT_TRUE(d->canFollowMouse);
  Tap(CellOf(list, 1));
  EXPECT_TRUE(Shown(plain));
  EXPECT_EQ(engine::Object::Find("plain(Clone)"), nullptr);
}

// A stored copy is rebuilt where it was left; one stored in pixels by an earlier version comes
// back in world units at depth −2. At the end the copies are stored rounded to three places.
TEST_F(Template45SceneTest, DecorateCopiesAreRestoredAndStored) {
  engine::Object& sticker = MakeItem("sticker", {}, {1, 1, 0});
  MakeList(0, {nullptr, &sticker});
  SavedData::SetString("_Scene_id_9_Used_Items",
                       R"({"items":[{"category":0,"pos_x":600.0,"pos_y":200.0,"item_index":0,"depth_index":0.0},)"
                       R"({"category":0,"pos_x":2.5,"pos_y":-1.25,"item_index":0,"depth_index":-1.003}]})");
  Vantor::Template45& t = Start([](Vantor::Template45& t) {
    t.dressupMode = false;
    t.saveProgress = true;
  });
  std::vector<engine::Vector3> at;
  for (auto* d : engine->FindComponentsOfType<Vantor::DecorateItem>())
    if (&d->object() != &sticker) at.push_back(d->Position());
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0].x, 0.44f, 1e-5f);
  EXPECT_NEAR(at[0].y, 0.74f, 1e-5f);
  EXPECT_NEAR(at[0].z, -2, 1e-5f);
  EXPECT_NEAR(at[1].x, 2.5f, 1e-5f);
  EXPECT_NEAR(at[1].z, -1.003f, 1e-5f);
  t.SavePlayerDecorateData();
  EXPECT_EQ(Used(), R"({"items":[{"category":0,"pos_x":0.44,"pos_y":0.74,"item_index":0,"depth_index":-2.0},)"
                    R"({"category":0,"pos_x":2.5,"pos_y":-1.25,"item_index":0,"depth_index":-1.003}]})");
}

// ---- Cells: locks, coins, ads ----

// The lock a cell keeps at start: a level lock until the level is reached; an ad lock only while
// rewarded ads run (without them it loses only its ad badge and keeps its price).
TEST_F(ScrollViewItemTest, CellsKeepTheirLocksByTheRules) {
  struct Case {
    const char* name;
    Lock lock;
    int level;
    bool adsOn;
    bool lockedWithAd;
    int price;
    bool locksLeft;
  };
  const Case cases[] = {
      {"level not reached", {.level = 5}, 3, true, false, 0, true},
      {"level reached", {.level = 5}, 5, true, false, 0, false},
      {"ad, ads on", {.ad = true}, 0, true, true, 0, true},
      {"ad, ads off", {.ad = true}, 0, false, false, 0, false},
      {"ad and price, ads off", {.coins = 40, .ad = true}, 0, false, false, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    levels->currentLevel = c.level;
    AdServices::SetState(c.adsOn ? AdServices::STATE_ENABLED : AdServices::STATE_DISABLED);
    engine::Object& item = MakeItem("item", c.lock);
    List& list = MakeList(0, {&item});
    Item& cell = CellOf(list, 0);
    if (c.lock.ad && c.lock.coins)
      builder->CreateItemLock(cell.transform(), 1, 1, Vantor::ItemListBuilder::LockType::LOCKED_WITH_AD, 0);
    Step(2);
    EXPECT_EQ(cell.lockedWithAd, c.lockedWithAd);
    EXPECT_EQ(cell.price, c.price);
    EXPECT_EQ(cell.IsLockedWithLevel(), c.lock.level > c.level);
    EXPECT_EQ(cell.object().childCount() > 0, c.locksLeft);
    EXPECT_EQ(cell.object().FindChild("ad_lock") != nullptr, c.lockedWithAd);
    engine::RemoveImmediate(&list.object());
    engine::RemoveImmediate(&item);
  }
}

// With 120 coins a cell priced 150 shows "not_enough_coins"; at 150 it shows "coins_lock", no tap.
TEST_F(ScrollViewItemTest, TheCoinBadgeFollowsTheCoins) {
  coins->currentCoins = 120;
  engine::Object& item = MakeItem("item", {.coins = 150});
  Item& cell = CellOf(MakeList(0, {&item}), 0);
  Step(2);
  EXPECT_TRUE(cell.object().FindChild("not_enough_coins")->activeSelf());
  EXPECT_FALSE(cell.object().FindChild("coins_lock")->activeSelf());
  coins->currentCoins = 150;
  Step();
  EXPECT_FALSE(cell.object().FindChild("not_enough_coins")->activeSelf());
  EXPECT_TRUE(cell.object().FindChild("coins_lock")->activeSelf());
}

// Buying: the buy popup opens and freezes the lists; a purchase lifts the lock, stores one bought
// entry with the cell's itemID and puts the item on; the lists thaw. Too few coins without the
// get-coins popup: the popup's refusal form, nothing bought.
TEST_F(ScrollViewItemTest, BuyingAndBeingRefused) {
  coins->currentCoins = 200;
  engine::Object& hat = MakeItem("hat", {.coins = 150});
  engine::Object& crown = MakeItem("crown", {.coins = 500});
  List& list = MakeList(0, {&hat, &crown}, 0, true);  // the single list, beside its builder
  Start();
  Item& cell = CellOf(list, 0);
  Tap(cell);
  EXPECT_EQ(cell.state, Item::GameState::POPUP_BUY);
  EXPECT_TRUE(buyPopup->isActive);
  EXPECT_EQ(list.state, List::GameState::POPUP_BUY);
  EXPECT_FALSE(cell.object().GetComponent<engine::BoxCollider2D>()->enabled()) << "frozen";
  buyPopup->OnButtonBuyClick();
  Step(2);
  EXPECT_EQ(cell.state, Item::GameState::ENABLED);
  EXPECT_EQ(list.state, List::GameState::ENABLED);
  EXPECT_TRUE(cell.object().GetComponent<engine::BoxCollider2D>()->enabled()) << "thawed";
  EXPECT_EQ(coins->currentCoins, 50);
  EXPECT_EQ(cell.price, 0);
  EXPECT_TRUE(Shown(hat));
  EXPECT_EQ(Bought(), R"({"bought_items":[{"category":0,"pos_x":0,"pos_y":0,"item_index":0,"depth_index":0}]})");
  EXPECT_EQ(Used(), R"({"items":[{"category":0,"pos_x":0.0,"pos_y":0.0,"item_index":-1,"depth_index":0.0}]})");

  Item& dear = CellOf(list, 1);
  Tap(dear);
  EXPECT_TRUE(buyPopup->isActive);
  EXPECT_EQ(buyPopup->priceText.get(), nullptr);
  buyPopup->OnButtonCancelClick();
  Step(2);
  EXPECT_EQ(dear.state, Item::GameState::ENABLED);
  EXPECT_EQ(dear.price, 500);
  EXPECT_FALSE(Shown(crown));
}

// Too few coins while rewarded ads run and the scene has a get-coins popup: the wrong sound and the
// popup, the list frozen until it closes; nothing is bought.
TEST_F(ScrollViewItemTest, TooFewCoinsOpenTheGetCoinsPopup) {
  coins->currentCoins = 100;
  auto gui = engine::Object::Create("gui_get_coins");
  auto watch = engine::Object::Create("watch", gui.get());
  auto* popup = gui->AddComponent<Vantor::PopupGetCoins>();
  popup->btnWatchAd = watch;
  watch->SetActive(false);
  engine::Object& hat = MakeItem("hat", {.coins = 150});
  List& list = MakeList(0, {&hat}, 0, true);
  Start();
  Item& cell = CellOf(list, 0);
  Tap(cell);
  EXPECT_EQ(cell.state, Item::GameState::POPUP_GET_MONEY);
  EXPECT_TRUE(popup->isActive);
  EXPECT_TRUE(watch->activeSelf());
  EXPECT_FALSE(buyPopup->isActive);
  EXPECT_EQ(list.state, List::GameState::POPUP_GET_MONEY);
  popup->isActive = false;
  Step(2);
  EXPECT_EQ(cell.state, Item::GameState::ENABLED);
  EXPECT_EQ(list.state, List::GameState::ENABLED);
  EXPECT_EQ(cell.price, 150);
  EXPECT_FALSE(Shown(hat));
  EXPECT_EQ(Bought(), "<none>");
}

// A rewarded ad for an ad-locked cell: completed, it lifts the lock, stores the purchase and puts
// the item on, and the cell takes taps one frame later; not completed, or with only a flag left by
// an earlier ad, nothing is unlocked or stored; no ad to show leaves the lock.
TEST_F(ScrollViewItemTest, AdLockedCellsUnlockOnlyForTheirOwnCompletedAd) {
  struct Case {
    const char* name;
    bool available;
    bool completed;
    bool staleFlag;
    bool unlocked;
  };
  const Case cases[] = {
      {"completed", true, true, false, true},
      {"not completed", true, false, false, false},
      {"not completed, an earlier flag left", true, false, true, false},
      {"no ad", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedData::DeleteKey("_Scene_id_9_Purchased_Items");
    hook->SetAvailable(c.available);
    hook->completed = c.completed;
    hook->frames_open = 3;
    engine::Object& bow = MakeItem("bow", {.ad = true});
    List& list = MakeList(0, {&bow});
    Start();
    Item& cell = CellOf(list, 0);
    ASSERT_TRUE(cell.lockedWithAd);
    AdServices::ad_completed = c.staleFlag;
    Tap(cell);
    for (int i = 0; i < 10 && cell.state != Item::GameState::ENABLED; ++i) Step();
    EXPECT_EQ(cell.state, Item::GameState::ENABLED);
    EXPECT_EQ(!cell.lockedWithAd, c.unlocked);
    EXPECT_EQ(Shown(bow), c.unlocked);
    EXPECT_EQ(Bought() != "<none>", c.unlocked);
    EXPECT_FALSE(AdServices::ad_completed);
    engine::RemoveImmediate(&list.object());
    engine::RemoveImmediate(&bow);
    engine::RemoveImmediate(tmpl);
  }
}

// ---- Lists ----

// The teaser starts the content at its height minus the list's (at most 1300) and runs it down to
// 0 at 1100 units a second; a press on a cell ends it.
TEST_F(CategoryControllerTest, TheTeaserScrollRunsDownFromItsStart) {
  struct Case {
    float content;
    float start;
  };
  for (const Case& c : {Case{1500, 1100}, Case{2000, 1300}}) {
    SCOPED_TRACE(c.content);
    List& list = MakeList(0, {});
    list.object().GetComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(170, 400));
    auto* content = list.object().GetComponent<engine::ScrollRect>()->content.get();
    content->SetSizeDelta(engine::Vector2(170, c.content));
    Step();
    list.StartRoutine(list.StartScroll());
    EXPECT_NEAR(content->transform().localPosition().y, c.start - 1100.0f / 60, 1);
    const int frames = static_cast<int>(c.start / 1100 * 60) + 2;
    Step(frames);
    EXPECT_LE(content->transform().localPosition().y, 0);
    engine::RemoveImmediate(&list.object());
  }
}

// ---- Placed copies ----

// A copy dropped outside every allowed area slides back to where its drag began, 8.5 units a
// second.
TEST_F(DecorateItemTest, ACopyDroppedOutsideTheAreasSlidesBack) {
  engine::Object& sticker = MakeItem("sticker", {}, {1, 1, 0});
  List& list = MakeList(0, {&sticker});
  Start([](Vantor::Template45& t) {
    t.dressupMode = false;
    t.useCustomAreas = true;
  });
  Tap(CellOf(list, 0));
  Step();
  Vantor::DecorateItem* copy = nullptr;
  for (auto* d : engine->FindComponentsOfType<Vantor::DecorateItem>())
    if (&d->object() != &sticker) copy = d;
  ASSERT_NE(copy, nullptr);
  const engine::Vector3 start = copy->transform().position();
  Finger(start, true);
  Step();
  copy->OnColliderPressed();
  MoveFinger(start, start + engine::Vector3(-3, 0, 0), 6);
  EXPECT_NEAR(copy->transform().position().x, start.x - 3, 1e-4f);
  copy->OnColliderReleased();
  EXPECT_TRUE(copy->goBackToScreen);
  Finger(start, false);
  Step(6);  // 0.1 s
  EXPECT_NEAR(copy->transform().position().x, start.x - 3 + 0.85f, 1e-3f);
  Step(30);
  EXPECT_NEAR(copy->transform().position().x, start.x, 1e-4f);
  EXPECT_FALSE(copy->goBackToScreen);
}

// Over a list on the left (a 200 × 600 list at (−5, 3)): the item is sent beside the list's right
// edge; away from it, nothing.
TEST_F(DecorateItemTest, IsBehindScrollBarsFindsTheListsUnderTheItem) {
  engine::Object& listObject = *engine::Object::Create("list");
  listObject.transform().SetPosition(engine::Vector3(-5, 3, 0));
  listObject.AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(200, 600));
  listObject.AddComponent<List>();
  engine::Object& item = MakeItem("item");
  item.SetActive(true);
  Step();
  auto* d = item.GetComponent<Vantor::DecorateItem>();
  struct Case {
    engine::Vector3 at;
    bool behind;
  };
  const Case cases[] = {
      {{-3.5f, 0, -1}, true},   // over it
      {{-2, 0, -1}, false},     // right of it
      {{-3.5f, 3, -1}, false},  // above its lower edge test
      {{-3.5f, -2.5f, -1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x * 10 + c.at.y);
    d->MoveTo(c.at);
    d->endPosition = engine::Vector3(9, 9, 9);
    EXPECT_EQ(d->IsBehindScrollBars(), c.behind);
    if (c.behind) {
      EXPECT_NEAR(d->endPosition.x, -2.4f, 1e-4f);
      EXPECT_NEAR(d->endPosition.y, c.at.y, 1e-4f);
      EXPECT_NEAR(d->endPosition.z, -1, 1e-4f);
    } else {
      EXPECT_EQ(d->endPosition, engine::Vector3(9, 9, 9));
    }
  }
}

// Horizontal lists (a 200 × 600 list at (−5, −4)): an item dipping below the list's top edge
// (y −1) and overlapping it sideways (x −6 … 0) is sent just above it. Lists on the right (a
// builder's list anchored right of the middle, at (5, 3)): an item reaching past the list's pivot by
// its polygon's bounds (2 × 2, where the box is 1 × 1) is sent left of the pivot.
TEST_F(DecorateItemTest, IsBehindScrollBarsOnHorizontalAndRightHandLists) {
  engine::Object& flat = *engine::Object::Create("flat list");
  flat.transform().SetPosition(engine::Vector3(-5, -4, 0));
  flat.AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(200, 600));
  flat.AddComponent<List>();
  engine::Object& right = *engine::Object::Create("right list");
  auto* rightRect = right.AddComponent<engine::RectTransform>();
  rightRect->SetSizeDelta(engine::Vector2(200, 600));
  rightRect->SetAnchoredPosition(engine::Vector2(100, 0));
  right.transform().SetPosition(engine::Vector3(5, 3, 0));
  right.AddComponent<List>();
  right.AddComponent<Vantor::ScrollViewBuilder>();
  engine::Object& item = MakeItem("item");
  item.SetActive(true);
  Vantor::Template45& t = Start();
  auto* d = item.GetComponent<Vantor::DecorateItem>();
  d->polygonCollider->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  ASSERT_GT(rightRect->anchoredPosition().x, 0);
  struct Case {
    const char* name;
    bool horizontal;
    engine::Vector3 at;
    bool behind;
    engine::Vector3 end;
  };
  const Case cases[] = {
      {"horizontal, over it", true, {-3, -2, -1}, true, {-3, -0.4f, -1}},
      {"horizontal, its bottom just below the top", true, {-3, -0.6f, -1}, true, {-3, -0.4f, -1}},
      {"horizontal, above it", true, {-3, 0, -1}, false, {}},
      {"horizontal, past its end", true, {0.6f, -2, -1}, false, {}},
      {"horizontal, before its start", true, {-6.6f, -2, -1}, false, {}},
      {"right, by the polygon's width", false, {4.2f, 0, -1}, true, {4, 0, -1}},
      {"right, left of it", false, {3.9f, 0, -1}, false, {}},
      {"right, above its lower edge test", false, {4.5f, 2.6f, -1}, false, {}},
      {"right, below it", false, {4.5f, -4.1f, -1}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.isHorizontal = c.horizontal;
    flat.SetActive(c.horizontal);
    right.SetActive(!c.horizontal);
    d->MoveTo(c.at);
    d->endPosition = engine::Vector3(9, 9, 9);
    EXPECT_EQ(d->IsBehindScrollBars(), c.behind);
    const engine::Vector3 end = c.behind ? c.end : engine::Vector3(9, 9, 9);
    EXPECT_NEAR(d->endPosition.x, end.x, 1e-4f);
    EXPECT_NEAR(d->endPosition.y, end.y, 1e-4f);
    EXPECT_NEAR(d->endPosition.z, end.z, 1e-4f);
  }
}

// The screen is 10 units (768 pixels) high; a 1-unit box counts as 50 pixels either side of its
// middle, so an item closer than that to the top or bottom edge is sent to 50 pixels inside it, at
// its own depth.
TEST_F(DecorateItemTest, IsOutOfScreenKeepsTheItemInsideTheTopAndBottom) {
  engine::Object& item = MakeItem("item");
  item.SetActive(true);
  Step();
  auto* d = item.GetComponent<Vantor::DecorateItem>();
  const float inside = (384.0f - 50) / 76.8f;
  struct Case {
    engine::Vector3 at;
    bool out;
    float endY;
  };
  const Case cases[] = {
      {{1, 4.8f, -1}, true, inside}, {{1, -4.8f, -1}, true, -inside}, {{1, 6, -1}, true, inside},
      {{1, 4.3f, -1}, false, 0},     {{1, 0, -1}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.y);
    d->MoveTo(c.at);
    d->endPosition = engine::Vector3(9, 9, 9);
    EXPECT_EQ(d->IsOutOfScreen(), c.out);
    if (c.out) {
      EXPECT_NEAR(d->endPosition.x, 1, 1e-3f);
      EXPECT_NEAR(d->endPosition.y, c.endY, 1e-3f);
      EXPECT_NEAR(d->endPosition.z, -1, 1e-5f);
    } else {
      EXPECT_EQ(d->endPosition, engine::Vector3(9, 9, 9));
    }
  }
}

// While a copy is dragged the bin shows (its INTERACTIVE animation raised); dropped away from the bin the copy stays
// and the bin hides; dropped on the bin, here lying over a list too, the trash sound plays on the bin and the copy
// goes.
TEST_F(DecorateItemTest, ACopyDroppedOnTheBinIsThrownAway) {
  engine::Object& listObject = *engine::Object::Create("list");
  listObject.transform().SetPosition(engine::Vector3(-5, 3, 0));
  listObject.AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(200, 600));
  listObject.AddComponent<List>();
  engine::Object& bin = *engine::Object::Create("bin_obj");
  bin.transform().SetPosition(engine::Vector3(-3.5f, 0, 0));
  auto* binRenderer = bin.AddComponent<engine::SpriteRenderer>();
  bin.AddComponent<engine::PolygonCollider2D>()->SetPoints(
      {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
  bin.AddComponent<Vantor::PlayObj>();
  Probe& appear = Animate(bin, Event::INTERACTIVE, 5);
  engine::Object& sticker = MakeItem("sticker", {}, {1, 1, 0});
  List& list = MakeList(0, {&sticker});
  Start([](Vantor::Template45& t) { t.dressupMode = false; });
  EXPECT_FALSE(binRenderer->enabled()) << "the bin starts hidden";
  Tap(CellOf(list, 0));
  Step();
  Vantor::DecorateItem* copy = nullptr;
  for (auto* d : engine->FindComponentsOfType<Vantor::DecorateItem>())
    if (&d->object() != &sticker) copy = d;
  ASSERT_NE(copy, nullptr);
  copy->polygonCollider->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
  const engine::Handle<engine::Object> copyObject = copy->objectHandle();
  auto drag = [&](engine::Vector3 to) {
    const engine::Vector3 from = copy->transform().position();
    Finger(from, true);
    Step();
    copy->OnColliderPressed();
    MoveFinger(from, to, 6);
  };

  drag(engine::Vector3(2, -2, 0));
  EXPECT_TRUE(binRenderer->enabled());
  EXPECT_TRUE(appear.isPlaying());
  copy->OnColliderReleased();
  Finger(engine::Vector3(2, -2, 0), false);
  Step();
  EXPECT_FALSE(binRenderer->enabled());
  EXPECT_TRUE(copyObject);
  EXPECT_FALSE(copy->goBackToScreen);

  drag(engine::Vector3(-3.5f, 0, 0));
  ASSERT_TRUE(copy->IsBehindScrollBars()) << "the drop lies over the list too";
  copy->OnColliderReleased();
  EXPECT_EQ(Playing(Vantor::AudioPlayer::defaultSounds()->vantorTrash), 1);
  EXPECT_TRUE(bin.GetComponent<engine::AudioSource>()->isPlaying());
  Step();
  EXPECT_FALSE(copyObject);
  EXPECT_FALSE(binRenderer->enabled());
}

// The photo button opens the gallery (with the next and back buttons) and takes a photo, flagging
// the lists' arrows; back closes it and clears the flag; the gallery's last photo deleted closes it
// too. Without a gallery the photo buttons change nothing.
TEST_F(Template45SceneTest, ThePhotoButtonsOpenAndCloseTheGallery) {
  game.Write("game/resources/Photo/Card.prefab.json", R"({"name": "card", "components": [
    {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}, {"type": "PhotoGalleryCard"}]})");
  for (const bool withGallery : {true, false}) {
    SCOPED_TRACE(withGallery ? "with the gallery" : "without it");
    std::vector<engine::Handle<engine::Object>> made;
    auto button = [&](const char* name) -> engine::Object& {
      engine::Object& o = *engine::Object::Create(name);
      o.AddComponent<Vantor::PlayObj>();
      made.push_back(o.handle());
      return o;
    };
    engine::Object& photo = button("btn_take_photo");
    engine::Object& back = button("btn_back");
    engine::Object& next = button("btn_next");
    auto* arrow = button("arrow").AddComponent<Vantor::ScrollViewArrow>();
    PhotoGallery* gallery = nullptr;
    if (withGallery) {
      engine::Object& canvas = button("Canvas");
      canvas.AddComponent<engine::Canvas>();
      engine::Object& strip = *engine::Object::Create("strip", &canvas);
      auto* stripRect = strip.AddComponent<engine::RectTransform>();
      stripRect->SetSizeDelta(engine::Vector2(1000, 580));
      engine::Object& g = button("gallery");
      gallery = g.AddComponent<PhotoGallery>();
      gallery->cont = stripRect->HandleAs<engine::RectTransform>();
      gallery->scrollView = gallery->cont;
      gallery->photoCardObj = engine->resources().Load<engine::Prefab>("Photo/Card");
    }
    Vantor::Template45& t = Start();
    next.SetActive(false);
    EXPECT_FALSE(back.activeSelf());
    if (gallery) {
      EXPECT_FALSE(gallery->object().activeSelf());
    }

    photo.GetComponent<Vantor::PlayObj>()->onClick();
    EXPECT_EQ(next.activeSelf(), withGallery);
    EXPECT_EQ(back.activeSelf(), withGallery);
    EXPECT_EQ(photo.activeSelf(), !withGallery);
    EXPECT_EQ(arrow->photoGalleryActive, withGallery);
    if (gallery) {
      EXPECT_TRUE(gallery->object().activeSelf());
      EXPECT_EQ(gallery->photos.size(), 1u) << "the photo is taken";
      Step(2);
      back.GetComponent<Vantor::PlayObj>()->onClick();
      EXPECT_FALSE(gallery->object().activeSelf());
      EXPECT_FALSE(back.activeSelf());
      EXPECT_TRUE(photo.activeSelf());
      EXPECT_FALSE(arrow->photoGalleryActive);

      photo.GetComponent<Vantor::PlayObj>()->onClick();
      Step(2);
      gallery->deletedLastPhoto.Invoke();
      EXPECT_FALSE(gallery->object().activeSelf());
      EXPECT_FALSE(back.activeSelf());
      EXPECT_TRUE(photo.activeSelf());
    }
    engine::RemoveImmediate(&t);
    for (auto& o : made)
      if (o) engine::RemoveImmediate(o.get());
  }
}

// The full-size smart object: with a filter, the active play objects of that id (each then
// disabled); without one, those marked to draw and every placed item, hidden ones too. Children that
// are not in the list are taken off and removed. Switched off, the template's own rule holds.
TEST_F(Template45SceneTest, TheFullSizeSmartListTakesTheWholeFigure) {
  auto obj = [](const char* name, engine::Object* parent = nullptr) -> engine::Object& {
    engine::Object& o = *engine::Object::Create(name, parent);
    o.AddComponent<Vantor::PlayObj>();
    return o;
  };
  engine::Object& body = obj("body");
  body.GetComponent<Vantor::PlayObj>()->shouldDrawIntoSmart = true;
  engine::Object& stray = obj("stray", &body);
  engine::Object& worn = MakeItem("worn");
  worn.SetParent(&body);
  engine::Object& hair = obj("hair");
  hair.GetComponent<Vantor::PlayObj>()->drawIntoSmartByID = "head";
  engine::Object& hiddenHair = obj("hidden hair");
  hiddenHair.GetComponent<Vantor::PlayObj>()->drawIntoSmartByID = "head";
  hiddenHair.SetActive(false);
  engine::Object& other = obj("other");
  Vantor::Template45& t = Start([](Vantor::Template45& t) { t.generateFullSizeSmart = true; });
  auto names = [](const std::vector<engine::Handle<engine::Object>>& list) {
    std::vector<std::string> n;
    for (const auto& o : list) n.push_back(o->name());
    return n;
  };
  const auto stray0 = stray.handle();

  EXPECT_EQ(names(t.GetItemsDrawToSmartList("head")), std::vector<std::string>{"hair"});
  EXPECT_FALSE(hair.GetComponent<Vantor::PlayObj>()->enabled());
  EXPECT_TRUE(other.GetComponent<Vantor::PlayObj>()->enabled());

  const auto all = names(t.GetItemsDrawToSmartList(""));
  EXPECT_EQ(all, (std::vector<std::string>{"body", "worn"}));
  EXPECT_FALSE(body.GetComponent<Vantor::PlayObj>()->enabled());
  Step();
  EXPECT_FALSE(stray0) << "not in the list";
  EXPECT_EQ(worn.parent(), &body) << "in the list";

  t.generateFullSizeSmart = false;
  hiddenHair.SetActive(true);
  EXPECT_EQ(names(t.GetItemsDrawToSmartList("head")), (std::vector<std::string>{"hair", "hidden hair"}));
}

}  // namespace
