/*
 * Gathers the scrub layers and the next button on the first frame, then polls the layers each
 * frame while the state is STAT_ENABLED. Once no living layer is unfinished, showNextButton
 * decides between running the end sequence directly and revealing the button, whose click goes to
 * OnNextButtonCLick.
 */
#include "templates/dressup/template34.h"

#include <algorithm>
#include <stdexcept>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "templates/dressup/template34_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template34);

bool Template34::IsSceneCompleted() const {
  // A layer removed from the scene can no longer be scrubbed: it does not hold the scene up.
  return std::all_of(allLayers.begin(), allLayers.end(),
                     [](const engine::Handle<Template34Layer>& layer) { return !layer || layer->isLayerCompleted; });
}

void Template34::OnFirstFrame() {
  Template::OnFirstFrame();
  allLayers.clear();
  for (auto* layer : engine::Engine::Current().FindComponentsOfType<Template34Layer>())
    allLayers.push_back(layer->HandleAs<Template34Layer>());
  engine::Object* next = engine::Object::Find("btn_next");
  PlayObj* button = next ? next->GetComponent<PlayObj>() : nullptr;
  // The button is required even when showNextButton is false, since it is hidden and wired either
  // way.
  if (!button) throw std::runtime_error("the scene has no play object \"btn_next\"");
  btnNext = button->HandleAs<PlayObj>();
  button->SetVisible(false);
  button->onClick = [this] { OnNextButtonCLick(); };
}

void Template34::OnFrame() {
  Template::OnFrame();
  if (state != STAT_ENABLED || !IsSceneCompleted()) return;
  if (!showNextButton) {
    PlayEndAnimationsAndSounds();
    return;
  }
  if (auto* button = btnNext.get()) button->SetVisible(true);
  // Leaving STAT_ENABLED makes the test above return early on later frames.
  state = STAT_WAITING_NEXT;
}

}  // namespace Vantor
