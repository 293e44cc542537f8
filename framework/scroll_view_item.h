#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace Vantor {

// A cell of the dress-up item lists. It takes presses only while `inputAllowed`. So far it keeps
// what the list building gives it; its locks, purchases and clicks join it with the item cells.
class ScrollViewItem : public engine::Component {
  ENGINE_CLASS(ScrollViewItem, engine::Component)

 public:
  bool inputAllowed = true;
  // The item object the cell stands for (a category cell: its item list); none for a remove cell.
  engine::Handle<engine::Object> item;
  int itemID = 0;
  std::string thumbnailID;
  // The list the cell belongs to (its category controller).
  engine::Handle<engine::Component> categoryController;

  static void Describe(engine::ComponentBuilder<ScrollViewItem>& d) {
    d.Field("inputAllowed", &ScrollViewItem::inputAllowed)
        .Field("item", &ScrollViewItem::item)
        .Field("itemID", &ScrollViewItem::itemID)
        .Field("thumbnailID", &ScrollViewItem::thumbnailID)
        .Field("categoryController", &ScrollViewItem::categoryController);
  }

  // A press on the cell's background button.
  virtual void OnClick() {}
};

}  // namespace Vantor
