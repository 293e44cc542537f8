#pragma once

#include <functional>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"
#include "framework/template.h"

namespace Vantor {

class Template27Card;

// The memory game: the scene's cards lie face down in a grid inside a square play area centred on
// the origin. The child turns two cards over; two of the same picture stay open, sound and pay coins
// and experience; two different ones turn back after half a second. The last pair found ends the
// scene.
class Template27 : public Template {
  ENGINE_CLASS(Template27, Template)

 public:
  // Half the width and height of the play area (world units).
  static constexpr float GAME_BOUNDS_X = 2.6f;
  static constexpr float GAME_BOUNDS_Y = 2.6f;
  // The space left between neighbouring cards along the pictures' longer side.
  static constexpr float CARD_GAP = 0.1f;
  // Seconds two different cards stay open.
  static constexpr float FLIP_BACK_DELAY = 0.5f;

  int rows = 0;
  int columns = 0;
  std::vector<engine::Handle<Template27Card>> cards;  // the cards not yet matched
  int giveCoins = 10;
  int giveExp = 10;

  // Run time.
  float cardSize = 0;
  engine::Handle<Template27Card> selectedCard;
  int cardsFlipped = 0;  // turned face up and not yet settled

  // Whole numbers in [min, max) for the shuffle; the engine's random source unless a test sets one.
  std::function<int(int min, int max)> randomRange;

  static void Describe(engine::ComponentBuilder<Template27>& d);

  // Swaps every card, in turn, with one drawn from the whole list.
  void Shuffle();
  // The cards' scale: the first card's, shrunk when the cards would not fit along the longer side of
  // their pictures.
  void CheckCardSize();
  // Lays the cards out row by row from the top left, one per cell.
  void PlaceCards();
  // Admits one more face-up card; false while two are up.
  bool CanFlipCard();
  void CardFlippedBack() { --cardsFlipped; }
  // A card has finished turning face up: it is the first of a try, or it is compared with that one.
  void CardSelected(Template27Card& card);
  // Turns both cards of a failed try back after FLIP_BACK_DELAY.
  engine::Routine FlipBack(engine::Handle<Template27Card> card);

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
