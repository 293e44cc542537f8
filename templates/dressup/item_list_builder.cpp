/*
 * Builds the scrolling lists of a dress-up scene: one category list, plus one item list for each
 * category. AddMainCategory fills the builder's own list and records its cells in categories;
 * AddSecondaryCategory then copies the list template, fills the copy, hides it and hands it to the
 * cell at index categoriesFilled. The categories must therefore be recorded first, or an item list
 * has no cell to attach to. Both paths meet in FillList, which sets position, name and lock for a
 * cell, while AddNewImage creates its objects and CreateItemLock its badges.
 */
#include "templates/dressup/item_list_builder.h"

#include <string>

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/play_obj.h"
#include "templates/dressup/button.h"
#include "templates/dressup/scroll_view_item.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ItemListBuilder);

namespace {

// Adds the rect transform when the object has none, so callers can size and place a newly created
// object without checking first.
engine::RectTransform& Rect(engine::Object& o) {
  auto* r = o.GetComponent<engine::RectTransform>();
  return r ? *r : *o.AddComponent<engine::RectTransform>();
}

engine::Object& UiChild(const std::string& name, engine::Transform& parent, const engine::Vector2& size) {
  engine::Object& o = *engine::Object::Create(name, &parent.object());
  Rect(o).SetSizeDelta(size);
  return o;
}

// A missing model, or one without a sprite renderer, gives a null sprite: the badge object is
// still made, only without a picture.
std::shared_ptr<engine::Sprite> SpriteOf(const engine::Object* model) {
  const auto* renderer = model ? model->GetComponent<engine::SpriteRenderer>() : nullptr;
  return renderer ? renderer->sprite : nullptr;
}

void Badge(engine::Object& o, float scale, const engine::Vector2& at) {
  o.transform().SetLocalScale(engine::Vector3(scale, scale, 0));
  Rect(o).SetAnchoredPosition(at);
}

engine::Object& PictureBadge(const std::string& name, engine::Transform& parent,
                             const std::shared_ptr<engine::Sprite>& sprite, const engine::Vector2& size) {
  engine::Object& o = UiChild(name, parent, size);
  o.AddComponent<engine::Image>()->sprite = sprite;
  return o;
}

engine::Object& TextBadge(const std::string& name, engine::Transform& parent, int value, int fontSize) {
  engine::Object& o = *engine::Object::Create(name, &parent.object());
  Rect(o);
  auto* text = o.AddComponent<engine::Text>();
  text->text = std::to_string(value);
  text->fontSize = fontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  return o;
}

}  // namespace

// The first positive requirement wins, so an item with level 5 and 100 coins gives
// LOCKED_WITH_LEVEL and a price of 5. The price is reset first and stays 0 for an ad lock and for
// no lock; a null item, or one without a PlayObj, counts as unlocked.
ItemListBuilder::LockType ItemListBuilder::LockOf(const engine::Object* item, int& price) {
  price = 0;
  const PlayObj* obj = item ? item->GetComponent<PlayObj>() : nullptr;
  if (!obj) return LockType::LOCKED_NONE;
  if (obj->lockedWithLevel > 0) {
    price = obj->lockedWithLevel;
    return LockType::LOCKED_WITH_LEVEL;
  }
  if (obj->lockedWithCoins > 0) {
    price = obj->lockedWithCoins;
    return LockType::LOCKED_WITH_COINS;
  }
  return obj->lockedWithAd ? LockType::LOCKED_WITH_AD : LockType::LOCKED_NONE;
}

void ItemListBuilder::WarnAndUseMainCamera() {
  if (!scrollViewTemplate)
    engine::GetLog().Warning(std::string(ClassName()) + ": the list template (scrollViewTemplate) is missing");
  if (!backgroundSprite) engine::GetLog().Warning("Missing Background Sprite");
  if (!removeItemSprite) engine::GetLog().Warning("Missing Remove Item Sprite");
  // Needs both a canvas above the builder and a main camera; when either is absent the canvas
  // keeps its render mode.
  if (auto* canvas = object().GetComponentInParent<engine::Canvas>())
    if (engine::Camera* camera = engine::Camera::main()) {
      canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
      canvas->worldCamera = camera->HandleAs<engine::Camera>();
    }
}

