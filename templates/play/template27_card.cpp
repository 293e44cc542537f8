/*
 * Handles one card's taps and its turning animation. A tap that passes the checks takes a place
 * from the template and starts Flip, which swaps the sprite half way and reports to CardSelected
 * at the end. The template answers with FlipCardBack or foundCorrect. Which face is up is not
 * stored: it is read from the sprite being shown.
 */
#include "templates/play/template27_card.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "templates/play/template27.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template27Card);

void Template27Card::Describe(engine::ComponentBuilder<Template27Card>& d) {
  d.Field("front", &Template27Card::front)
      .Field("back", &Template27Card::back)
      .Field("correctSound", &Template27Card::correctSound)
      .Field("flipSound", &Template27Card::flipSound)
      .Field("wrongSound", &Template27Card::wrongSound);
}

PlayObj* Template27Card::Play() {
  if (!playObj)
    if (auto* item = object().GetComponent<PlayObj>()) playObj = item->HandleAs<PlayObj>();
  return playObj.get();
}

void Template27Card::OnFirstFrame() {
  if (auto* renderer = object().GetComponent<engine::SpriteRenderer>()) {
    spriteRenderer = renderer->HandleAs<engine::SpriteRenderer>();
    renderer->sprite = back;
  }
  auto* box = object().AddComponent<engine::BoxCollider2D>();
  box->FitToSprite();
  box->SetTrigger(true);
  Play();
  if (auto* game = engine::Engine::Current().FindComponentOfType<Template27>())
    template27 = game->HandleAs<Template27>();
}

bool Template27Card::faceUp() const {
  const engine::SpriteRenderer* renderer = spriteRenderer.get();
  return renderer && renderer->sprite == front;
}

void Template27Card::OnPointerClick(engine::PointerEventData&) {
  Template27* game = template27.get();
  if (!game || game->selectedCard == this) return;
  // A found card, a card still turning and an open card take no tap: only a card that starts to turn
  // face up counts as flipped, so repeated taps cannot use up the two places.
  if (!canFlip || flipping.IsRunning() || faceUp()) return;
  // This check comes last because it takes a place as it succeeds; a refusal after it would leave
  // that place occupied.
  if (!game->CanFlipCard()) return;
  flipping.Stop();
  flipping = StartRoutine(Flip());
  if (PlayObj* item = Play()) item->TriggerEvent(PlayObj::Event::CLICK);
}

engine::Routine Template27Card::Flip() {
  // Fixed before the sprite changes, since faceUp() gives the opposite answer from the half-way
  // point on.
  const bool toFront = !faceUp();
  const std::shared_ptr<engine::Sprite> target = toFront ? front : back;
  // A card turning back gives up its place as the turn starts, not when it ends, and makes no flip
  // sound.
  if (!toFront) {
    if (Template27* game = template27.get()) game->CardFlippedBack();
  } else if (flipSound && flipSound->audioClip) {
    if (PlayObj* item = Play()) item->PlaySound(flipSound, false, false);
  }
  if (PlayObj* item = Play()) item->m_eulerAngles = engine::Vector3(0, 0, 0);
  float turned = 0;
  bool swapped = false;
  bool complete = false;
  while (!complete) {
    PlayObj* item = Play();
    if (item) item->m_eulerAngles.y += stepSize;
    // The progress is counted apart from the angle, which jumps by 180 at the swap. With a step of
    // 9 the swap comes after 10 steps, when y goes from 90 to 270; 10 more bring it to 360, and
    // the reset to 0 looks the same.
    turned += stepSize;
    if (!swapped && turned >= 90) {
      swapped = true;
      if (auto* renderer = spriteRenderer.get()) renderer->sprite = target;
      // The new face turns toward the viewer.
      if (item) item->m_eulerAngles.y += 180;
    }
    complete = turned >= 180;
    co_await engine::WaitFrame{};
  }
  if (PlayObj* item = Play()) item->m_eulerAngles = engine::Vector3(0, 0, 0);
  // Only a finished turn to the front is reported, so cards are compared once both pictures have
  // been seen.
  if (toFront)
    if (Template27* game = template27.get()) game->CardSelected(*this);
}

void Template27Card::FlipCardBack() {
  flipping.Stop();
  flipping = StartRoutine(Flip());
}

void Template27Card::foundCorrect() {
  canFlip = false;
  for (auto* collider : object().GetComponents<engine::Collider2D>()) collider->SetEnabled(false);
}

}  // namespace Vantor
