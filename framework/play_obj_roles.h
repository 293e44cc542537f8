#pragma once

#include <functional>

namespace Vantor {

// Roles a component of a template can play for the play object it sits beside. The framework asks
// for the role, never for the template's component itself.

// A play object carrying this and having a parent leaves its position to it (the lane runner's
// player).
class PlayObjPositionOwner {
 public:
  virtual ~PlayObjPositionOwner() = default;
};

// A play object carrying this is drawn into the scene's smart object when no filter is given (the
// dress-up and decorate items).
class DrawnIntoSmartObject {
 public:
  virtual ~DrawnIntoSmartObject() = default;
};

// The scroll arrows of a scene's item lists and its category lists: the photo gallery hides their
// objects while it takes a photo.
class ItemListScrollArrow {
 public:
  virtual ~ItemListScrollArrow() = default;
};
class ItemCategoryList {
 public:
  virtual ~ItemCategoryList() = default;
};

// A cell of the dress-up item lists: the coin counter's get-coins popup switches its taps off while
// it is open and on again once it has closed.
class ItemListCell {
 public:
  virtual ~ItemListCell() = default;
  virtual void EnableTouches(bool enable) = 0;
};

// A button of the dress-up popups, which give it its click action.
class PopupButton {
 public:
  virtual ~PopupButton() = default;
  virtual void SetClickAction(std::function<void()> action) = 0;
};

}  // namespace Vantor
