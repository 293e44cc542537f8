#pragma once

#include "engine/pointer/drag_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider_direction.h"
#include "engine/ui/ui_value_event.h"

namespace engine {

class RectTransform;

// A value between `minValue` and `maxValue` (whole numbers only when `wholeNumbers`), shown by a fill
// rectangle stretched from the start to the value and a handle at the value, both anchored in their
// parents. Pressing or dragging sets the value from the pointer's place along the handle's (else the
// fill's, else the slider's own) parent rectangle.
class Slider : public Selectable, public DragHandler {
  ENGINE_BUILTIN_CLASS(Slider, Selectable)

 public:
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UiValueEvent<float> onValueChanged;

  static void Describe(ComponentBuilder<Slider>& d);

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float value);

  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;

 protected:
  void OnEnabled() override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& event);
  float value_ = 0;
};

}  // namespace engine
