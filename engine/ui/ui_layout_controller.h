#pragma once

namespace engine {

// A component that sets rectangles in the layout pass: its own (fitters) or its children's (layout
// groups). Parents are set before children, widths before heights; on one object, controllers of
// the object's own rectangle go before those of its children.
class UiLayoutController {
 public:
  virtual ~UiLayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // True for controllers that size their own rectangle.
  virtual bool controlsSelf() const { return false; }
};

}  // namespace engine
