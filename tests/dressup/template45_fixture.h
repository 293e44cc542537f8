#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "dressup_fixture.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "support/scripted_ad_service.h"
#include "templates/dressup/button.h"
#include "templates/dressup/category_controller.h"
#include "templates/dressup/decorate_item.h"
#include "templates/dressup/item_list_builder.h"
#include "templates/dressup/popup_buy.h"
#include "templates/dressup/scroll_view_arrow.h"
#include "templates/dressup/scroll_view_builder.h"
#include "templates/dressup/scroll_view_item.h"
#include "templates/dressup/template45.h"

// The locks of an item: coins, a level, a rewarded ad.
struct Lock {
  int coins = 0;
  int level = 0;
  bool ad = false;
};

// The dress-up fixture with running rewarded ads (the tests' scripted connector), the main object
// "Kestrova", a buy popup, and lists built in code the way the list builder lays them: a list object
// (rect, scroll rect, controller) → viewport → content → one background (image, Button) per cell →
// the cell (its ScrollViewItem and the builder's lock badges). Items are inactive play objects
// with a DecorateItem.
class Template45Fixture : public DressupTest {
 protected:
  using Item = Vantor::ScrollViewItem;
  using List = Vantor::CategoryController;

  void SetUp() override {
    DressupTest::SetUp();
    hook = test_support::ScriptedAds::Enable();
    GameFrame();
    mainObject = engine::Object::Create("Kestrova");
    auto popup = engine::Object::Create("buy_popup");
    buyPopup = popup->AddComponent<Vantor::PopupBuy>();
    builderObject = engine::Object::Create("builder parts");
    builder = builderObject->AddComponent<Vantor::ItemListBuilder>();
  }
  void TearDown() override {
    Kestrova::AppConfig::settings.reset();
    DressupTest::TearDown();
  }

  engine::Object& MakeItem(const std::string& name, Lock lock = {}, engine::Vector3 at = {2, 1, 0}) {
    engine::Object& o = *engine::Object::Create(name);
    o.transform().SetPosition(at);
    auto* obj = o.AddComponent<Vantor::PlayObj>();
    obj->objectID = name;
    obj->lockedWithCoins = lock.coins;
    obj->lockedWithLevel = lock.level;
    obj->lockedWithAd = lock.ad;
    o.AddComponent<Vantor::DecorateItem>();
    o.SetActive(false);
    return o;
  }

  // A list of category `id` with one cell per item (an empty entry: the remove cell), itemIDs from
  // `firstID`. `withBuilder` makes it the category list.
  List& MakeList(int id, const std::vector<engine::Object*>& items, int firstID = 0, bool withBuilder = false) {
    engine::Object& list = *engine::Object::Create("list " + std::to_string(id));
    // At the canvas's scale (a hundredth of a unit), far left of the screen: out of the finger's way
    // (the cells' colliders take presses of their own) and of the dropped copies'.
    list.transform().SetPosition(engine::Vector3(-20, 0, 0));
    list.transform().SetLocalScale(engine::Vector3(0.01f, 0.01f, 1));
    list.AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(170, 600));
    auto* scroll = list.AddComponent<engine::ScrollRect>();
    auto* controller = list.AddComponent<List>();
    controller->categoryID = id;
    if (withBuilder) list.AddComponent<Vantor::ScrollViewBuilder>();
    engine::Object& viewport = *engine::Object::Create("viewport", &list);
    viewport.AddComponent<engine::RectTransform>();
    engine::Object& content = *engine::Object::Create("content", &viewport);
    scroll->content = content.AddComponent<engine::RectTransform>()->HandleAs<engine::RectTransform>();
    for (std::size_t i = 0; i < items.size(); ++i) {
      int price = 0;
      const auto kind = Vantor::ItemListBuilder::LockOf(items[i], price);
      engine::Object& cell =
          builder->AddNewImage(content.transform(), {}, -160.0f * static_cast<float>(i), 1, kind, price);
      cell.parent()->AddComponent<Vantor::Button>()->enabledClick = false;
      auto* item = cell.GetComponent<Item>();
      item->item = items[i] ? items[i]->handle() : engine::Handle<engine::Object>();
      item->itemID = static_cast<int>(i) + firstID;
      item->categoryController = controller->HandleAs<List>();
    }
    return *controller;
  }

  // The template on the main camera, set up by `configure` before it is created; then two frames.
  Vantor::Template45& Start(const std::function<void(Vantor::Template45&)>& configure = {}) {
    tmpl = camera->object().AddComponent<Vantor::Template45>();
    tmpl->sceneID = "9";
    tmpl->dressupMode = true;
    if (configure) configure(*tmpl);
    Step(2);
    return *tmpl;
  }

  static Item& CellOf(const List& list, int index) {
    engine::Object* content = list.object().FindChild("viewport/content");
    return *content->GetChild(index)->GetChild(0)->GetComponent<Item>();
  }
  // A tap on a cell: the finger comes down at `at`, the cell takes the press, the finger lifts at
  // `at` + `drag`.
  void Tap(Item& cell, engine::Vector3 drag = {0, 0, 0}, engine::Vector3 at = {-3, 0, 0}) {
    Finger(at, true);
    Step();
    cell.OnColliderPressed();
    Finger(at + drag, true);
    Step();
    Finger(at + drag, false);
    Step();
  }
  static bool Shown(const engine::Object& o) { return o.activeSelf(); }
  std::string Used() { return Kestrova::SavedData::GetString("_Scene_id_9_Used_Items", "<none>"); }
  std::string Bought() { return Kestrova::SavedData::GetString("_Scene_id_9_Purchased_Items", "<none>"); }

  std::shared_ptr<test_support::ScriptedAdService> hook;
  engine::Handle<engine::Object> mainObject;
  engine::Handle<engine::Object> builderObject;
  Vantor::ItemListBuilder* builder = nullptr;
  Vantor::PopupBuy* buyPopup = nullptr;
  Vantor::Template45* tmpl = nullptr;
};
