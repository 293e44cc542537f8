#pragma once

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

}  // namespace Vantor
