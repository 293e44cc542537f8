/*
 * Runs a matching game over a list of card handles. At the first frame the list is shuffled, a
 * common scale is worked out and the cards are laid out by list index. In play a card takes one of
 * two places through CanFlipCard, turns, and reports to CardSelected once it is open. The first
 * card waits in selectedCard; the second settles the try, which either removes both from the list
 * or starts FlipBack. An empty list after a match ends the scene.
 */
#include "templates/play/template27.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/random_source.h"
#include "engine/transform.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "templates/play/template27_card.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template27);

void Template27::Describe(engine::ComponentBuilder<Template27>& d) {
  d.Field("rows", &Template27::rows)
      .Field("columns", &Template27::columns)
      .Field("cards", &Template27::cards)
      .Field("giveCoins", &Template27::giveCoins)
      .Field("giveExp", &Template27::giveExp);
}

namespace {

// Plays the record's clip once at the main camera with the record's volume; nothing without a clip.
void PlayAtCamera(const std::shared_ptr<PlayObj::ApixSound>& sound) {
  if (!sound || !sound->audioClip) return;
  const engine::Camera* main = engine::Camera::main();
  const engine::Vector3 at = main ? main->transform().position() : engine::Vector3(0, 0, 0);
  engine::AudioSource::PlayClipAtPoint(sound->audioClip, at, sound->audioVoulme);
}

}  // namespace

void Template27::OnFirstFrame() {
  Template::OnFirstFrame();
  Shuffle();
  CheckCardSize();
  PlaceCards();
}

// Only handles change places here; PlaceCards later turns each index into a cell, so this must run
// first. The upper bound is exclusive, which keeps j a valid index, and j may equal i, which
// leaves that card where it is.
void Template27::Shuffle() {
  const int count = static_cast<int>(cards.size());
  for (int i = 0; i < count; ++i) {
    const int j = randomRange ? randomRange(0, count) : engine::Engine::Current().random().Range(0, count);
    std::swap(cards[static_cast<std::size_t>(i)], cards[static_cast<std::size_t>(j)]);
  }
}

void Template27::CheckCardSize() {
  if (cards.empty()) return;
  Template27Card* first = cards.front().get();
  if (!first) throw std::runtime_error("Template27.cards: a listed card is missing");
  if (!first->front) throw std::runtime_error("Template27Card.front: no sprite on " + first->object().name());
  cardSize = first->transform().localScale().x;
  const engine::Vector3 size = first->front->bounds().size();
  const float w = size.x;
  const float h = size.y;
  const float area = 2 * GAME_BOUNDS_X;
  if (w > h) {
    // With 4 columns, pictures 2 units wide and scale 1, the excess is (2 + 0.1) * 4 - 5.2 = 3.2,
    // and 3.2 / (4 * 2) takes 0.4 off the scale. At 0.6 a card needs 1.2 + 0.1 = 1.3, so four fill
    // the 5.2.
    const float excess = (w * cardSize + CARD_GAP) * static_cast<float>(columns) - area;
    if (excess > 0) cardSize -= excess / (static_cast<float>(columns) * w);
  } else {
    const float excess = (h * cardSize + CARD_GAP) * static_cast<float>(rows) - area;
    if (excess > 0) cardSize -= excess / (static_cast<float>(rows) * h);
  }
}

void Template27::PlaceCards() {
  if (rows <= 0 || columns <= 0) return;
  if (static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) > cards.size())
    throw std::runtime_error("Template27: " + std::to_string(rows) + " x " + std::to_string(columns) +
                             " cells but only " + std::to_string(cards.size()) + " cards");
  const float cellWidth = 2 * GAME_BOUNDS_X / static_cast<float>(columns);
  const float cellHeight = 2 * GAME_BOUNDS_Y / static_cast<float>(rows);
  const engine::Vector3 scale(cardSize, cardSize, 1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      Template27Card* card = cards[static_cast<std::size_t>(c + r * columns)].get();
      if (!card) throw std::runtime_error("Template27.cards: a listed card is missing");
      engine::Transform& t = card->transform();
      // Centres lie half a cell in from the edges: 4 columns make cells 1.3 wide, centred at x =
      // -1.95, -0.65, 0.65 and 1.95. Rows run downward from the top, and z is kept.
      const engine::Vector3 at(-GAME_BOUNDS_X + 0.5f * cellWidth + static_cast<float>(c) * cellWidth,
                               GAME_BOUNDS_Y - 0.5f * cellHeight - static_cast<float>(r) * cellHeight, t.position().z);
      t.SetLocalScale(scale);
      t.SetPosition(at);
      if (PlayObj* item = card->Play()) {
        item->m_scale = scale;
        item->m_position = at;
      }
    }
  }
}

bool Template27::CanFlipCard() {
  // The test and the taking of a place are one step, so a caller that gets true must go on to turn
  // its card. The place is given back by CardFlippedBack or by a match.
  if (cardsFlipped > 1) return false;
  ++cardsFlipped;
  return true;
}

void Template27::CardSelected(Template27Card& card) {
  Template27Card* selected = selectedCard.get();
  if (!selected) {
    selectedCard = card.HandleAs<Template27Card>();
    return;
  }
  // After a mismatch selectedCard stays set, because FlipBack needs it to find the first card. The
  // two places also stay taken during the delay, so no third card can open.
  if (selected->front != card.front) {
    PlayAtCamera(card.wrongSound);
    StartRoutine(FlipBack(card.HandleAs<Template27Card>()));
    return;
  }
  PlayAtCamera(card.correctSound);
  std::erase_if(cards, [&](const engine::Handle<Template27Card>& c) {
    const Template27Card* listed = c.get();
    return listed == &card || listed == selected;
  });
  card.foundCorrect();
  selected->foundCorrect();
  cardsFlipped = 0;
  selectedCard.reset();
  const engine::Vector3 origin(0, 0, 0);
  if (CoinSystem* coins = CoinSystem::instance.get()) coins->AddCoins(giveCoins, origin);
  if (LevelUpSystem* levels = LevelUpSystem::instance.get()) levels->AddExp(giveExp, origin);
  if (cards.empty()) PlayEndAnimationsAndSounds();
}

engine::Routine Template27::FlipBack(engine::Handle<Template27Card> card) {
  co_await engine::WaitSeconds{FLIP_BACK_DELAY};
  // Both cards are looked up again through their handles, since either may have gone during the
  // wait.
  if (Template27Card* second = card.get()) second->FlipCardBack();
  if (Template27Card* first = selectedCard.get()) first->FlipCardBack();
  selectedCard.reset();
}

}  // namespace Vantor
