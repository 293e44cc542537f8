/*
 * Runs one scene script over a list of template class names. Each pass writes a small scene whose
 * camera carries the named class, loads it, taps the toy, ends play through the next button and
 * steps frames until the follow-up scene opens. The template under test is reached through the
 * static active instance, so the scene must be loaded and stepped before it is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "framework/scene_status_list.h"
#include "template_fixture.h"
#include "templates/play/plain_templates.h"

using Vantor::SceneStatusList;
using Vantor::Template;

namespace {

class PlainTemplatesTest : public TemplateTest {};

// Each plain template, named by scene data, plays its scene by the base alone: its toy's click sound
// on a tap, the next button's action ends play, the end sound is waited for, and the next scene opens.
TEST_F(PlainTemplatesTest, EachIsCreatedByNameAndPlaysItsSceneToItsEnd) {
  const char* kNames[] = {"Template1",  "Template2",  "Template4",  "Template24", "Template28",
                          "Template29", "Template30", "Template31", "Template33", "Template35",
                          "Template36", "Template56", "Template57", "Template58"};
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    // gtest calls SetUp and TearDown once around the whole test, so the loop calls them itself for
    // each name. A failed ASSERT leaves the function, and the names after it are not tried.
    SetUp();
    sceneNames.clear();
    CopyShipped("resources/Sprites/ball.png");
    // The name goes in as a component type, which ties the class to its scene data. The toy
    // carries both a click and an end sound because the later checks need each.
    WriteScene("Plain", std::string(R"([{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera"}, {"type": ")") +
                            name + R"(", "sceneID": "7", "nextScene": "After"}]},
      {"name": "GameManager", "components": [{"type": "GameManager"}]},
      {"name": "toy", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/ball"}, {"type": "PlayObj",
        "clickSound": {"audioClip": "Sounds/pop"}, "endSound": {"audioClip": "Sounds/pop", "soundEndCheck": true}},
        {"type": "BoxCollider2D"}]}])");
    WriteScene("After", R"([{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}])");
    engine->scenes().LoadScene("Plain");
    Step();
    camera = engine::Camera::main();  // the scene's own
    Template* t = Template::activeInstance.get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::string(t->ClassName()), name);
    EXPECT_EQ(t->sceneID, "7");

    Vantor::PlayObj& toy = *engine::Object::Find("toy")->GetComponent<Vantor::PlayObj>();
    Tap(toy);
    ASSERT_TRUE(toy.clickSound && toy.clickSound->source);
    EXPECT_TRUE(toy.clickSound->source->isPlaying()) << "the tap sounds";
    t->OnNextButtonCLick();
    EXPECT_EQ(t->state, Template::STAT_TIMEOUT);
    EXPECT_TRUE(Vantor::AudioPlayer::IsAudioPlaying()) << "the toy's end sound plays";
    Step();
    EXPECT_EQ(t->state, Template::STAT_TIMEOUT) << "the end waits for the end sound";
    // The status is looked up by the name of the scene just left, once its successor is active.
    ASSERT_TRUE(StepUntil([&] { return engine->scenes().activeScene().name() == "After"; }));
    EXPECT_TRUE(SceneStatusList::GetSceneStatus("Plain", SceneStatusList::SceneStatus::COMPLETED));
    TearDown();
  }
}

}  // namespace