void ItemListBuilder::StartListScrolls() {
  for (CategoryController* list : engine::Engine::Current().FindComponentsOfType<CategoryController>()) {
    list->CheckToActivateArrows();
    // The routine is started on this builder, not on the list that it scrolls.
    StartRoutine(list->StartScroll());
  }
}

// Gives null when either level is missing. The methods that fill a list turn that into an
// exception, since they have nowhere to put cells.
engine::Object* ItemListBuilder::ContentOf(engine::Object& list) {
  engine::Object* viewport = list.GetChild(0);
  return viewport ? viewport->GetChild(0) : nullptr;
}

// Pictures and items are matched by index, and the pictures set the number of cells. Null items
// means a plain picture list: no lock is looked up and the cells keep their default item and
// itemID. If items is shorter than pictures, the surplus cells get an empty item and no lock.
void ItemListBuilder::FillList(engine::Object& content, const std::vector<Template45Category>& pictures,
                               const std::vector<engine::Handle<engine::Object>>* items, float spacing, float cellScale,
                               const std::string& prefix, CategoryController* controller, int firstItemID,
                               bool keepThumbnails) {
  const int n = static_cast<int>(pictures.size());
  // There is one gap fewer than there are cells: three cells with a spacing of 10 need 3 * 150 + 2
  // * 10 = 470.
  const float height = static_cast<float>(n) * kCellSize + static_cast<float>(n - 1) * spacing;
  Rect(content).SetSizeDelta(engine::Vector2(0, height));
  for (int i = 0; i < n; ++i) {
    const engine::Object* item = items && i < static_cast<int>(items->size()) ? (*items)[i].get() : nullptr;
    int price = 0;
    const LockType kind = items ? LockOf(item, price) : LockType::LOCKED_NONE;
    // Gives cell centres from the top down, symmetric around zero. With three cells and a spacing
    // of 10, the height of 470 puts them at 160, 0 and -160.
    const float y = height / 2 - kCellSize / 2 - static_cast<float>(i) * (kCellSize + spacing);
    engine::Object& cell = AddNewImage(content.transform(), pictures[i], y, cellScale, kind, price);
    // AddNewImage returns the inner cell, so its background is reached as the parent; both then
    // get the same name, such as "category 2".
    engine::Object& background = *cell.parent();
    const std::string name = prefix + std::to_string(i);
    cell.SetName(name);
    background.SetName(name);
    background.AddComponent<Button>()->enabledClick = false;
    if (auto* cellItem = cell.GetComponent<ScrollViewItem>()) {
      if (items) {
        cellItem->item = i < static_cast<int>(items->size()) ? (*items)[i] : engine::Handle<engine::Object>();
        cellItem->itemID = i + firstItemID;
      }
      if (keepThumbnails) cellItem->thumbnailID = pictures[i].itemID;
      if (controller) cellItem->categoryController = controller->HandleAs<CategoryController>();
    }
    // Has to follow AddNewImage, which has already scaled the cell by cellScale. The older layout
    // replaces that scale, so there cellScale only influences the ad and coin badges.
    if (oldTemplate) cell.transform().SetLocalScale(engine::Vector3(0.7f, 0.7f, 0.7f));
  }
}

