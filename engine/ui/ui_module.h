#pragma once

#include <string>
#include <vector>

#include "engine/engine_module.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"

namespace engine {

class Engine;
class InputField;
class Object;
class RectTransform;

// The UI's part in each frame, created with the first canvas. Before the pointers are routed (and
// again after the frame's logic, before drawing) it sizes the root canvases to the screen and lays
// out every canvas's tree and the rectangles marked for rebuild. It gives the pointer events its hit
// test, so the UI is hit before any collider, and sends the mouse wheel to the UiScrollHandler
// nearest the graphic under the mouse. Typed text goes to the focused input field.
class UiModule : public EngineModule {
 public:
  explicit UiModule(Engine& engine);
  int order() const override { return -60; }

  void OnEarlyFrame() override;
  void OnLateFrameUpdate() override;

  // Sizes the canvases and runs the layout now.
  void UpdateLayouts();
  void MarkForRebuild(RectTransform& rect);
  // The object of the topmost UI graphic at a screen point, or none.
  Handle<Object> HitTest(const Vector2& screen);

  // Text typed on the keyboard, for the focused input field (nothing when none is focused).
  void TypeText(const std::string& utf8);
  InputField* focusedInputField() const;
  void SetFocusedInputField(InputField* field);

 private:
  void RouteScroll();

  Engine& engine_;
  std::vector<Handle<Component>> marked_;
  Handle<Component> focused_;
};

}  // namespace engine
