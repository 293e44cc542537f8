#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "animation/scripted_animations/animation_do_nothing.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/object_sub_type.h"
#include "framework/sprite_progress_bar.h"
#include "template_fixture.h"
#include "templates/play/template38.h"
#include "templates/play/template38_layer.h"

using engine::Vector3;
using Vantor::ObjectSubType;
using Vantor::PlayObj;
using Vantor::Template;
using Vantor::Template38;
using Vantor::Template38Layer;

namespace {

// A whack-a-mole scene in miniature: the template on the camera with an audio source, and moles
// that hide 1 unit below where they are placed, rise and sink in 0.5 s (speed 2 along a straight
// curve) and switch their own sprite and collider.
class MoleTest : public TemplateTest {
 protected:
  Template38& Game(float displayTime, float gameTime) {
    sound = camera->object().AddComponent<engine::AudioSource>();
    Template38& t = MakeTemplate<Template38>();
    t.display_time = displayTime;
    t.game_time = gameTime;
    moleGame = &t;
    return t;
  }

  Template38Layer& Mole(const std::string& name, float x, float ownDisplayTime,
                        int subtype = ObjectSubType::TYPE_CORRECT_OBJECT) {
    engine::Object& o = *engine::Object::Create(name);
    o.transform().SetPosition(Vector3(x, 0, 0));
    auto* obj = o.AddComponent<PlayObj>();
    obj->subtype = subtype;
    auto* sprite = o.AddComponent<engine::SpriteRenderer>();
    auto* box = o.AddComponent<engine::BoxCollider2D>();
    auto* mole = o.AddComponent<Template38Layer>();
    mole->playObj = obj->HandleAs<PlayObj>();
    mole->sprite = sprite->HandleAs<engine::SpriteRenderer>();
    mole->collider = box->HandleAs<engine::Collider2D>();
    mole->movementDistance = 1;
    mole->movementSpeed = 2;
    mole->speedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    mole->display_time = ownDisplayTime;
    mole->customShowingUpMethod = true;
    mole->correct_sound = right;
    mole->wrong_sound = wrong;
    if (moleGame) mole->template38 = moleGame->HandleAs<Template38>();
    return *mole;
  }

  // A do-nothing animation of `seconds` in the object's `key` slot.
  static void Animate(engine::Object& o, PlayObj::Event key, float seconds) {
    auto* controller = o.GetComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>();
    if (!controller) controller = o.AddComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>();
    auto animation = std::make_shared<Kestrova::ScriptedAnimations::Animation_do_nothing>();
    animation->settings()->SetSpeed(1 / seconds);
    controller->SetAnimation(key, animation);
  }

  // The coins and stars still flying to their counters are removed, so the next count starts at 0.
  void ClearFlights() {
    for (engine::Object* sink : {&coins->object(), &levels->object()}) {
      std::vector<engine::Object*> flying;
      for (const auto& child : sink->children())
        if (child->name() == "coin(Clone)" || child->name() == "star(Clone)") flying.push_back(child.get());
      for (auto* o : flying) engine::RemoveImmediate(o);
    }
  }

  // A mole tapped where it stands now.
  void TapMole(const Template38Layer& mole) { Tap(*mole.playObj); }

  Template38* moleGame = nullptr;
  engine::AudioSource* sound = nullptr;
  std::shared_ptr<engine::AudioClip> right = engine::AudioClip::Create("right", 0.2f);
  std::shared_ptr<engine::AudioClip> wrong = engine::AudioClip::Create("wrong", 1.0f);
};

class Template38Test : public MoleTest {};
class Template38LayerTest : public MoleTest {};

// ---- The walk ----

// Three moles, the template's display_time 1: they rise 1 s apart; the next walk begins a frame
// after the third wait and shows only the moles that are down by the time it reaches them (the
// second mole, up 3 s, is passed over; the third, down again, rises 1 s after the first).
TEST_F(Template38Test, TheWalkShowsTheMolesThatAreDownOneAfterTheOther) {
  Game(1, 100);
  std::vector<Template38Layer*> moles = {&Mole("a", -2, 0.5f), &Mole("b", 0, 3), &Mole("c", 2, 0.5f)};
  std::vector<std::pair<int, int>> rises;  // (mole, frame it began to show)
  std::vector<bool> was(3, false);
  for (int frame = 1; frame <= 300; ++frame) {
    Step();
    for (int i = 0; i < 3; ++i) {
      if (moles[i]->IsVisible() && !was[i]) rises.emplace_back(i, frame);
      was[i] = moles[i]->IsVisible();
    }
  }
  // Shown at frames 1, 61 and 121, each visible from the frame after; the next walk at 181 + 1.
  const std::vector<std::pair<int, int>> expected = {{0, 2}, {1, 62}, {2, 122}, {0, 183}, {2, 243}};
  ASSERT_EQ(rises.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rises[i].first, expected[i].first);
    EXPECT_NEAR(rises[i].second, expected[i].second, 1);
  }
}

