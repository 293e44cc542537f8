/*
 * Adds a collider and sounds to the movable tool: a drag's start plays the click and starts the
 * hold source, and its end stops that source. The base handlers run first each time.
 */
#include "templates/play/template42_tool.h"

#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template42Tool);

void Template42Tool::OnFirstFrame() {
  MovableTool::OnFirstFrame();
  boxCollider = object().AddComponent<engine::BoxCollider2D>()->HandleAs<engine::BoxCollider2D>();
  // This setting belongs to the shared input, so it reaches beyond this tool.
  engine::GetInput().multiTouchEnabled = false;
}

void Template42Tool::OnBeginDrag(engine::PointerEventData& event) {
  MovableTool::OnBeginDrag(event);
  if (clickSound) {
    // The click sounds at the main camera, or at the origin without one.
    const engine::Camera* main = engine::Camera::main();
    const engine::Vector3 at = main ? main->transform().position() : engine::Vector3(0, 0, 0);
    engine::AudioSource::PlayClipAtPoint(clickSound, at, clickSoundVolume);
  }
  if (holdSound)
    if (auto* source = audioSource.get()) source->Play();
}

void Template42Tool::OnEndDrag(engine::PointerEventData& event) {
  MovableTool::OnEndDrag(event);
  if (holdSound)
    if (auto* source = audioSource.get()) source->Stop();
}

}  // namespace Vantor
