/*
 * Remembers the sprite found at creation and compares it with the shown one each frame, raising
 * `onLoad` on a difference. A sprite swapped in before OnCreate is the baseline and raises
 * nothing.
 */
#include "framework/on_smart_loaded.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "framework/play_obj.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(OnSmartLoaded);

void OnSmartLoaded::Describe(engine::ComponentBuilder<OnSmartLoaded>& d) {
  d.Field("forceRemoveSmartOffset", &OnSmartLoaded::forceRemoveSmartOffset).Field("onLoad", &OnSmartLoaded::onLoad);
}

void OnSmartLoaded::OnCreate() {
  if (forceRemoveSmartOffset) {
    if (auto* play_obj = GetComponent<PlayObj>()) play_obj->doNotApplySmartOffset = true;
  }
  if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
    sp = renderer->HandleAs<engine::SpriteRenderer>();
    initialSprite = renderer->sprite;
  }
  initialPos = object().transform().position();
}

void OnSmartLoaded::OnFrame() {
  if (!sp || sp->sprite == initialSprite) return;
  // Taking the new sprite as baseline makes each change raise the event once.
  initialSprite = sp->sprite;
  onLoad.Invoke();
}

}  // namespace Vantor
