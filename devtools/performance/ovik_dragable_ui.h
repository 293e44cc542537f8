#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/pointer/begin_drag_handler.h"
#include "engine/pointer/drag_handler.h"

namespace engine {
class Button;
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace Kestrova::PerformanceMonitor {

// A panel that follows the finger that drags it, keeping the grip point under the finger, with a
// button that expands and collapses it (its height is then its children's plus 50).
class OvikDragableUI : public engine::Component, public engine::BeginDragHandler, public engine::DragHandler {
  ENGINE_CLASS(OvikDragableUI, engine::Component)

 public:
  static constexpr const char* EXPAND_TEXT = "Expand";
  static constexpr const char* COLLAPSE_TEXT = "Collapse";

  engine::Vector3 position;
  engine::Vector3 offset;
  engine::Handle<engine::RectTransform> rectTransform;
  engine::Handle<engine::Button> expandCollapseButton;
  engine::Handle<engine::Text> expandCollapseButtonText;
  engine::Handle<engine::Object> rootPanel;
  bool expanded = false;

  static void Describe(engine::ComponentBuilder<OvikDragableUI>& d);

  void OnDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  virtual void OnExpand() {}
  virtual void OnCollapse() {}
  void ToggleExpanded();

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  void MoveTo(const engine::Vector3& world);

  int clickListener_ = 0;
};

}  // namespace Kestrova::PerformanceMonitor
