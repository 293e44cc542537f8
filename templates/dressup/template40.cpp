/*
 * Sets up the scene's drawing layers on the first frame, watches their isDone flags every frame
 * and runs the end sequence when none is left open. The same list of layer handles serves the
 * completion test, the END events and the gathering of objects for the smart object. Handles whose
 * layer is gone are skipped throughout, so a removed layer does not hold the scene up.
 */
#include "templates/dressup/template40.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "framework/tool.h"
#include "templates/dressup/purchased_tools.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template40);

namespace {

// What the smart object takes without a filter: a play object marked for it, or one with an
// identifier of its own.
bool DrawnWithoutFilter(const PlayObj& play) {
  // An identifier of "None" counts as no identifier: "hat" is taken, while "None" is taken only
  // with shouldDrawIntoSmart set.
  return play.shouldDrawIntoSmart || (!play.drawIntoSmartByID.empty() && play.drawIntoSmartByID != "None");
}

}  // namespace

void Template40::OnFirstFrame() {
  Template::OnFirstFrame();
  auto& e = engine::Engine::Current();
  if (engine::Object* next = engine::Object::Find("btn_next"))
    if (auto* play = next->GetComponent<PlayObj>()) {
      nextButton = play->HandleAs<PlayObj>();
      play->onClick = [this] { OnNextButtonCLick(); };
    }
  layers.clear();
  for (auto* layer : e.FindComponentsOfType<DrawLayer>()) {
    layers.push_back(layer->HandleAs<DrawLayer>());
    const PlayObj* play = layer->playObj.get();
    // Layers without a play object or an identifier cannot match a filter, so they are remembered
    // here and added to every list that GetItemsDrawToSmartList builds.
    if (!play || play->drawIntoSmartByID.empty()) itemsToDrawInSmart.push_back(layer->object().handle());
    // A layer gets one of the two settings: one chosen for erasing keeps its own autoComplete
    // value, and the others take the template's.
    if (eraseLayerToCompleteScene && layer->showOnStart)
      layer->eraseLayerToComplete = true;
    else
      layer->autoComplete = autoCompleteLayers;
  }
  unlockedToolsList.clear();
  PurchasedTools::Restore(sceneID, unlockedToolsList, false, "Template40");
}

void Template40::OnFrame() {
  Template::OnFrame();
  if (state == STAT_ENABLED && SceneCompleted()) PlayEndAnimationsAndSounds();
}

bool Template40::SceneCompleted() const {
  for (const auto& handle : layers)
    if (const DrawLayer* layer = handle.get(); layer && !layer->isDone) return false;
  return true;
}

void Template40::DisableTools() {
  for (Tool* tool : engine::Engine::Current().FindComponentsOfType<Tool>()) {
    tool->DisableTool();
    if (auto* box = tool->object().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  }
}

void Template40::PlayEndAnimationsAndSounds() {
  // The tools go off before the base sequence starts, so their colliders are already disabled
  // while it runs.
  DisableTools();
  Template::PlayEndAnimationsAndSounds();
  for (const auto& handle : layers) {
    const DrawLayer* layer = handle.get();
    // The layer or its reference picture may be missing; either case gives null and the layer
    // raises no END.
    engine::Object* reference = layer ? layer->referenceSprite.get() : nullptr;
    if (PlayObj* play = reference ? reference->GetComponent<PlayObj>() : nullptr)
      play->TriggerEvent(PlayObj::Event::END);
  }
}

std::vector<engine::Handle<engine::Object>> Template40::GetItemsDrawToSmartList(const std::string& filter) {
  std::vector<engine::Handle<engine::Object>> items;
  auto& e = engine::Engine::Current();
  auto addLayers = [&](auto&& takes) {
    for (const auto& handle : layers)
      if (DrawLayer* layer = handle.get())
        if (const PlayObj* play = layer->playObj.get(); play && takes(*play)) items.push_back(layer->object().handle());
  };
  // Unlike addLayers, this also changes the scene: each play object it takes is disabled, so
  // gathering the list is not a mere query.
  auto addPlayObjects = [&](auto&& takes) {
    for (PlayObj* play : e.FindComponentsOfType<PlayObj>())
      if (takes(*play)) {
        items.push_back(play->object().handle());
        play->SetEnabled(false);
      }
  };
  if (!filter.empty()) {
    auto matches = [&filter](const PlayObj& play) { return play.drawIntoSmartByID == filter; };
    addLayers(matches);
    addPlayObjects(matches);
  } else {
    // The order differs from the filtered case: here play objects come before layers, there layers
    // come first.
    addPlayObjects(DrawnWithoutFilter);
    addLayers(DrawnWithoutFilter);
  }
  // Entries can repeat: a layer with shouldDrawIntoSmart set and an empty identifier was added
  // above and is also in this list. The whole collection then goes through TidySmartList.
  items.insert(items.end(), itemsToDrawInSmart.begin(), itemsToDrawInSmart.end());
  TidySmartList(items);
  return items;
}

}  // namespace Vantor
