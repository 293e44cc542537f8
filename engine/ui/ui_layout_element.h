#pragma once

namespace engine {

// A component that tells the layout pass how big its rectangle wants to be. Values below zero say
// nothing; among the components of an object the highest `layoutPriority` that says something wins
// (the largest value among equals). The Calculate calls come first, children before parents.
class UiLayoutElement {
 public:
  virtual ~UiLayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
