#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "framework/play_obj.h"
#include "framework/play_obj_roles.h"

namespace Vantor {

// A list of a scene's item lists (the category list or one item list). So far it keeps what the
// list building gives it and records the run-time calls it gets (`recordedCalls`); its categories,
// arrows and teaser scroll join it with the list controller.
class CategoryController : public engine::Component, public ItemCategoryList {
  ENGINE_CLASS(CategoryController, engine::Component)

 public:
  int categoryID = 0;
  // The scroll arrows of this list, at most two.
  std::vector<engine::Handle<PlayObj>> arrows;
  // The item list shown now (of a category list).
  engine::Handle<engine::Object> currentlyActive;
  std::vector<std::string> recordedCalls;

  static void Describe(engine::ComponentBuilder<CategoryController>& d) {
    d.Field("categoryID", &CategoryController::categoryID)
        .Field("arrows", &CategoryController::arrows)
        .Field("currentlyActive", &CategoryController::currentlyActive);
  }

  void AssignArrow(PlayObj& arrow) {
    if (arrows.size() < 2) arrows.push_back(arrow.HandleAs<PlayObj>());
  }
  void CheckToActivateArrows() { recordedCalls.push_back("CheckToActivateArrows"); }
  engine::Routine StartScroll() {
    recordedCalls.push_back("StartScroll");
    co_return;
  }
};

}  // namespace Vantor
