#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/render/sprite.h"
#include "engine/transform.h"
#include "templates/dressup/category_controller.h"
#include "templates/dressup/template45_category.h"

namespace Vantor {

// What the two scroll-list builders share: their scene settings and the operations that build the
// category list, the item lists, their cells, backgrounds, names and lock badges ahead of play
// (nothing in the running game calls them; the built lists are stored in the scenes). A cell is
// 150 × 150 interface units; the lists run vertically (turned 90 degrees when `horizontal`).
class ItemListBuilder : public engine::Component {
  ENGINE_CLASS(ItemListBuilder, engine::Component)

 public:
  enum class LockType { LOCKED_WITH_COINS = 0, LOCKED_WITH_AD = 1, LOCKED_WITH_LEVEL = 2, LOCKED_NONE = 3 };

  static constexpr float kCellSize = 150;

  bool horizontal = false;
  bool showRemoveButton = false;
  // An item list: a scroll rect with a category controller; its first child's first child is the
  // content.
  std::shared_ptr<engine::Prefab> scrollViewTemplate;
  std::vector<engine::Handle<engine::Object>> categories;
  std::shared_ptr<engine::Sprite> removeItemSprite;
  engine::Handle<engine::Object> coinLock;
  engine::Handle<engine::Object> adLock;
  engine::Handle<engine::Object> levelLock;
  std::shared_ptr<engine::Sprite> backgroundSprite;
  std::shared_ptr<engine::Sprite> circleBackground;
  engine::Vector2 scrollViewPosition;
  // The older layout: round backgrounds at 0.9, cells at 0.7, other badge scales.
  bool oldTemplate = false;
  int categoriesFilled = 0;

  static void Describe(engine::ComponentBuilder<ItemListBuilder>& d) {
    d.Field("horizontal", &ItemListBuilder::horizontal)
        .Field("showRemoveButton", &ItemListBuilder::showRemoveButton)
        .Field("scrollViewTemplate", &ItemListBuilder::scrollViewTemplate)
        .Field("categories", &ItemListBuilder::categories)
        .Field("removeItemSprite", &ItemListBuilder::removeItemSprite)
        .Field("coinLock", &ItemListBuilder::coinLock)
        .Field("adLock", &ItemListBuilder::adLock)
        .Field("levelLock", &ItemListBuilder::levelLock)
        .Field("backgroundSprite", &ItemListBuilder::backgroundSprite)
        .Field("circleBackground", &ItemListBuilder::circleBackground)
        .Field("scrollViewPosition", &ItemListBuilder::scrollViewPosition)
        .Field("oldTemplate", &ItemListBuilder::oldTemplate);
  }

  // The lock an item's play object asks for: level first, then coins, then an ad; `price` is the
  // level or the coins.
  static LockType LockOf(const engine::Object* item, int& price);

  // The category list on the builder's own list; `items` (one per picture, or none) become the
  // category cells' item objects.
  void AddMainCategory(std::vector<Template45Category> categoriesImages, float spaceBetweenItems, float categorySize,
                       const std::vector<engine::Handle<engine::Object>>* items);
  void AssignArrowsForMainCategory(const std::vector<engine::Handle<engine::Object>>* items);
  // One item list beside the builder, hidden, attached to the next category cell.
  engine::Object* AddSecondaryCategory(std::vector<Template45Category> sprites,
                                       std::vector<engine::Handle<engine::Object>> items, float spaceBetweenItems,
                                       float itemSize, float spaceBetweenColumns, int id);
  engine::Object* CreateScrollView(float spaceBetweenColumns);
  void FillScrollViewWithImages(const std::vector<Template45Category>& sprites,
                                const std::vector<engine::Handle<engine::Object>>& items, float spaceBetweenItems,
                                float itemSize, engine::Object& newScrollView);
  engine::Object& CreateImageBackground(engine::Transform& parent, float position);
  engine::Object& AddNewImage(engine::Transform& parent, const Template45Category& category, float position,
                              float itemSize, LockType lockType, int price);
  engine::Object* CreateItemLock(engine::Transform& parent, float position, float itemSize, LockType lockType,
                                 int price);

 protected:
  // The content rect of a list object: its first child's first child.
  static engine::Object* ContentOf(engine::Object& list);
  // The start of both builders' first frame: a warning for each missing picture or template, and
  // the canvas drawn with the main camera.
  void WarnAndUseMainCamera();
  // Every active list checks its arrows and starts its teaser scroll.
  void StartListScrolls();

 private:
  // Lays out the cells of one list on `content` and names them `prefix` + index.
  void FillList(engine::Object& content, const std::vector<Template45Category>& pictures,
                const std::vector<engine::Handle<engine::Object>>* items, float spacing, float cellScale,
                const std::string& prefix, CategoryController* controller, int firstItemID, bool keepThumbnails);
};

}  // namespace Vantor
