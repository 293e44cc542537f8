#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "template_fixture.h"
#include "templates/play/template27.h"
#include "templates/play/template27_card.h"

using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Template;
using Vantor::Template27;
using Card = Vantor::Template27Card;

namespace {

// A picture of w × h world units.
std::shared_ptr<engine::Sprite> Picture(float w, float h) {
  const int pw = static_cast<int>(w * 100);
  const int ph = static_cast<int>(h * 100);
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(pw, ph),
                                engine::Rect(0, 0, static_cast<float>(pw), static_cast<float>(ph)));
}

// A memory scene: cards with a 1 × 1 front picture each (pairs share a picture) and a 1 × 1.2 back,
// at z 0.5, listed in the template in the order made; the shuffle draws i for the i-th card, so the
// list stays as made unless a test scripts it. No game manager: paid coins and stars stay where they
// start.
class Template27Test : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    back = Picture(1, 1.2f);
  }

  Card& MakeCard(const std::string& name, std::shared_ptr<engine::Sprite> front) {
    auto o = engine::Object::Create(name);
    o->transform().SetPosition(Vector3(9, 9, 0.5f));
    o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<PlayObj>();
    auto* card = o->AddComponent<Card>();
    card->front = std::move(front);
    card->back = back;
    card->flipSound->audioClip = flip;
    card->wrongSound->audioClip = wrong;
    card->correctSound->audioClip = correct;
    return *card;
  }

  // rows × columns cards of (rows × columns) / 2 pictures: cards 2k and 2k + 1 are a pair. Runs the
  // first frame.
  Template27& Game(int rows, int columns) {
    Template27& t = MakeTemplate<Template27>();
    t.rows = rows;
    t.columns = columns;
    int drawn = 0;
    t.randomRange = [&drawn](int, int) { return drawn++; };
    for (int i = 0; i < rows * columns; ++i) {
      if (i % 2 == 0) fronts.push_back(Picture(1, 1));
      cards.push_back(&MakeCard("card" + std::to_string(i), fronts.back()));
      t.cards.push_back(cards.back()->HandleAs<Card>());
    }
    Step();
    t.randomRange = nullptr;
    game = &t;
    return t;
  }

  static bool FaceUp(const Card& c) { return c.spriteRenderer->sprite == c.front; }
  static bool Tappable(const Card& c) {
    const auto* box = c.object().GetComponent<engine::BoxCollider2D>();
    return box && box->enabled();
  }
  // Taps the card and runs frames until no card turns any more (the flip-back wait included).
  void Open(Card& c) {
    Tap(*c.playObj);
    ASSERT_TRUE(StepUntil([&] { return !AnyTurning(); }));
  }
  // A card turns, or waits open to turn back (open, not found and not the selected one).
  bool AnyTurning() const {
    for (const Card* c : cards)
      if (c->flipping.IsRunning() || (FaceUp(*c) && c->canFlip && game->selectedCard != c)) return true;
    return false;
  }
  // Frames until the card's turn has ended.
  int FramesToSettle(const Card& c) {
    int frames = 0;
    for (; c.flipping.IsRunning() && frames < 100; ++frames) Step();
    return frames;
  }

  std::shared_ptr<engine::Sprite> back;
  std::vector<std::shared_ptr<engine::Sprite>> fronts;
  std::vector<Card*> cards;
  Template27* game = nullptr;
  std::shared_ptr<engine::AudioClip> flip = engine::AudioClip::Create("flip", 0.2f);
  std::shared_ptr<engine::AudioClip> wrong = engine::AudioClip::Create("wrong", 0.2f);
  std::shared_ptr<engine::AudioClip> correct = engine::AudioClip::Create("correct", 0.2f);
};

TEST_F(Template27Test, ATwoByThreeGridFillsTheAreaRowByRowFromTheTopLeft) {
  Template27& t = Game(2, 3);
  const float xs[] = {-1.7333333f, 0, 1.7333333f};
  const float ys[] = {1.3f, -1.3f};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Card& c = *cards[static_cast<std::size_t>(i)];
    const Vector3 at = c.transform().position();
    EXPECT_NEAR(at.x, xs[i % 3], 1e-5f);
    EXPECT_NEAR(at.y, ys[i / 3], 1e-5f);
    EXPECT_FLOAT_EQ(at.z, 0.5f) << "the card keeps its depth";
    EXPECT_EQ(c.playObj->m_position, at) << "the logical position follows";
    EXPECT_EQ(c.playObj->m_scale, Vector3(t.cardSize, t.cardSize, 1));
    EXPECT_FALSE(FaceUp(c));
    EXPECT_TRUE(Tappable(c));
  }
  EXPECT_FLOAT_EQ(t.cardSize, 1) << "two 1.1-unit rows fit the 5.2 area";
  const auto* box = cards[0]->object().GetComponent<engine::BoxCollider2D>();
  EXPECT_TRUE(box->isTrigger());
  EXPECT_NEAR(box->size().y, 1.2f, 1e-5f) << "the collider is sized by the back";
}