// Time up: the routine waits for the last mole to go down, then ends; the state is STAT_TIMEOUT as
// soon as game_time reaches 0, and no mole rises after the routine has ended.
TEST_F(Template38Test, TheGameTimesOutAndTheWalkEndsWithTheLastMoleDown) {
  Template38& t = Game(10, 1);
  Template38Layer& mole = Mole("a", 0, 2);
  Step(59);
  EXPECT_EQ(t.state, Template::STAT_ENABLED);
  EXPECT_TRUE(mole.IsVisible());
  Step(2);
  EXPECT_LE(t.game_time, 0);
  EXPECT_NE(t.state, Template::STAT_ENABLED) << "STAT_TIMEOUT, then the base's end of play";
  ASSERT_TRUE(StepUntil([&] { return !mole.IsVisible(); }, 200));
  EXPECT_NEAR(t.game_time, -2, 0.1f) << "up 0.5 + 2 + 0.5 s";
  Step(900);
  EXPECT_FALSE(mole.IsVisible()) << "the walk is over";
}

// The bar shows the time left, below full from the first frame; with a total time of 0 it shows 0.
TEST_F(Template38Test, TheTimerBarShowsTheTimeLeft) {
  struct Case {
    float total;
    float afterOneSecond;
  };
  for (const Case& c : {Case{10, 0.9f}, Case{0, 0}, Case{-5, 0}}) {
    SCOPED_TRACE(c.total);
    auto holder = engine::Object::Create("bar");
    auto* bar = holder->AddComponent<Vantor::SpriteProgressBar>();
    Template38& t = Game(1, 10);
    t.total_game_time = c.total;
    t.timer_bar = bar->HandleAs<Vantor::SpriteProgressBar>();
    Step();
    EXPECT_LT(bar->Value(), 1);
    Step(59);
    EXPECT_NEAR(bar->Value(), c.afterOneSecond, 1e-3f);
    EXPECT_FALSE(bar->IsDone());
    engine::RemoveImmediate(&t);
    engine::RemoveImmediate(holder.get());
  }
}

// ---- Taps ----

