/*
 * Drives a template through whole scenes: its end sequence, its buttons and pause screen, the
 * choice of the next scene, the first-frame stamp and its particle effects. Each test writes or
 * opens a scene, takes the template from the static active instance, triggers an action and runs
 * game frames until the state or the active scene changes. Opening another scene replaces that
 * instance, so it is fetched again after each opening.
 */
#include "core/saved_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/clock.h"
#include "engine/date_time.h"
#include "engine/physics/circle_collider_2d.h"
#include "animation/particles_controller.h"
#include "engine/render/texture2d.h"
#include "road_fixture.h"
#include "templates/dressup/template49.h"

using Vantor::GameManager;
using Vantor::PlayObj;
using Vantor::SceneRoadLinks;
using Vantor::Template;

namespace {

class TemplateTest : public RoadTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, as the scene is written into what it prepares. "Play"
    // gives the template a next, a home and a pause button, one plain object, and a pause screen
    // holding the continue button.
    RoadTest::SetUp();
    WriteScene("Play", SceneJson("Template49", "12", "Scene2", true, "", R"(,
        {"name": "btn_next", "components": [{"type": "PlayObj"}]},
        {"name": "btn_home", "components": [{"type": "PlayObj"}]},
        {"name": "star", "components": [{"type": "PlayObj"}]},
        {"name": "game_paused", "children": [{"name": "btn_continue", "components": [{"type": "PlayObj"}]}]},
        {"name": "btn_pause", "components": [{"type": "PlayObj"}]})"));
  }
  // The result of the search is dereferenced unchecked, so the name must belong to an object that
  // can be found in the open scene.
  PlayObj* Obj(const std::string& name) { return engine::Object::Find(name)->GetComponent<PlayObj>(); }
};

// The end sequence plays the end sounds and animations, waits until they are over, then records the
// scene as completed and loads the next scene.
TEST_F(TemplateTest, TheEndWaitsForSoundsAndAnimations) {
  // Captured by reference below: the test loop counts it down, which makes the star look animated
  // for exactly six frames.
  int animationFrames = 6;
  std::vector<std::string> played;
  SceneRoadLinks::playSound = [&](PlayObj& owner, PlayObj::ApixSound& sound) {
    // The hook is called for a play object's sounds in general; comparing addresses keeps just the
    // end sound in the record.
    if (&sound == owner.endSound.get()) played.push_back("sound:" + owner.object().name());
  };
  SceneRoadLinks::playEndAnimations = [&](PlayObj& obj) { played.push_back("end:" + obj.object().name()); };
  SceneRoadLinks::isAnimating = [&](PlayObj& obj) { return obj.object().name() == "star" && animationFrames > 0; };

  CopyShipped("resources/DefaultSounds.asset.json");  // the audio helper plays once its bank is there
  CopyShipped("resources/Sounds");
  Open("Play");
  // An end-checked sound of 0.3 s outlasts the end animations (0.1 s).
  auto* source = engine::Object::Find("star")->AddComponent<engine::AudioSource>();
  auto* t = Template::activeInstance.get();
  ASSERT_EQ(t->objects.size(), 5u);  // the pause screen's button too: it is found before the screen hides
  EXPECT_EQ(t->buttons.size(), 4u);
  t->OnNextButtonCLick();
  EXPECT_EQ(t->state, Template::STAT_TIMEOUT);
  EXPECT_TRUE(t->isSmartObjectGenerated);
  EXPECT_FALSE(Obj("star")->inputAllowed);
  EXPECT_NE(std::find(played.begin(), played.end(), "sound:star"), played.end());
  EXPECT_NE(std::find(played.begin(), played.end(), "end:star"), played.end());

  // Started after the end sequence has begun, so the wait has to notice a sound that was not there
  // at the click. The last argument marks it as end-checked.
  Vantor::AudioPlayer::PlayAudioClip(engine::AudioClip::Create("end", 0.3f), source, 1, true);
  int frames = 0;
  // The limit of 40 frames turns a sequence that never ends into a failed expectation instead of
  // an endless loop.
  while (t->state == Template::STAT_TIMEOUT && frames < 40) {
    // Sampled before the frame runs: whatever was still busy at that point must hold the state
    // through the coming frame, even if it finishes during it.
    const bool waiting = source->isPlaying() || animationFrames > 0;
    GameFrame();
    if (waiting) {
      EXPECT_EQ(t->state, Template::STAT_TIMEOUT) << frames;
    }
    --animationFrames;
    ++frames;
    // Completion may be recorded only when the wait is over, so the status is checked for as long
    // as the state has not moved on.
    if (t->state == Template::STAT_TIMEOUT) {
      EXPECT_FALSE(Vantor::SceneStatusList::GetSceneStatus("Play", Vantor::SceneStatusList::SceneStatus::COMPLETED));
    }
  }
  // Six frames are about 0.1 s, so a sound of 0.3 s lasts about 18. Stopping at 12 or fewer would
  // mean that the sound was ignored.
  EXPECT_GT(frames, 12);  // held by the sound well beyond the animations
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(t->state, Template::STAT_COMPLETED);
  EXPECT_TRUE(Vantor::SceneStatusList::GetSceneStatus("Play", Vantor::SceneStatusList::SceneStatus::COMPLETED));
  EXPECT_TRUE(GameManager::s_isLoadingScene);
  GameFrames(40);
  EXPECT_EQ(Active(), "Scene2");
}

