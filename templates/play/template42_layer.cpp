/*
 * Prepares an object for cutting and pays for it once. Its OnSliced handlers play the sound and
 * raise sliceNum, while OnFrame looks for the tool in use and pays when the count has passed
 * `slices`. Template42 supplies that limit and reads activeTool to learn whether a tool is still
 * held.
 */
#include "templates/play/template42_layer.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "templates/play/template42.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template42Layer);

void Template42Layer::Describe(engine::ComponentBuilder<Template42Layer>& d) {
  d.Field("template42", &Template42Layer::template42)
      .Field("layerCollider", &Template42Layer::layerCollider)
      .Field("slicedSound", &Template42Layer::slicedSound)
      .Field("coinsValue", &Template42Layer::coinsValue)
      .Field("expValue", &Template42Layer::expValue);
}

void Template42Layer::OnFirstFrame() {
  object().SetLayer(8);
  allTools.clear();
  for (auto* tool : engine::Engine::Current().FindComponentsOfType<Template42Tool>())
    allTools.push_back(tool->HandleAs<Template42Tool>());
  // A collider set in the scene is kept; one made here is a trigger, so it reports overlaps
  // without pushing other bodies.
  if (!layerCollider) {
    auto* collider = object().AddComponent<engine::PolygonCollider2D>();
    collider->SetTrigger(true);
    layerCollider = collider->HandleAs<engine::PolygonCollider2D>();
  }
  if (!rb) rb = object().AddComponent<engine::Rigidbody2D>()->HandleAs<engine::Rigidbody2D>();
  rb->SetBodyType(engine::BodyType2D::Dynamic);
  rb->SetUseFullKinematicContacts(true);
  // Without gravity the object stays where it is, and the drag brings a moved or spinning one to
  // rest.
  rb->SetGravityScale(0);
  rb->SetLinearDrag(4);
  rb->SetAngularDrag(20);
  OnSliced += [this](const Pieces*) {
    if (Template42* t = template42.get()) t->PlaySound(slicedSound);
  };
  // With `slices` at 2, the third cut makes sliceNum 3 and completes the layer.
  OnSliced += [this](const Pieces*) { sliceNum += 1; };
}

void Template42Layer::OnFrame() {
  // After payment activeTool is no longer refreshed, but Template42 still reads the live `active`
  // flag through it.
  if (awarded) return;
  FindActiveTool();
  if (activeTool && isLayerCompleted()) {
    GiveCoins();
    awarded = true;
  }
}

void Template42Layer::FindActiveTool() {
  activeTool.reset();
  for (const auto& tool : allTools)
    if (tool && tool->active) {
      activeTool = tool;
      return;
    }
}

// Nothing here prevents a second payment; `awarded` in OnFrame does.
void Template42Layer::GiveCoins() {
  const engine::Vector3 at = transform().position();
  if (CoinSystem* coins = CoinSystem::instance.get()) coins->AddCoins(coinsValue, at);
  if (LevelUpSystem* level = LevelUpSystem::instance.get()) level->AddExp(expValue, at);
}

}  // namespace Vantor