// What a tap does by the mole's subtype: 3 and 10 play the correct sound; 4 plays the wrong sound,
// raises WRONG and takes a life unless remove_hp_on_miss is off; 7 does nothing. Each pays alike.
TEST_F(Template38Test, ATapDoesWhatTheMolesSubtypeSays) {
  struct Case {
    const char* name;
    int subtype;
    bool removeOnMiss;
    const char* sound;  // "right", "wrong" or ""
    int livesLost;
  };
  const Case cases[] = {
      {"correct", ObjectSubType::TYPE_CORRECT_OBJECT, true, "right", 0},
      {"life", ObjectSubType::TYPE_LIVE, true, "right", 0},
      {"wrong", ObjectSubType::TYPE_WRONG_OBJECT, true, "wrong", 1},
      {"wrong, misses cost nothing", ObjectSubType::TYPE_WRONG_OBJECT, false, "wrong", 0},
      {"layer", ObjectSubType::TYPE_LAYER, true, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::Handle<engine::Object>> made;
    for (int i = 0; i < 2; ++i) {
      auto life = engine::Object::Create("live");
      life->AddComponent<PlayObj>();
      made.push_back(life->handle());
    }
    Template38& t = Game(10, 100);
    t.remove_hp_on_miss = c.removeOnMiss;
    Template38Layer& mole = Mole("mole", 0, 5, c.subtype);
    made.push_back(mole.objectHandle());
    Animate(mole.object(), PlayObj::Event::WRONG, 1);
    Step(40);
    ASSERT_TRUE(mole.IsVisible());
    ASSERT_EQ(t.lives_left(), 2);
    TapMole(mole);
    EXPECT_EQ(CoinStarts().size(), 1u);
    EXPECT_EQ(StarStarts().size(), 1u);
    EXPECT_EQ(t.lives_left(), 2 - c.livesLost);
    EXPECT_EQ(sound->oneShotsPlaying(), std::string(c.sound).empty() ? 0 : 1);
    Step(30);  // 0.5 s: the 0.2 s correct sound is over, the 1 s wrong one still plays
    EXPECT_EQ(sound->oneShotsPlaying(), std::string(c.sound) == "wrong" ? 1 : 0);
    EXPECT_EQ(mole.object().GetComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>()->HasPlayingSlot(
                  PlayObj::Event::WRONG, true),
              c.subtype == ObjectSubType::TYPE_WRONG_OBJECT);
    engine::RemoveImmediate(&t);
    engine::RemoveImmediate(sound);
    for (auto& o : made)
      if (o) engine::RemoveImmediate(o.get());
    moleGame = nullptr;
    ClearFlights();
    Step();
  }
}

// ---- Lives ----

// The lives are the play objects named "live" in sibling order: with lives at positions 2, 5 and 7
// (the one at 7 made first) a wrong tap takes the one at 7; without an END animation it is removed.
TEST_F(Template38Test, TheLastLiveInSiblingOrderGoesFirst) {
  auto row = engine::Object::Create("lives");
  std::vector<engine::Object*> at(8, nullptr);
  engine::Object& seventh = *engine::Object::Create("live", row.get());
  seventh.AddComponent<PlayObj>();
  for (int i = 0; i < 7; ++i) {
    const bool life = i == 2 || i == 5;
    engine::Object& o = *engine::Object::Create(life ? "live" : "other", row.get());
    if (life) o.AddComponent<PlayObj>();
    at[i] = &o;
  }
  at[7] = &seventh;
  for (int i = 0; i < 8; ++i) at[i]->transform().SetSiblingIndex(i);
  Template38& t = Game(10, 100);
  Step();
  ASSERT_EQ(t.lives_left(), 3);
  EXPECT_EQ(&t.lives[0]->object(), at[2]);
  EXPECT_EQ(&t.lives[1]->object(), at[5]);
  EXPECT_EQ(&t.lives[2]->object(), at[7]);
  const auto gone = seventh.handle();
  t.DecrementLives();
  Step();
  EXPECT_FALSE(gone);
  EXPECT_EQ(t.lives_left(), 2);
  EXPECT_TRUE(t.restricted_by_lives);
}

// The last life with an END animation: END is raised and the scene reloads (once) only when that
// animation (0.5 s) has ended; a wrong tap with no life left changes nothing.
TEST_F(Template38Test, TheLastLifeReloadsTheSceneAfterItsEndAnimation) {
  game.Write(
      "game/resources/ScriptedAnimations/life_end.asset.json",
      R"({"class": "Kestrova.ScriptedAnimations.Animation_do_nothing", "fields": {"m_settings": {"m_speed": 2}}})");
  WriteScene("Moles", R"([{"name": "camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "Template38", "game_time": 100}]},
    {"name": "live", "components": [{"type": "ScriptedAnimationController",
      "m_animationsSlots": [{"m_key": 5, "m_animation": "ScriptedAnimations/life_end"}]}, {"type": "PlayObj"}]}])");
  engine->scenes().LoadScene("Moles");
  Step(2);
  int loads = 0;
  engine->scenes().AddSceneLoadedListener([&](engine::Scene& s, engine::LoadSceneMode) {
    EXPECT_EQ(s.name(), "Moles");
    ++loads;
  });
  auto* t = engine->FindComponentOfType<Template38>();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->lives_left(), 1);
  const auto life = t->lives[0]->objectHandle();
  t->DecrementLives();
  EXPECT_EQ(t->lives_left(), 0);
  t->DecrementLives();
  Step(25);
  EXPECT_EQ(loads, 0) << "the END animation still runs";
  EXPECT_TRUE(life) << "a life with an END animation stays";
  Step(10);
  EXPECT_EQ(loads, 1);
  Step(60);
  EXPECT_EQ(loads, 1);
}

// ---- One mole ----

// A move runs along the curve (an ease here) and ends exactly at its target, whatever the last step
// overshoots; then it runs its end action and leaves the progress at 0.
TEST_F(Template38LayerTest, LerpPositionFollowsTheCurveAndEndsOnItsTarget) {
  Template38Layer& mole = Mole("a", 0, 1);
  mole.speedCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  mole.movementSpeed = 0.7f;  // 1/0.7 s is no whole number of frames
  Step();
  mole.currentSpeed = mole.movementSpeed;
  bool ended = false;
  const Vector3 from(0, -1, 0), to(3, 2, 0);
  mole.StartRoutine(mole.LerpPosition(from, to, [&] { ended = true; }));
  Step(22);  // a quarter of the way, where the ease lags a straight line most
  // The position of this frame's step is taken at the progress before its increment.
  const float k = mole.speedCurve.Evaluate(mole.mole_time_mark - 0.7f / 60);
  EXPECT_GT(mole.mole_time_mark, 0.2f);
  EXPECT_NEAR(mole.Position().x, 3 * k, 1e-4f);
  EXPECT_NEAR(mole.Position().y, -1 + 3 * k, 1e-4f);
  EXPECT_GT(std::abs(k - (mole.mole_time_mark - 0.7f / 60)), 0.05f) << "the curve, not a straight line";
  EXPECT_FALSE(ended);
  ASSERT_TRUE(StepUntil([&] { return ended; }, 120));
  EXPECT_EQ(mole.Position(), to);
  EXPECT_EQ(mole.transform().position(), to);
  EXPECT_EQ(mole.mole_time_mark, 0);
}

