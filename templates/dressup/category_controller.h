#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "framework/play_obj_roles.h"
#include "templates/dressup/template45_item.h"

namespace Vantor {

class DecorateItem;
class Template45;

// One scroll list of a dress-up scene: the category list (beside the ScrollViewBuilder) or an item
// list. A picked cell of the category list shows its item list and hides the one before; a picked
// cell of an item list puts its item on (dress-up) or places a copy of it (decorate). It keeps
// incompatible categories apart, shows companion items with their leader, limits the copies,
// colours the picked cell, switches its arrows and runs its teaser scroll at the start.
class CategoryController : public engine::Component, public ItemCategoryList {
  ENGINE_CLASS(CategoryController, engine::Component)

 public:
  enum class GameState { POPUP_BUY = 0, POPUP_GET_MONEY = 1, SHOWING_AD = 2, ENABLED = 3 };

  int itemsLimit = 99;
  // The scroll arrows of this list, at most two.
  std::vector<engine::Handle<engine::Object>> myArrows;
  GameState state = GameState::ENABLED;
  int categoryID = 0;
  std::vector<int> incompatibleCategories;
  // The worn item (dress-up), the last copy (decorate) or, in the category list, the shown list.
  engine::Handle<engine::Object> currentlyActive;
  engine::Handle<engine::AudioSource> audioSource;
  bool decorateMode = false;
  // Copies placed by taps, oldest first.
  std::optional<std::vector<engine::Handle<DecorateItem>>> spawnedItems;

  static void Describe(engine::ComponentBuilder<CategoryController>& d) {
    d.Field("itemsLimit", &CategoryController::itemsLimit)
        .Field("myArrows", &CategoryController::myArrows)
        .Field("categoryID", &CategoryController::categoryID)
        .Field("incompatibleCategories", &CategoryController::incompatibleCategories)
        .Field("currentlyActive", &CategoryController::currentlyActive);
  }

  // A cell of this list was picked: `item` is none for the remove cell, `itemBg` the cell's
  // background and `itemData` the cell's record (none for category cells).
  void ActivateItem(engine::Object* item, engine::Image* itemBg, std::optional<Template45Item> itemData);
  // Puts one stored item back at the start.
  void ActivateItemsOnStart(engine::Object* item, engine::Image* itemBg, std::optional<Template45Item> data,
                            bool dressupMode);
  void CheckIfOneCategoryRemovesOther();
  void RemoveFirstDecorateItem();
  bool ClickedOnAlreadySelectedItem(engine::Object* item, engine::Image* itemBg,
                                    const std::optional<Template45Item>& itemData);
  void RemoveAllItems();
  void CheckIfAddAutomaticallyWithOtherItem(DecorateItem* dItem, bool enable);
  static void SetSelectedColor(engine::Image* itemBg, bool selected);
  // A copy of `item` (which needs a DecorateItem; none without) at its spawn point, or near it when
  // `isNew`, in front of every copy before it.
  engine::Object* SpawnCloneItem(engine::Object& item, std::optional<Template45Item> itemData, bool isNew);
  engine::Vector3 RandomSpawnPosition(const engine::Vector3& originalPosition);
  void CheckToActivateArrows();
  void AssignArrow(engine::Object& arrow) {
    if (myArrows.size() < 2) myArrows.push_back(arrow.handle());
  }
  engine::Object* GetCurrentlyActive() const { return currentlyActive.get(); }
  // The teaser scroll: the content starts scrolled down and runs back to its top.
  engine::Routine StartScroll();
  // Ends a running teaser scroll (a press on one of the list's cells).
  void StopScroll() { teaserStopped_ = true; }

  // The scroll rect's content and the list's own rect, when both exist.
  bool ContentFits() const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  static Template45* Owner();
  bool teaserStopped_ = false;
};

}  // namespace Vantor
