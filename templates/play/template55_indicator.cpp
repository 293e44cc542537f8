/*
 * Shows an indicator as wanted or found: Clicked changes the picture and sets isClicked, which
 * Template55 and Template55Clickable read to pass over it when they look for the next unfound one.
 */
#include "templates/play/template55_indicator.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "framework/play_obj.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template55Indicator);

void Template55Indicator::Describe(engine::ComponentBuilder<Template55Indicator>& d) {
  d.Field("objectLink", &Template55Indicator::objectLink)
      .Field("clickedCorrectSprite", &Template55Indicator::clickedCorrectSprite);
}

void Template55Indicator::OnFirstFrame() {
  if (auto* item = object().GetComponent<PlayObj>()) item->TriggerEvent(PlayObj::Event::CODE_ANI);
}

void Template55Indicator::Clicked() {
  if (auto* renderer = object().GetComponent<engine::SpriteRenderer>()) renderer->sprite = clickedCorrectSprite;
  isClicked = true;
}

}  // namespace Vantor
