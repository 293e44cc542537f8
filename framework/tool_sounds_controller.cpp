/*
 * Drag and overlap callbacks both lead to PlayUseSound and StopUseSound, which walk the layer
 * lists shared by every controller and test box contact afresh instead of relying on the collider
 * passed in. The tool's use sound and its hold sound share one audio source, so either one playing
 * keeps StartToolUseSound from starting the other. Layers enter and leave the static lists through
 * Register and Unregister.
 */
#include "framework/tool_sounds_controller.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/engine_startup.h"
#include "framework/audio_player.h"
#include "framework/tool.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(ToolSoundsController);

std::vector<engine::Handle<DrawLayer>> ToolSoundsController::drawLayers;
std::vector<engine::Handle<EraseLayer>> ToolSoundsController::eraseLayers;

ENGINE_ON_STARTUP_RESET(&ToolSoundsController::ResetForTests);

namespace {

template <class T>
void Drop(std::vector<engine::Handle<T>>& list, const T& layer) {
  // Empty handles are swept out along with the given layer, so a list also sheds layers that died
  // without unregistering.
  std::erase_if(list, [&](const engine::Handle<T>& h) { return !h || h.get() == &layer; });
}

void StopSource(const engine::Handle<engine::AudioSource>& source) {
  if (auto* s = source.get()) s->Stop();
}

}  // namespace

void ToolSoundsController::Register(DrawLayer& layer) { drawLayers.push_back(layer.HandleAs<DrawLayer>()); }
void ToolSoundsController::Unregister(DrawLayer& layer) { Drop(drawLayers, layer); }
void ToolSoundsController::Register(EraseLayer& layer) { eraseLayers.push_back(layer.HandleAs<EraseLayer>()); }
void ToolSoundsController::Unregister(EraseLayer& layer) { Drop(eraseLayers, layer); }

void ToolSoundsController::OnFirstFrame() {
  if (auto* t = object().GetComponent<Tool>()) tool = t->HandleAs<Tool>();
  auto* box = object().GetComponent<engine::BoxCollider2D>();
  // Touches answers false without a box of its own, so one is added when the object has none.
  if (!box) box = object().AddComponent<engine::BoxCollider2D>();
  boxCollider = box->HandleAs<engine::BoxCollider2D>();
}

void ToolSoundsController::OnBeginDrag(engine::PointerEventData&) {
  PlayUseSound();
  const PlayObj::ApixSound* hold = toolHoldSound.get();
  if (!hold) return;
  AudioPlayer::PlayAudioClip(hold->audioClip, audioSource.get(), hold->audioVoulme, hold->soundEndCheck, true);
}

void ToolSoundsController::OnEndDrag(engine::PointerEventData&) {
  StopUseSound();
  // StopUseSound may return early or find no use sound to stop; this second stop ends the hold
  // sound in those cases too.
  StopSource(audioSource);
}

void ToolSoundsController::OnOverlapBegin(engine::Collider2D&) { PlayUseSound(); }

// The delay bridges a move from one layer to the next: StopUseSound tests contact again when it
// runs and leaves the sounds on if another layer has been reached.
void ToolSoundsController::OnOverlapEnd(engine::Collider2D&) { Invoke("StopUseSound", 1.0f); }

bool ToolSoundsController::Dragged() const { return tool && tool->active; }

bool ToolSoundsController::Touches(const engine::Handle<engine::BoxCollider2D>& other) const {
  const engine::BoxCollider2D* mine = boxCollider.get();
  const engine::BoxCollider2D* theirs = other.get();
  return mine && theirs && mine->IsTouching(*theirs);
}

void ToolSoundsController::StartToolUseSound() {
  engine::AudioSource* source = audioSource.get();
  // A source that is already playing is left alone, so repeated overlaps do not restart the clip
  // from its beginning.
  if (!useSound || !source || source->isPlaying()) return;
  source->clip = useSound;
  source->Play();
}

void ToolSoundsController::StopToolUseSound() {
  if (useSound) StopSource(audioSource);
}

void ToolSoundsController::PlayUseSound() {
  if (!Dragged()) return;
  // Dragged() has just shown that the tool handle is live, so it can be dereferenced here.
  const int relation = tool->layerRelation;
  for (const auto& handle : drawLayers) {
    DrawLayer* layer = handle.get();
    if (!layer || !Touches(layer->boxCollider)) continue;
    StartToolUseSound();
    engine::AudioSource* source = layer->audioSource.get();
    // A draw layer sounds only for a matching relation: a tool with relation 2 on a layer with
    // toolRelation 3 starts its own sound but not the layer's. Erase layers below have no such
    // test.
    if (relation == layer->toolRelation && layer->useSound && source && !source->isPlaying()) source->Play();
  }
  for (const auto& handle : eraseLayers) {
    EraseLayer* layer = handle.get();
    if (!layer || !Touches(layer->boxCollider)) continue;
    StartToolUseSound();
    engine::AudioSource* source = layer->audioSource.get();
    if (layer->useSound && source && !source->isPlaying()) source->Play();
  }
  // Covers a dragged tool that touches no layer; after a contact above it finds the source playing
  // and does nothing.
  StartToolUseSound();
}

void ToolSoundsController::StopUseSound() {
  if (Dragged()) {
    // One remaining contact keeps all use sounds running, including that of the layer just left.
    for (const auto& handle : drawLayers)
      if (const DrawLayer* layer = handle.get(); layer && Touches(layer->boxCollider)) return;
    for (const auto& handle : eraseLayers)
      if (const EraseLayer* layer = handle.get(); layer && Touches(layer->boxCollider)) return;
  }
  const bool anyRelation = !Dragged();
  const int relation = tool ? tool->layerRelation : 0;
  StopToolUseSound();
  for (const auto& handle : drawLayers) {
    const DrawLayer* layer = handle.get();
    if (layer && layer->useSound && (anyRelation || layer->toolRelation == relation)) StopSource(layer->audioSource);
  }
  for (const auto& handle : eraseLayers) {
    const EraseLayer* layer = handle.get();
    if (layer && layer->useSound) StopSource(layer->audioSource);
  }
}

}  // namespace Vantor
