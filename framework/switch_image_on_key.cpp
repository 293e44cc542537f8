/*
 * Sets an object's sprite once from a saved number, either at creation or at the first frame,
 * depending on a flag.
 */
#include "framework/switch_image_on_key.h"

#include "core/saved_data.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(SwitchImageOnKey);

void SwitchImageOnKey::OnCreate() {
  if (onAwake) ShowStoredImage();
}

void SwitchImageOnKey::OnFirstFrame() {
  if (!onAwake) ShowStoredImage();
}

void SwitchImageOnKey::ShowStoredImage() {
  const int n = Kestrova::SavedData::GetInt(key, 0);
  // With three images 0 to 2 are accepted; -1 or 3 returns before the list is indexed.
  if (n < 0 || n >= static_cast<int>(images.size())) return;
  if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite = images[static_cast<std::size_t>(n)];
}

}  // namespace Vantor
