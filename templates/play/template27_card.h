#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine.h"
#include "framework/play_obj.h"

namespace Vantor {

class Template27;

// One card of the memory game, beside a play object and a sprite renderer. A tap turns it face up;
// the turn is one routine that swaps the picture half way, and the template turns it back or keeps
// it open. Taps are ignored while it turns.
class Template27Card : public engine::Component, public engine::PointerClickHandler {
  ENGINE_CLASS(Template27Card, engine::Component)

 public:
  std::shared_ptr<engine::Sprite> front;  // two cards match when their fronts are the same sprite
  std::shared_ptr<engine::Sprite> back;
  std::shared_ptr<PlayObj::ApixSound> correctSound = std::make_shared<PlayObj::ApixSound>();
  std::shared_ptr<PlayObj::ApixSound> flipSound = std::make_shared<PlayObj::ApixSound>();
  std::shared_ptr<PlayObj::ApixSound> wrongSound = std::make_shared<PlayObj::ApixSound>();

  // Run time.
  engine::Handle<PlayObj> playObj;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::RoutineHandle flipping;
  engine::Handle<Template27> template27;
  float stepSize = 9;   // degrees turned per frame
  bool canFlip = true;  // false once the card belongs to a found pair

  static void Describe(engine::ComponentBuilder<Template27Card>& d);

  void OnPointerClick(engine::PointerEventData& event) override;
  // Turns the card over: face down to face up, or back.
  engine::Routine Flip();
  // Turns the open card face down again.
  void FlipCardBack();
  // The card belongs to a found pair: it stays open and takes no more taps.
  void foundCorrect();
  // Whether the card shows its front.
  bool faceUp() const;
  // The card's play object, looked up when the card's first frame has not yet run.
  PlayObj* Play();

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
