/*
 * Runs the seven-day reward against stored streak data and a frozen clock, so that the expected
 * day follows from plain arithmetic on today's day number. SetUp clears the two stored keys, fixes
 * the time and builds the cards; a test then stores its streak and only afterwards creates the
 * template, which works from the data it finds. The outcome is read back from the template's
 * fields, the cards, the coin count, the stored keys and the logged lines. Tests with several
 * cases call SetUp and TearDown themselves, so that no case sees another's cards or keys.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "animation/scripted_animations/animation__pulsate.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "core/saved_data.h"
#include "engine/clock.h"
#include "engine/date_time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/text/text_mesh.h"
#include "template_fixture.h"
#include "templates/play/template32.h"

using engine::Vector3;
using Kestrova::SavedData;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;
using Vantor::PlayObj;
using Vantor::Template;
using Vantor::Template32;

namespace {

// The daily reward's scene: seven cards "rw1" .. "rw7" paying 10, 20, .. 70 coins, each with its
// "collected" marker and "reward_text", a collect button, the two sounds it loads by name, and the
// engine's clock frozen at noon of a day.
class Template32Test : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    CopyShipped("resources/Vantor_Cheering.wav");
    CopyShipped("resources/Vantor_Click.wav");
    // The table's cases share the game folder, and so its stored data.
    SavedData::DeleteKey("DaysInARow");
    SavedData::DeleteKey("NextDay");
    // Must come before Today() is read, so that the tests and the template count from the same
    // day.
    engine->clock().SetUtcNow(engine::DateTime::FromParts(2026, 12, 28, 12, 0, 0, 0, engine::DateTime::Kind::Utc));
    today = Template32::Today();
    // SetUp also runs again inside a test, and pointers to the previous scene's cards must not
    // stay in the list.
    cards.clear();
    for (int day = 1; day <= 7; ++day) {
      auto card = engine::Object::Create("rw" + std::to_string(day));
      // Spreads the row evenly about the middle: day 1 stands at x = -4.5, day 4 at 0 and day 7 at
      // 4.5.
      card->transform().SetPosition(Vector3(-6 + 1.5f * static_cast<float>(day), 0, 0));
      cards.push_back(card->AddComponent<PlayObj>());
      engine::Object::Create("collected", card.get());
      auto text = engine::Object::Create("reward_text", card.get());
      text->AddComponent<engine::TextMesh>()->text = std::to_string(10 * day);
    }
    collect = &Obj("btn_collect", Vector3(0, -3, 0));
  }

  // Stores the streak as a player's data would hold it; none leaves the key out.
  static void Store(const std::optional<std::string>& daysInARow, const std::optional<std::string>& nextDay) {
    if (daysInARow) SavedData::SetString("DaysInARow", *daysInARow);
    if (nextDay) SavedData::SetString("NextDay", *nextDay);
  }
  // Call Store first: the template is made here and run for one frame, after which its day and
  // card are expected to be set.
  Template32& Daily() {
    Template32& t = MakeTemplate<Template32>();
    Step();
    return t;
  }
  // Days count from 1 and the list from 0. Only the marker's own switch is read, so a card that is
  // itself switched off does not change the answer.
  bool Marked(int day) const { return cards[day - 1]->object().FindChild("collected")->activeSelf(); }
  // Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the text twice
  // still counts once.
  int WarningsAbout(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }

  // A whole-day number; the tests make NextDay values by adding days to it or taking them away.
  int today = 0;
  // Plain pointers into the scene SetUp built, valid until that scene is torn down; day d is at
  // index d - 1.
  std::vector<PlayObj*> cards;
  PlayObj* collect = nullptr;
};

TEST_F(Template32Test, TheStreakDayFollowsTheStoredDaysAndTheDate) {
  struct Case {
    const char* name;
    std::optional<std::string> daysInARow, nextDay;  // relative days are filled in below
    int nextDayFromToday;                            // used when nextDay is "rel"
    int day;                                         // 0: the visit is skipped
  };
  // A NextDay equal to today continues the streak, so 2 stored days give day 3, with 7 as the
  // ceiling. A NextDay still ahead skips the visit, and one already past starts again at day 1.
  // Without DaysInARow the result is day 1 even when NextDay is tomorrow.
  const std::vector<Case> cases = {
      {"first visit", std::nullopt, std::nullopt, 0, 1},
      {"the streak goes on", "2", "rel", 0, 3},
      {"already collected today", "2", "rel", 1, 0},
      {"a day missed", "4", "rel", -1, 1},
      {"two days missed", "4", "rel", -3, 1},
      {"day 7 goes on at 7", "7", "rel", 0, 7},
      {"only NextDay stored", std::nullopt, "rel", 1, 1},
      {"the clock set back", "3", "rel", 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp once and will run TearDown after the body, so both must bear
    // being repeated.
    SetUp();
    const std::optional<std::string> next =
        c.nextDay ? std::optional<std::string>(std::to_string(today + c.nextDayFromToday)) : std::nullopt;
    Store(c.daysInARow, next);
    Template32& t = MakeTemplate<Template32>();
    // The skip is checked before any frame has run: the state and the hidden cards must already be
    // in place when MakeTemplate returns.
    if (c.day == 0) {
      EXPECT_EQ(t.state, Template::STAT_SKIP);
      EXPECT_FALSE(cards[0]->object().activeInHierarchy()) << "the scene's objects are switched off";
      Step(3);
      EXPECT_EQ(t.state, Template::STAT_WAITING_NEXT);
    } else {
      Step();
      EXPECT_EQ(t.state, Template::STAT_ENABLED);
      EXPECT_EQ(t.daysInRow, c.day);
      // The next day is worked out on showing the reward, but only in memory; the stored keys are
      // checked below to be unchanged.
      EXPECT_EQ(t.nextDay, today + 1);
      EXPECT_EQ(t.rewardCard.get(), cards[c.day - 1]);
      // Only the days before the current one are marked: on day 3 that is rw1 and rw2, while rw3
      // still waits to be collected.
      for (int day = 1; day <= 7; ++day) EXPECT_EQ(Marked(day), day < c.day) << "day " << day;
    }
    // Nothing is written without a collection.
    EXPECT_EQ(SavedData::GetString("DaysInARow", std::nullopt), c.daysInARow);
    EXPECT_EQ(SavedData::GetString("NextDay", std::nullopt), next);
    TearDown();
  }
}

TEST_F(Template32Test, TheStreakDaysCardPulsatesAndTakesTaps) {
  EXPECT_EQ(today, 20815) << "whole days from 1970-01-01 to 2026-12-28";
  Store("2", std::to_string(today));
  Template32& t = Daily();
  ASSERT_EQ(t.daysInRow, 3);
  PlayObj& card = *cards[2];
  auto* animations = card.object().GetComponent<ScriptedAnimationController>();
  ASSERT_NE(animations, nullptr);
  const auto* slot = animations->GetAnimationSlot(PlayObj::Event::IDLE);
  ASSERT_NE(slot, nullptr);
  // The slot hands out the general animation type; the cast gives null for another kind, and the
  // assertion then stops the test before the settings are read.
  auto* pulsate = dynamic_cast<Kestrova::ScriptedAnimations::Animation__pulsate*>(slot->animation().get());
  ASSERT_NE(pulsate, nullptr);
  const auto& s = *pulsate->settings();
  EXPECT_EQ(s.keyword(), "_pulsate");
  EXPECT_EQ(s.preset(), "idle_ani");
  EXPECT_FLOAT_EQ(s.speed(), 0.2f);
  EXPECT_FLOAT_EQ(s.amount(), 3);
  EXPECT_FLOAT_EQ(s.repeat(), 0);
  EXPECT_TRUE(s.bounce());
  EXPECT_FALSE(s.repeatInfinity());
  EXPECT_FLOAT_EQ(s.scale().x, 0.1f);
  EXPECT_FLOAT_EQ(s.scale().y, 0.1f);
  EXPECT_EQ(s.slot, PlayObj::Event::IDLE);
  EXPECT_TRUE(animations->HasPlayingSlot(PlayObj::Event::IDLE, true));
  EXPECT_NE(card.object().GetComponent<engine::BoxCollider2D>(), nullptr);
  EXPECT_FLOAT_EQ(card.position().z, -0.02f) << "a little nearer the camera";
  ASSERT_TRUE(card.clickSound && card.clickSound->audioClip);
  EXPECT_EQ(card.clickSound->audioClip, engine->resources().Load<engine::AudioClip>("Vantor_Click"));
  for (int other : {1, 2, 4})
    EXPECT_EQ(cards[other - 1]->object().GetComponent<ScriptedAnimationController>(), nullptr) << other;
}

TEST_F(Template32Test, CollectingPaysTheCardOnceAndStoresTheStreak) {
  for (const char* by : {"card", "button"}) {
    SCOPED_TRACE(by);
    SetUp();
    Store("2", std::to_string(today));
    Template32& t = Daily();
    const Vector3 cardAt = cards[2]->transform().position();
    // Both ways in must end in the same collection, so the button case also expects the coins to
    // start at the card and not at the button.
    PlayObj& tapped = std::string(by) == "card" ? *cards[2] : *collect;
    Tap(tapped);
    EXPECT_EQ(coins->Coins(), 30);
    ASSERT_EQ(CoinStarts().size(), 1u);
    EXPECT_FLOAT_EQ(CoinStarts()[0].x, cardAt.x) << "the coins fly from the card";
    EXPECT_EQ(SavedData::GetInt("DaysInARow", -1), 3);
    EXPECT_EQ(SavedData::GetInt("NextDay", -1), today + 1);
    ASSERT_TRUE(t.audioSource);
    EXPECT_EQ(t.audioSource->clip, engine->resources().Load<engine::AudioClip>("Vantor_Cheering"));
    EXPECT_FALSE(collect->object().GetComponent<engine::BoxCollider2D>()->enabled());

    // The direct call goes past the colliders, so the template itself has to refuse the second
    // collection.
    Tap(*cards[2]);
    t.OnCollectReward();
    EXPECT_EQ(coins->Coins(), 30) << "once";
    ASSERT_TRUE(StepUntil([&] { return t.state == Template::STAT_COMPLETED; }));
    TearDown();
  }
}

TEST_F(Template32Test, DamagedStoredDaysCountAsAFirstVisitAndADamagedAmountPaysNothing) {
  struct Case {
    const char* name;
    std::string daysInARow, nextDay;
    const char* logged;
  };
  // Each case damages one key and keeps the other usable; an empty nextDay stands for today's
  // number. With "three" and today, or with 4 and "soon", the streak falls back to day 1 and play
  // still starts.
  for (const Case& c : {Case{"DaysInARow", "three", "", "\"DaysInARow\" is not a number"},
                        Case{"NextDay", "4", "soon", "\"NextDay\" is not a number"}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    lines.clear();
    Store(c.daysInARow, c.nextDay.empty() ? std::to_string(today) : c.nextDay);
    Template32& t = Daily();
    EXPECT_EQ(t.daysInRow, 1);
    EXPECT_EQ(t.state, Template::STAT_ENABLED);
    EXPECT_EQ(WarningsAbout(c.logged), 1);
    TearDown();
  }

  // The loop ended with a TearDown, so the scene is built anew here and gtest's own TearDown
  // closes it. With no keys stored this is a first visit, which makes rw1 the card that pays.
  lines.clear();
  SetUp();
  lines.clear();
  cards[0]->object().FindChild("reward_text")->GetComponent<engine::TextMesh>()->text = "ten";
  Template32& t = Daily();
  Tap(*cards[0]);
  EXPECT_EQ(coins->Coins(), 0);
  EXPECT_EQ(WarningsAbout("the reward text of \"rw1\" is not a number"), 1);
  EXPECT_EQ(SavedData::GetInt("DaysInARow", -1), 1) << "the collection is still recorded";
  EXPECT_TRUE(t.dailyBonusCollected);
}

}  // namespace