TEST_F(TemplateTest, NextButtonHomeButtonAndPause) {
  Open("Play");
  auto* t = Template::activeInstance.get();
  auto* pause = engine::Object::Find("btn_pause");
  ASSERT_TRUE(t->pauseScreen);
  EXPECT_FALSE(t->pauseScreen->activeSelf());
  Obj("btn_pause")->onClick();
  EXPECT_EQ(t->state, Template::STAT_PAUSED);
  EXPECT_TRUE(t->pauseScreen->activeSelf());
  // Pausing blocks input on the play objects, the pause button included; continuing gives it back,
  // as the home button shows below.
  EXPECT_FALSE(pause->GetComponent<PlayObj>()->inputAllowed);
  t->btnContinue->onClick();
  EXPECT_EQ(t->state, Template::STAT_ENABLED);
  EXPECT_TRUE(Obj("btn_home")->inputAllowed);

  ASSERT_TRUE(Obj("btn_next")->onClick);  // wired by the plain template
  Obj("btn_next")->onClick();
  EXPECT_EQ(t->state, Template::STAT_TIMEOUT);
  GameFrames(40);
  EXPECT_EQ(Active(), "Scene2");

  // Home goes back to the map, or to its override when entered from the named scene.
  struct Case {
    // "override" is the scene home should lead to, and "from" limits it to one previous scene.
    std::string override, from;
    std::string expected;
  };
  // The last scene is "3" in each case. No override gives the map; "7" differs from "3", so the
  // override is passed over; "3" matches and leads to Scene1; an empty "from" sets no limit, so
  // Scene1 is taken again.
  for (const Case& c : {Case{"", "", "Map"}, Case{"Scene1", "7", "Map"}, Case{"Scene1", "3", "Scene1"},
                        Case{"Scene1", "", "Scene1"}}) {
    Open("Play");
    // Set after the scene has opened, so that opening it cannot replace the value the home button
    // reads.
    GameManager::instance->lastSceneID = "3";
    auto* play = Template::activeInstance.get();
    play->overrideHomeButton = c.override;
    play->overrideHomeButtonIfEneteredFrom = c.from;
    Obj("btn_home")->onClick();
    // The click switches the button's collider off at once, before the load has finished.
    EXPECT_FALSE(play->btnHome->object().GetComponent<engine::CircleCollider2D>()->enabled());
    GameFrames(40);
    EXPECT_EQ(Active(), c.expected) << c.override << "/" << c.from;
  }
}