// One tap per appearance: the first pays 1 coin and 1 experience from the mole and sends it down at
// speed 5 (a fifth of a second), hidden at the bottom; a second tap on the same appearance pays
// nothing. The next appearance takes a tap again.
TEST_F(Template38LayerTest, OneTapPerAppearancePaysAndSinksTheMole) {
  Template38& t = Game(2.5f, 100);
  Template38Layer& mole = Mole("a", 1, 5);
  Step(40);  // up since 0.5 s
  ASSERT_TRUE(mole.IsVisible());
  ASSERT_EQ(mole.Position(), Vector3(1, 0, 0));
  TapMole(mole);
  EXPECT_TRUE(mole.clicked);
  ASSERT_EQ(CoinStarts().size(), 1u);
  ASSERT_EQ(StarStarts().size(), 1u);
  EXPECT_NEAR(CoinStarts()[0].x, 1, 1e-4f);
  mole.OnColliderPressed();
  EXPECT_EQ(CoinStarts().size(), 1u) << "one tap per appearance";
  Step(9);  // 11 frames since the tap: not yet down
  EXPECT_TRUE(mole.IsVisible());
  EXPECT_LT(mole.Position().y, -0.8f);
  Step(3);
  EXPECT_FALSE(mole.IsVisible());
  EXPECT_EQ(mole.Position(), Vector3(1, -1, 0));
  EXPECT_FALSE(mole.collider->enabled());
  ASSERT_TRUE(StepUntil([&] { return mole.IsVisible(); }, 200)) << "the next walk shows it again";
  EXPECT_FALSE(mole.clicked);
  EXPECT_EQ(t.state, Template::STAT_ENABLED);
}

// A mole tapped while still rising goes down and stays down: nothing of its rise or of its stay is
// left to lift it again before the template shows it next.
TEST_F(Template38LayerTest, ATappedMoleStaysDown) {
  Game(10, 100);
  Template38Layer& mole = Mole("a", 0, 0.5f);
  mole.movementSpeed = 1;
  Step(31);  // half way up
  ASSERT_TRUE(mole.IsVisible());
  ASSERT_GT(mole.Position().y, -0.7f);
  ASSERT_LT(mole.Position().y, -0.3f);
  mole.OnColliderPressed();
  for (int i = 0; i < 300; ++i) {
    Step();
    if (i >= 13) {
      SCOPED_TRACE(i);
      ASSERT_FALSE(mole.IsVisible());
      ASSERT_EQ(mole.Position(), Vector3(0, -1, 0));
    }
  }
}

// The animated kind comes into view by its START animation and vanishes by its END one, switching
// only its collider: its picture (not handed to the mole as `sprite`) stays on throughout.
TEST_F(Template38LayerTest, TheAnimatedKindShowsByItsStartAndEndAnimations) {
  Game(10, 100);
  Template38Layer& mole = Mole("a", 0, 0.5f);
  mole.customShowingUpMethod = false;
  mole.sprite.reset();
  auto* picture = mole.object().GetComponent<engine::SpriteRenderer>();
  Animate(mole.object(), PlayObj::Event::START, 0.2f);
  Animate(mole.object(), PlayObj::Event::END, 0.2f);
  auto* animations = mole.object().GetComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>();
  Step(40);  // 20 frames after its first frame's START has ended
  EXPECT_TRUE(mole.IsVisible());
  EXPECT_TRUE(mole.collider->enabled());
  EXPECT_TRUE(picture->enabled());
  EXPECT_FALSE(animations->HasPlayingSlot(PlayObj::Event::END, true));
  ASSERT_TRUE(StepUntil([&] { return !mole.IsVisible(); }, 120));
  EXPECT_TRUE(animations->HasPlayingSlot(PlayObj::Event::END, true));
  EXPECT_FALSE(mole.collider->enabled());
  EXPECT_TRUE(picture->enabled());
  EXPECT_EQ(mole.Position(), Vector3(0, -1, 0));
}

}  // namespace
