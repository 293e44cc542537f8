#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/render/sprite_renderer.h"
#include "framework/play_obj.h"

namespace Vantor {

class Template46PlayCup;

// The object the cups game hides under one of its cups.
class Template46PlayTarget : public engine::Component {
  ENGINE_CLASS(Template46PlayTarget, engine::Component)

 public:
  engine::Handle<PlayObj> playObj;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  // How high the cups lift above the target, less 3.
  float height = 0;

  static void Describe(engine::ComponentBuilder<Template46PlayTarget>& d) {
    d.Field("playObj", &Template46PlayTarget::playObj)
        .Field("spriteRenderer", &Template46PlayTarget::spriteRenderer)
        .Field("height", &Template46PlayTarget::height);
  }

  // Shows or hides the target and puts it (its logical x and y) under the cup.
  void ShowOrHideTarget(const Template46PlayCup& cup, bool visible);
  // The target's sprite renderer, looked up on first use when the scene gave none.
  engine::SpriteRenderer* Renderer();
  PlayObj* Item();
};

}  // namespace Vantor
