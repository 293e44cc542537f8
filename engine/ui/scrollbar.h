#pragma once

#include "engine/pointer/drag_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider_direction.h"
#include "engine/ui/ui_value_event.h"

namespace engine {

class RectTransform;

// A handle of `size` (0..1 of the track) at `value` (0..1) along its parent, the track. Dragging
// moves it with the pointer; pressing on the track jumps it there.
class Scrollbar : public Selectable, public DragHandler {
  ENGINE_BUILTIN_CLASS(Scrollbar, Selectable)

 public:
  Handle<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  UiValueEvent<float> onValueChanged;

  static void Describe(ComponentBuilder<Scrollbar>& d);

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  void SetSize(float size);

  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;

 protected:
  void OnEnabled() override;

 private:
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& event);
  float value_ = 0;
  float size_ = 0.2f;
};

}  // namespace engine
