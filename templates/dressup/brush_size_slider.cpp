/*
 * Turns a drag into a knob position, from which the knob's scale and the layer's brush width are
 * both computed.
 */
#include "templates/dressup/brush_size_slider.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/transform.h"
#include "templates/dressup/template44_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(BrushSizeSlider);

void BrushSizeSlider::OnFirstFrame() { transform().SetLocalPosition(engine::Vector3(0, 0, 0)); }

void BrushSizeSlider::OnDrag(engine::PointerEventData& event) {
  auto& t = transform();
  if (t.eulerAngles().z != 0) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 pointer = camera->ScreenToWorldPoint(engine::Vector3(event.position.x, event.position.y, 0));
  // The pointer is in world space but the limits are in the parent's, so the knob is placed first
  // and its local x clamped afterwards.
  t.SetPosition(engine::Vector3(pointer.x, 0, 0));
  const float x = std::clamp(t.localPosition().x, -2.0f, 2.0f);
  t.SetLocalPosition(engine::Vector3(x, 0, 0));
  // The scale runs from 1 at x = −2 to about 2.33 at x = 2.
  const float scale = (x + 5) / 3;
  t.SetLocalScale(engine::Vector3(scale, scale, scale));
  if (auto* l = layer.get()) l->SetBrushWidth((x * 4 + 10) * 2);
}

}  // namespace Vantor