TEST_F(Template27Test, CardsShrinkOnlyWhenTheyWouldNotFitAlongTheirPicturesLongerSide) {
  struct Case {
    float w, h, scale;
    int rows, columns;
    float expected;
  };
  const std::vector<Case> cases = {
      {1, 0.5f, 1, 1, 4, 1},          // landscape: (1 + 0.1) × 4 − 5.2 < 0
      {1, 0.5f, 1, 1, 5, 0.94f},      // excess 0.3 over 5 columns
      {1, 0.5f, 1, 9, 2, 1},          // the rows do not limit landscape cards
      {0.5f, 1, 1, 5, 1, 0.94f},      // portrait: the rows limit
      {1, 1, 2, 3, 9, 2 - 1.1f / 3},  // square counts as portrait: (2 + 0.1) × 3 − 5.2 = 1.1
  };
  Template27& t = MakeTemplate<Template27>();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << " at " << c.scale << ", " << c.rows << " x "
                                      << c.columns);
    Card& card = MakeCard("c", Picture(c.w, c.h));
    card.transform().SetLocalScale(Vector3(c.scale, c.scale, 1));
    t.cards = {card.HandleAs<Card>()};
    t.rows = c.rows;
    t.columns = c.columns;
    t.CheckCardSize();
    EXPECT_NEAR(t.cardSize, c.expected, 1e-5f);
  }
}

TEST_F(Template27Test, TheShuffleSwapsEachCardInTurnWithOneDrawnFromTheWholeList) {
  Template27& t = MakeTemplate<Template27>();
  std::vector<Card*> made;
  for (int i = 0; i < 4; ++i) {
    made.push_back(&MakeCard("c" + std::to_string(i), Picture(1, 1)));
    t.cards.push_back(made.back()->HandleAs<Card>());
  }
  const std::vector<int> draws = {2, 2, 0, 3};
  std::vector<std::pair<int, int>> asked;
  t.randomRange = [&](int min, int max) {
    asked.emplace_back(min, max);
    return draws[asked.size() - 1];
  };
  t.Shuffle();
  // 0↔2: 2 1 0 3; 1↔2: 2 0 1 3; 2↔0: 1 0 2 3; 3↔3: 1 0 2 3.
  const std::vector<Card*> expected = {made[1], made[0], made[2], made[3]};
  std::vector<Card*> order;
  for (const auto& c : t.cards) order.push_back(c.get());
  EXPECT_EQ(order, expected);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>(4, {0, 4})));
}

TEST_F(Template27Test, APairStaysOpenSoundsAndPaysAtTheOrigin) {
  Template27& t = Game(1, 4);
  Open(*cards[0]);
  EXPECT_EQ(t.selectedCard.get(), cards[0]);
  EXPECT_EQ(t.cardsFlipped, 1);
  Open(*cards[1]);
  EXPECT_EQ(Playing(correct), 1);
  EXPECT_EQ(Playing(wrong), 0);
  for (Card* c : {cards[0], cards[1]}) {
    EXPECT_TRUE(FaceUp(*c));
    EXPECT_FALSE(c->canFlip);
    EXPECT_FALSE(Tappable(*c));
  }
  EXPECT_EQ(t.cards.size(), 2u);
  EXPECT_EQ(t.cardsFlipped, 0);
  EXPECT_FALSE(t.selectedCard);
  EXPECT_EQ(coins->Coins(), 10);
  EXPECT_EQ(levels->experience, 10);
  // Paid at the origin, which the bars read as their own icons (the level bar here has none).
  ASSERT_EQ(CoinStarts().size(), 1u);
  EXPECT_EQ(CoinStarts()[0].x, coins->coinPos->transform().position().x);
  EXPECT_EQ(CoinStarts()[0].y, coins->coinPos->transform().position().y);
  ASSERT_EQ(StarStarts().size(), 1u);
  EXPECT_EQ(StarStarts()[0], Vector3(0, 0, 0));
  EXPECT_EQ(t.state, Template::STAT_ENABLED);
}