TEST_F(TemplateTest, RedirectRulesRandomScenesAndSkipping) {
  // Both scenes are completed, so the first two rules match and the third, which names status 0,
  // is the one that must be ignored. The next scene goes from Scene2 to A and then to B.
  Vantor::SceneStatusList::SetStatusEntry("Scene1", Vantor::SceneStatusList::SceneStatus::COMPLETED, true);
  Vantor::SceneStatusList::SetStatusEntry("Scene2", Vantor::SceneStatusList::SceneStatus::COMPLETED, true);
  WriteScene("Redirect", R"([{"name": "camera", "tag": "MainCamera", "components": [{"type": "Camera"},
      {"type": "Template49", "sceneID": "20", "nextScene": "Scene2", "redirectRules": [
        {"sceneTitle": "Scene1", "onSceneStatus": 1, "redirectSceneTitle": "A"},
        {"sceneTitle": "Scene2", "onSceneStatus": 1, "redirectSceneTitle": "B"},
        {"sceneTitle": "Scene1", "onSceneStatus": 0, "redirectSceneTitle": "C"}]}]}])");
  Open("Redirect");
  EXPECT_EQ(Template::activeInstance->nextScene, "B");  // the later matching rule wins; NONE never applies

  auto* t = Template::activeInstance.get();
  // A list of one makes the random pick predictable. With the list emptied, the call must leave
  // the earlier choice alone.
  t->randomScenes = {"only"};
  t->SetRandomNextScene();
  EXPECT_EQ(t->nextScene, "only");
  t->randomScenes.clear();
  t->SetRandomNextScene();
  EXPECT_EQ(t->nextScene, "only");

  Open("Scene1");
  Template::activeInstance->nextScene = "Scene2";
  // The skip state is acted on in the next frame: the template passes to waiting for the next
  // scene, and the load follows over the later frames.
  Template::activeInstance->state = Template::STAT_SKIP;
  GameFrame();
  EXPECT_EQ(Template::activeInstance->state, Template::STAT_WAITING_NEXT);
  GameFrames(40);
  EXPECT_EQ(Active(), "Scene2");
}

TEST_F(TemplateTest, FirstFrameStampsTheSceneAndPlacesTheManager) {
  // The clock is set before the scene opens because the stamp is taken in its first frame.
  engine->clock().SetUtcNow(engine::DateTime(engine::DateTime::kUnixEpochTicks + 1'700'000'000LL * engine::DateTime::kTicksPerSecond));
  Open("Play");
  // 1700000000 as a float is 1700000000 exactly (a multiple of 128).
  EXPECT_EQ(Kestrova::SavedData::GetString("change_frame_scene_id_12", ""), "12,1700000000");
  const auto at = GameManager::instance->transform().position();
  EXPECT_FLOAT_EQ(at.z, -9);
}

// The scene's "template_particles" object lends the template its particle slots by event key.
TEST_F(TemplateTest, TemplateEffectsPlayTheSlotsOfTheTemplateParticles) {
  engine::Texture2D dot(2, 2);
  const std::vector<std::uint8_t> png = dot.EncodeToPNG();
  game.Write("game/resources/default_particle.png", std::string(png.begin(), png.end()));
  // Event key 8 is the one that CORRECT looks up. The controller starts with isPlaying false, so
  // it holds no particles until an effect is played, and its amount of 4 is the number expected
  // afterwards.
  WriteScene("Effects", SceneJson("Template49", "12", "Scene2", true, "", R"(,
      {"name": "template_particles", "components": [
        {"type": "Kestrova.Particles.ParticlePresetController",
         "m_particleSlots": [{"m_eventKey": 8, "m_particleWrapper": {"ref": "fx"}}]}],
       "children": [{"name": "fx", "id": "fx", "components": [{"type": "ParticlesController",
         "particleType": 2, "amount": 4, "tParent": {"ref": "fx"}, "isPlaying": false}]}]})"));
  Open("Effects");
  auto* t = Template::activeInstance.get();
  ASSERT_TRUE(t->templateParticlesController);
  auto* fx = engine::Object::Find("fx")->GetComponent<ParticlesController>();
  // An event without a slot is tried first, while an empty particle list can still prove that
  // nothing was started.
  t->PlayTemplateEffect(PlayObj::Event::WRONG);  // no slot: nothing
  EXPECT_TRUE(fx->particles.empty());
  t->PlayTemplateEffect(PlayObj::Event::CORRECT);
  EXPECT_EQ(fx->particles.size(), 4u);

  // Without the object the template has no effects and playing one does nothing.
  Open("Play");
  EXPECT_FALSE(Template::activeInstance->templateParticlesController);
  Template::activeInstance->PlayTemplateEffect(PlayObj::Event::CORRECT);
}

}  // namespace
