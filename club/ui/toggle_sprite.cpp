/*
 * Stores a two-state face entirely in an image's override sprite: reading the state compares that
 * sprite, and setting the state replaces it.
 */
#include "club/ui/toggle_sprite.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace Kestrova::Subscription::UI {

ENGINE_REGISTER_COMPONENT(ToggleSprite);

void ToggleSprite::Describe(engine::ComponentBuilder<ToggleSprite>& d) {
  d.Field("image", &ToggleSprite::image)
      .Field("offSprite", &ToggleSprite::offSprite)
      .Field("onSprite", &ToggleSprite::onSprite)
      .Field("defaultState", &ToggleSprite::defaultState)
      .Method("SetState", &ToggleSprite::SetState)
      .Method("Toggle", &ToggleSprite::Toggle);
}

// This compares which sprite object is shown, not its content. Without an image the answer is off.
// A sprite other than `onSprite` also reads as off, so the next enable replaces it with
// `offSprite`.
bool ToggleSprite::On() const {
  const engine::Image* face = image.get();
  return face && face->overrideSprite == onSprite;
}

void ToggleSprite::SetState(bool on) {
  if (engine::Image* face = image.get()) face->overrideSprite = on ? onSprite : offSprite;
}

}  // namespace Kestrova::Subscription::UI
