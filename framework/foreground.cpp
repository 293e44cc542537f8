/*
 * Shifts a layer each late frame by the followed object's scaled movement since the remembered x.
 */
#include "framework/foreground.h"

#include <cmath>

#include "engine/component_registry.h"
#include "engine/transform.h"
#include "framework/play_obj.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Foreground);

void Foreground::OnCreate() {
  if (auto* own = object().GetComponent<PlayObj>()) play_obj = own->HandleAs<PlayObj>();
  // Remembering the starting x keeps the first late frame from counting the target's whole
  // position as movement.
  if (auto* followed = target.get()) lastTargetX = followed->transform().position().x;
}

void Foreground::OnLateFrame() {
  PlayObj* layer = play_obj.get();
  engine::Object* followed = target.get();
  if (!layer || !followed) return;
  const float targetX = followed->transform().position().x;
  float x = layer->position().x + (targetX - lastTargetX) / (1 - rate / 100);
  // Rate 100 makes the divisor 0; the infinite or NaN result becomes x 0.
  if (!std::isfinite(x)) x = 0;
  engine::Vector3 position = layer->position();
  position.x = x;
  layer->SetPosition(position);
  lastTargetX = targetX;
}

}  // namespace Vantor
