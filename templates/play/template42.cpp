/*
 * Runs the slicing scene from setup to its end. The first frame hands the cut limit to the layers,
 * which count their own cuts and play their sound through PlaySound(). Each enabled frame then
 * asks whether the layers are completed, and either shows the next button or dresses the pieces
 * and starts the end animations.
 */
#include "templates/play/template42.h"

#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/slicing/slicer.h"
#include "templates/play/extensions.h"
#include "templates/play/template42_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template42);

void Template42::OnFirstFrame() {
  Template::OnFirstFrame();
  engine::Engine& engine = engine::Engine::Current();
  allLayers.clear();
  for (auto* layer : engine.FindComponentsOfType<Template42Layer>()) {
    layer->slices = slices;
    allLayers.push_back(layer->HandleAs<Template42Layer>());
  }
  engine::Object* next = engine::Object::Find("btn_next");
  PlayObj* button = next ? next->GetComponent<PlayObj>() : nullptr;
  if (button) {
    btnNext = button->HandleAs<PlayObj>();
    next->SetActive(false);
    // The click holds a handle instead of `this`, so a click that comes after the template is gone
    // does nothing.
    engine::Handle<Template42> self = HandleAs<Template42>();
    button->onClick = [self] {
      if (Template42* t = self.get()) t->OnNextButtonCLick();
    };
  } else {
    engine.log().Warning("Template42.OnFirstFrame: the scene has no \"btn_next\"; it ends without one");
  }
  if (auto* source = object().GetComponent<engine::AudioSource>())
    audioSource = source->HandleAs<engine::AudioSource>();
}

// Layers that no longer exist are passed over, so a scene with no layers left counts as completed.
bool Template42::IsSceneCompleted() const {
  for (const auto& layer : allLayers)
    if (layer && !layer->isLayerCompleted()) return false;
  return true;
}

void Template42::PlaySound(const std::shared_ptr<engine::AudioClip>& audioClip) {
  if (!audioClip) return;
  if (auto* source = audioSource.get()) source->PlayOneShot(audioClip);
}

void Template42::OnFrame() {
  Template::OnFrame();
  if (state != STAT_ENABLED || !IsSceneCompleted()) return;
  bool busy = false;
  for (const auto& layer : allLayers)
    if (layer && layer->activeTool && layer->activeTool->active) busy = true;
  // The button does not wait for the tool to be let go; the ending without it does. Leaving
  // STAT_ENABLED here keeps later frames from showing the button again.
  if (showNextButton) {
    if (PlayObj* button = btnNext.get()) {
      button->object().SetActive(true);
      state = STAT_WAITING_NEXT;
    } else {
      PlayEndAnimationsAndSounds();
    }
    return;
  }
  if (busy) return;
  // The copies must be in `objects` before the end starts, or the pieces would be left out of it.
  CopyPlayObjectsOntoPieces();
  PlayEndAnimationsAndSounds();
}

void Template42::CopyPlayObjectsOntoPieces() {
  using Kestrova::ScriptedAnimations::ScriptedAnimationController;
  for (auto* slicer : engine::Engine::Current().FindComponentsOfType<engine::slicing::Slicer>()) {
    engine::Component* layer = slicer->sliceableLayer.get();
    if (!layer) continue;
    engine::Object& from = layer->object();
    engine::Object& piece = slicer->object();
    const PlayObj* item = from.GetComponent<PlayObj>();
    // The layer may have no play object, so the result is tested before it is listed.
    PlayObj* added = Extensions::AddComponent<PlayObj>(piece, item);
    // The base's end animations move the play objects it knows.
    if (added) objects.push_back(added->HandleAs<PlayObj>());
    Extensions::AddComponent<ScriptedAnimationController>(piece, from.GetComponent<ScriptedAnimationController>());
  }
}

}  // namespace Vantor