void ItemListBuilder::AddMainCategory(std::vector<Template45Category> categoriesImages, float spaceBetweenItems,
                                      float categorySize, const std::vector<engine::Handle<engine::Object>>* items) {
  std::vector<engine::Handle<engine::Object>> withRemove;
  if (items) {
    withRemove = *items;
    if (showRemoveButton) {
      // The empty handle and the remove picture go to the front of both vectors together, which
      // keeps each item beside its own picture. Both vectors are copies, so the caller's data is
      // unchanged.
      withRemove.insert(withRemove.begin(), engine::Handle<engine::Object>());
      categoriesImages.insert(categoriesImages.begin(), Template45Category{removeItemSprite, nullptr, ""});
    }
  }
  categories.clear();
  engine::Object* content = ContentOf(object());
  if (!content) throw std::logic_error("ScrollViewBuilder.AddMainCategory: " + name() + " has no content rect");
  auto* controller = object().GetComponent<CategoryController>();
  if (controller) controller->categoryID = 0;
  // Numbering starts at -1 so that a remove cell in front gets -1 and the first supplied item gets
  // 0. Without items the cells receive no controller here.
  FillList(*content, categoriesImages, items ? &withRemove : nullptr, spaceBetweenItems, categorySize, "category ",
           items ? controller : nullptr, -1, false);
  // Each child of the content is a background whose first child is the cell. The order is kept
  // because AddSecondaryCategory finds its category by index.
  for (int i = 0; i < content->childCount(); ++i)
    if (engine::Object* cell = content->GetChild(i)->GetChild(0)) categories.push_back(cell->handle());
  AssignArrowsForMainCategory(items);
}

// The arrows are found by object name among the scene's PlayObj components. A main list that holds
// items uses the item arrows, and a plain category list uses the category arrows.
void ItemListBuilder::AssignArrowsForMainCategory(const std::vector<engine::Handle<engine::Object>>* items) {
  auto* controller = object().GetComponent<CategoryController>();
  if (!controller) return;
  const char* up = items ? "scroll_itm_up_btn" : "scroll_cat_up_btn";
  const char* down = items ? "scroll_itm_dn_btn" : "scroll_cat_dn_btn";
  for (PlayObj* obj : engine::Engine::Current().FindComponentsOfType<PlayObj>())
    if (obj->object().name() == up || obj->object().name() == down) controller->AssignArrow(obj->object());
}

engine::Object* ItemListBuilder::AddSecondaryCategory(std::vector<Template45Category> sprites,
                                                      std::vector<engine::Handle<engine::Object>> items,
                                                      float spaceBetweenItems, float itemSize,
                                                      float spaceBetweenColumns, int id) {
  // Shifts both vectors as AddMainCategory does, but item lists are numbered from 0, so a remove
  // cell gets itemID 0 and the first real item gets 1.
  if (showRemoveButton) {
    items.insert(items.begin(), engine::Handle<engine::Object>());
    sprites.insert(sprites.begin(), Template45Category{removeItemSprite, nullptr, ""});
  }
  engine::Object* list = CreateScrollView(spaceBetweenColumns);
  if (!list) return nullptr;
  auto* controller = list->GetComponent<CategoryController>();
  // Must be set before the fill, because FillScrollViewWithImages reads it back for the cell
  // names: id 2 gives "item 2-0", "item 2-1" and so on.
  if (controller) controller->categoryID = id;
  FillScrollViewWithImages(sprites, items, spaceBetweenItems, itemSize, *list);
  if (controller)
    for (PlayObj* obj : engine::Engine::Current().FindComponentsOfType<PlayObj>())
      if (obj->object().name() == "scroll_itm_up_btn" || obj->object().name() == "scroll_itm_dn_btn")
        controller->AssignArrow(obj->object());
  // The whole list is turned a quarter and its cells are turned back in AddNewImage. The move down
  // uses the scaled width: a width of 200 at scale 0.5 lowers the list by 100.
  if (horizontal) {
    engine::RectTransform& r = Rect(*list);
    list->transform().SetLocalEulerAngles(engine::Vector3(0, 0, 90));
    r.SetAnchoredPosition(engine::Vector2(scrollViewPosition.x,
                                          r.anchoredPosition().y - r.rect().width * list->transform().localScale().x));
  }
  list->SetActive(false);
  // Links the list to its category cell through the cell's item. The counter advances even if no
  // cell was found, but a missing template returns earlier and uses up no category.
  if (categoriesFilled < static_cast<int>(categories.size()))
    if (engine::Object* cell = categories[categoriesFilled].get())
      if (auto* cellItem = cell->GetComponent<ScrollViewItem>()) cellItem->item = list->handle();
  ++categoriesFilled;
  return list;
}

