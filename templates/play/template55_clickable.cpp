/*
 * Handles a click on one object and keeps the object tied to the indicator it answers. Template55
 * makes the object clickable, through Activate in sequence mode or by setting isActive directly in
 * free mode. OnPointerClick then marks the indicator, changes the picture, looks for another
 * unfound indicator and reports to Template55::Clicked, which in sequence mode reads that
 * indicator to decide whether the object is done.
 */
#include "templates/play/template55_clickable.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "framework/play_obj.h"
#include "templates/play/template55.h"
#include "templates/play/template55_indicator.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template55Clickable);

void Template55Clickable::Describe(engine::ComponentBuilder<Template55Clickable>& d) {
  d.Field("clickedSprite", &Template55Clickable::clickedSprite)
      .Field("activeSprite", &Template55Clickable::activeSprite)
      .Field("objID", &Template55Clickable::objID)
      .Field("bringItemOnTop", &Template55Clickable::bringItemOnTop)
      .Field("disableCollidersOnClick", &Template55Clickable::disableCollidersOnClick)
      .Field("fake", &Template55Clickable::fake)
      .Field("indicator", &Template55Clickable::indicator)
      .Method("DisableColliders", &Template55Clickable::DisableColliders);
}

namespace {

// The first indicator of the scene (engine order) linked to `objID` that passes `take`.
template <class Pred>
Template55Indicator* LinkedIndicator(const std::string& objID, Pred take) {
  for (auto* indicator : engine::Engine::Current().FindComponentsOfType<Template55Indicator>())
    if (indicator->objectLink == objID && take(*indicator)) return indicator;
  return nullptr;
}

}  // namespace

void Template55Clickable::OnFirstFrame() {
  if (auto* game = engine::Engine::Current().FindComponentOfType<Template55>())
    template55 = game->HandleAs<Template55>();
  // A link already set is kept; otherwise the first linked indicator is taken, found or not.
  if (!indicator)
    if (auto* linked = LinkedIndicator(objID, [](const Template55Indicator&) { return true; }))
      indicator = linked->HandleAs<Template55Indicator>();
}

void Template55Clickable::EnableColliders(bool enable) {
  for (auto* collider : object().GetComponents<engine::Collider2D>()) collider->SetEnabled(enable);
}

// Turns the colliders back on, because an earlier click may have disabled them and the object can
// be chosen again for another indicator.
void Template55Clickable::Activate() {
  if (activeSprite)
    if (auto* renderer = object().GetComponent<engine::SpriteRenderer>()) renderer->sprite = activeSprite;
  if (auto* item = object().GetComponent<PlayObj>()) item->TriggerEvent(PlayObj::Event::CODE_ANI);
  isActive = true;
  EnableColliders(true);
}

void Template55Clickable::OnPointerClick(engine::PointerEventData&) {
  if (!isActive) return;
  // Must come before FindActiveIndicator, which would otherwise find this same indicator still
  // unfound.
  if (!objID.empty())
    if (Template55Indicator* shown = indicator.get()) shown->Clicked();
  if (auto* renderer = object().GetComponent<engine::SpriteRenderer>()) {
    renderer->sprite = clickedSprite ? clickedSprite : activeSprite;
    // Sprites are raised on request only; an object with another kind of renderer is raised on
    // each accepted click.
    if (bringItemOnTop) renderer->sortingOrder = 1;
  } else if (auto* mesh = object().GetComponent<engine::Renderer>()) {
    mesh->sortingOrder = 1;
  }
  // If two indicators link here, the second is now the current one and still unfound, so in
  // sequence mode Template55 keeps the object listed.
  FindActiveIndicator();
  // The click's own effects come before the template's bookkeeping: the template may choose this
  // object again at once (another indicator links to it), and that activation must stand.
  if (disableCollidersOnClick) DisableColliders();
  if (auto* item = object().GetComponent<PlayObj>()) item->StopSlotAnimation(PlayObj::Event::CODE_ANI);
  if (Template55* game = template55.get()) game->Clicked(*this);
}

void Template55Clickable::FindActiveIndicator() {
  if (auto* unfound = LinkedIndicator(objID, [](const Template55Indicator& i) { return !i.isClicked; }))
    indicator = unfound->HandleAs<Template55Indicator>();
}

}  // namespace Vantor