TEST_F(Template27Test, TwoDifferentCardsTurnBackHalfASecondAfterTheSecondIsOpen) {
  Template27& t = Game(1, 4);
  Open(*cards[0]);
  Tap(*cards[2]->playObj);
  EXPECT_EQ(FramesToSettle(*cards[2]), 20);
  EXPECT_EQ(Playing(wrong), 1);
  EXPECT_EQ(t.cardsFlipped, 2);
  Tap(*cards[3]->playObj);  // a third card waits
  EXPECT_FALSE(cards[3]->flipping.IsRunning());
  Tap(*cards[0]->playObj);  // so does the selected one
  EXPECT_FALSE(cards[0]->flipping.IsRunning());
  Step(25);  // with the four frames of the taps, 29 frames since the second card opened
  EXPECT_TRUE(FaceUp(*cards[0]) && FaceUp(*cards[2]));
  EXPECT_FALSE(cards[0]->flipping.IsRunning());
  Step();  // the 30th: half a second
  EXPECT_TRUE(cards[0]->flipping.IsRunning() && cards[2]->flipping.IsRunning());
  EXPECT_EQ(t.cardsFlipped, 0);
  EXPECT_FALSE(t.selectedCard);
  ASSERT_TRUE(StepUntil([&] { return !AnyTurning(); }));
  EXPECT_FALSE(FaceUp(*cards[0]) || FaceUp(*cards[2]));
  EXPECT_TRUE(cards[0]->canFlip && Tappable(*cards[0]));
  EXPECT_EQ(coins->Coins(), 0);
}

TEST_F(Template27Test, TheLastPairEndsTheSceneInTheFrameItsSecondCardFinishes) {
  Template27& t = Game(1, 4);
  for (int i : {0, 1, 2}) Open(*cards[static_cast<std::size_t>(i)]);
  Tap(*cards[3]->playObj);
  while (cards[3]->flipping.IsRunning()) {
    EXPECT_EQ(t.state, Template::STAT_ENABLED);
    Step();
  }
  EXPECT_EQ(t.state, Template::STAT_TIMEOUT);
  EXPECT_TRUE(t.cards.empty());
  EXPECT_EQ(coins->Coins(), 20);
}

TEST_F(Template27Test, RepeatedTapsOnOneCardNeverLockTheGame) {
  Template27& t = Game(2, 2);
  Tap(*cards[0]->playObj);
  Tap(*cards[0]->playObj);  // four frames after the first, while it turns
  EXPECT_EQ(t.cardsFlipped, 1);
  ASSERT_TRUE(StepUntil([&] { return !AnyTurning(); }));
  EXPECT_TRUE(FaceUp(*cards[0]));
  Open(*cards[1]);
  // A found card is no longer counted either.
  Tap(*cards[0]->playObj);
  Tap(*cards[1]->playObj);
  EXPECT_EQ(t.cardsFlipped, 0);
  Open(*cards[2]);
  Tap(*cards[2]->playObj);  // the open, selected card
  Open(*cards[3]);
  EXPECT_EQ(t.state, Template::STAT_TIMEOUT);
}

using Template27CardTest = Template27Test;

TEST_F(Template27CardTest, AFlipTurnsTwentyStepsOfNineDegreesAndSwapsThePictureAtNinety) {
  Template27& t = Game(1, 2);
  Card& c = *cards[0];
  Finger(c.transform().position(), true);
  Step();
  Finger(c.transform().position(), false);
  std::vector<float> angles;
  int swappedAt = -1;
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    if (frame == 0) {
      EXPECT_EQ(Playing(flip), 1);
    }
    angles.push_back(c.playObj->m_eulerAngles.y);
    if (swappedAt < 0 && FaceUp(c)) swappedAt = frame;
  }
  std::vector<float> expected;
  for (int k = 1; k <= 20; ++k) expected.push_back(9.0f * static_cast<float>(k) + (k >= 10 ? 180.0f : 0.0f));
  EXPECT_EQ(angles, expected);
  EXPECT_EQ(swappedAt, 9) << "the front shows from the 90° step on";
  EXPECT_FALSE(t.selectedCard) << "still turning";
  Step();
  EXPECT_FALSE(c.flipping.IsRunning());
  EXPECT_EQ(c.playObj->m_eulerAngles, Vector3(0, 0, 0));
  EXPECT_EQ(t.selectedCard.get(), &c);
}

TEST_F(Template27CardTest, TurningBackLowersTheCountAndPlaysNoFlipSound) {
  Template27& t = Game(1, 2);
  Card& c = *cards[0];
  Open(c);
  t.selectedCard.reset();  // as the template's turn-back leaves it
  Step(30);                // the flip sound has ended
  ASSERT_EQ(Playing(flip), 0);
  c.FlipCardBack();
  EXPECT_EQ(t.cardsFlipped, 0);
  EXPECT_EQ(Playing(flip), 0);
  Step(21);
  EXPECT_FALSE(c.flipping.IsRunning());
  EXPECT_FALSE(FaceUp(c));
  EXPECT_FALSE(t.selectedCard) << "a card turned face down is not selected";
}

}  // namespace