engine::Object* ItemListBuilder::CreateScrollView(float spaceBetweenColumns) {
  if (!scrollViewTemplate) {
    engine::GetLog().Warning("ScrollViewBuilder.CreateScrollView: the list template is missing");
    return nullptr;
  }
  auto* canvas = object().GetComponentInParent<engine::Canvas>();
  // The copy goes directly under the canvas when there is one, otherwise beside the builder.
  engine::Object* parent = canvas ? &canvas->object() : object().parent();
  engine::Handle<engine::Object> copy = engine::Instantiate(*scrollViewTemplate, parent);
  engine::RectTransform& own = Rect(object());
  engine::RectTransform& r = Rect(*copy);
  const engine::Vector3 here = transform().localPosition();
  const float z = copy->transform().localPosition().z;
  // Places the copy one scaled builder width plus the gap to the right: from x = 100, with width
  // 200, scale 0.5 and a gap of 20, it lands at 220. The depth stays that of the template.
  copy->transform().SetLocalPosition(
      engine::Vector3(here.x + own.rect().width * transform().localScale().x + spaceBetweenColumns, here.y, z));
  copy->transform().SetLocalScale(transform().localScale());
  r.SetSizeDelta(own.sizeDelta());
  return copy.get();
}

void ItemListBuilder::FillScrollViewWithImages(const std::vector<Template45Category>& sprites,
                                               const std::vector<engine::Handle<engine::Object>>& items,
                                               float spaceBetweenItems, float itemSize, engine::Object& newScrollView) {
  engine::Object* content = ContentOf(newScrollView);
  if (!content) throw std::logic_error("ScrollViewBuilder: the list template has no content rect");
  auto* controller = newScrollView.GetComponent<CategoryController>();
  const int id = controller ? controller->categoryID : 0;
  FillList(*content, sprites, &items, spaceBetweenItems, itemSize, "item " + std::to_string(id) + "-", controller, 0,
           true);
}

engine::Object& ItemListBuilder::CreateImageBackground(engine::Transform& parent, float position) {
  engine::Object& background = UiChild("background", parent, engine::Vector2(kCellSize, kCellSize));
  auto* image = background.AddComponent<engine::Image>();
  // The older layout takes the circle even if backgroundSprite is set. With neither, a nearly
  // opaque white square stands in.
  if (oldTemplate) {
    image->sprite = circleBackground;
  } else if (backgroundSprite) {
    image->sprite = backgroundSprite;
  } else {
    image->color = engine::Color(1, 1, 1, 0.9f);
  }
  Rect(background).SetAnchoredPosition(engine::Vector2(0, position));
  if (oldTemplate) background.transform().SetLocalScale(engine::Vector3(0.9f, 0.9f, 0));
  return background;
}

engine::Object& ItemListBuilder::AddNewImage(engine::Transform& parent, const Template45Category& category,
                                             float position, float itemSize, LockType lockType, int price) {
  engine::Object& background = CreateImageBackground(parent, position);
  engine::Object& cell = *engine::Object::Create("cell", &background);
  engine::RectTransform& r = Rect(cell);
  // Stays square when there is no picture or no texture, so the fit below then gives a full 150 by
  // 150 cell.
  engine::Vector2 natural(kCellSize, kCellSize);
  if (category.sprite) {
    cell.AddComponent<engine::Image>()->sprite = category.sprite;
    if (const auto& texture = category.sprite->texture())
      natural = engine::Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  } else {
    // No skeletal graphic in the interface toolkit: the cell keeps its collider and its badges.
    engine::GetLog().Warning("ScrollViewBuilder.AddNewImage: no picture for " + parent.object().name());
  }
  // Scales the longer side to 150 and keeps the proportions: a 300 by 200 texture becomes 150 by
  // 100, and a 100 by 200 one becomes 75 by 150.
  const engine::Vector2 fitted = natural.x < natural.y ? engine::Vector2(natural.x * kCellSize / natural.y, kCellSize)
                                                       : engine::Vector2(kCellSize, natural.y * kCellSize / natural.x);
  // The collider covers the full square whatever the picture's proportions, so narrow pictures
  // have the same touch area as square ones.
  cell.AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(kCellSize, kCellSize));
  r.SetSizeDelta(fitted);
  r.SetAnchoredPosition(engine::Vector2(0, 0));
  // Cancels the 90 degree turn of a horizontal list, so the picture stays upright.
  if (horizontal) cell.transform().SetLocalEulerAngles(engine::Vector3(0, 0, -90));
  cell.transform().SetLocalScale(engine::Vector3(itemSize, itemSize, 0));
  cell.AddComponent<ScrollViewItem>();
  if (lockType == LockType::LOCKED_WITH_AD) {
    CreateItemLock(cell.transform(), itemSize, itemSize, lockType, 0);
  } else if (lockType != LockType::LOCKED_NONE) {
    CreateItemLock(cell.transform(), itemSize, itemSize, lockType, price);
  }
  return cell;
}

// Badges are children of the cell and inherit its scale. Ad and coin badges divide their scale and
// offset by itemSize to cancel that: at itemSize 0.5 an ad badge gets scale 1.2 and offset -100,
// which the cell brings back to 0.6 and -50. itemSize must therefore not be zero. Only the main
// plate is returned; the other parts are its siblings under the cell.
engine::Object* ItemListBuilder::CreateItemLock(engine::Transform& parent, float /*position*/, float itemSize,
                                                LockType lockType, int price) {
  const bool old = oldTemplate;
  switch (lockType) {
    case LockType::LOCKED_WITH_AD: {
      engine::Object& o = PictureBadge("ad_lock", parent, SpriteOf(adLock.get()), engine::Vector2(196, 104));
      Badge(o, (old ? 0.9f : 0.6f) / itemSize, engine::Vector2(0, (old ? -70.0f : -50.0f) / itemSize));
      return &o;
    }
    case LockType::LOCKED_WITH_COINS: {
      const float scale = (old ? 1.0f : 0.7f) / itemSize;
      const engine::Vector2 at(0, (old ? -65.0f : -45.0f) / itemSize);
      engine::Object* model = coinLock.get();
      engine::Object& plate = PictureBadge("coins_lock", parent, SpriteOf(model), engine::Vector2(180, 78));
      Badge(plate, scale, at);
      // The second plate takes its picture from the model's first child and shares the scale and
      // place of the first, so the two coincide.
      engine::Object& shortOf = PictureBadge("not_enough_coins", parent, SpriteOf(model ? model->GetChild(0) : nullptr),
                                             engine::Vector2(180, 78));
      Badge(shortOf, scale, at);
      Badge(TextBadge("price_text", parent, price, 35), scale, at);
      return &plate;
    }
    case LockType::LOCKED_WITH_LEVEL: {
      // Level badges are not divided by itemSize, so they grow and shrink with the cell.
      const float scale = old ? 1.3f : 1.0f;
      engine::Object* model = levelLock.get();
      Badge(PictureBadge("lock_arc", parent, SpriteOf(model ? model->FindChild("lock_arc") : nullptr),
                         engine::Vector2(35, 35)),
            scale, engine::Vector2(0, 18.4f));
      engine::Object& padlock = PictureBadge("level_lock", parent, SpriteOf(model), engine::Vector2(60, 60));
      Badge(padlock, scale, engine::Vector2(0, -10));
      Rect(TextBadge("level_text", parent, price, old ? 45 : 35)).SetAnchoredPosition(engine::Vector2(2.2f, -9.7f));
      return &padlock;
    }
    case LockType::LOCKED_NONE:
      break;
  }
  return nullptr;
}

}  // namespace Vantor
