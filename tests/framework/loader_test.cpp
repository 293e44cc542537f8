/*
 * Plays a generated intro scene frame by frame and checks when its Loader lets the map become
 * active. The switch waits for both the logo animation and the asynchronous load, and the tests
 * make one or the other finish first by choosing the logo's length and the number of load frames.
 * When the logo ends first, the progress bar is shown and has to reach 100 before the map opens.
 * The last two tests check ProgressBar and OrientationFix without an intro.
 */
#include "engine/animation/animator.h"
#include "engine/screen.h"
#include "engine/ui/text.h"
#include "framework/loader.h"
#include "framework/orientation_fix.h"
#include "road_fixture.h"

using Vantor::Loader;
using Vantor::ProgressBar;

namespace {

class LoaderTest : public RoadTest {
 protected:
  // An intro whose logo state lasts `logoSeconds` (none: no animator) and a map that loads in
  // `loadFrames` frames.
  void Intro(float logoSeconds, int loadFrames) {
    // The number of load frames is an engine option, so a different one needs a new engine. The
    // old engine is destroyed before the new one is made, and the build list has to be set again.
    // Pointers taken from the old engine are dead after this.
    if (loadFrames != engine->options().asyncLoadFrames) {
      engine::EngineOptions options = engine->options();
      options.asyncLoadFrames = loadFrames;
      engine.reset();
      engine = std::make_unique<engine::Engine>(options);
      engine->scenes().SetBuildList(sceneNames);
    }
    game.Write("game/resources/Logo.controller.json",
               R"({"defaultState": "owl_full_4", "states": [{"name": "owl_full_4", "length": )" +
                   std::to_string(logoSeconds) + R"(, "next": "idle"}, {"name": "idle", "loop": true}]})");
    // With 0 seconds the logo object is still in the scene, but the loader gets no reference to
    // its animator.
    const std::string animator = logoSeconds > 0 ? R"(, "animator": {"ref": "logo", "type": "Animator"})" : "";
    WriteScene("Intro", R"([{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "logo", "id": "logo", "components": [{"type": "Animator", "controller": "Logo"}]},
        {"name": "holder", "id": "holder", "children": [{"name": "bar", "components": [{"type": "Text"}, {"type": "ProgressBar"}]}]},
        {"name": "loader", "components": [{"type": "Loader", "progressBarHolder": {"ref": "holder"},
          "progressBar": {"ref": "holder/bar", "type": "ProgressBar"})" + animator + R"(}]}])");
    Open("Intro");
    // Looked up after the scene is open. It is valid only while the intro is loaded, so don't use
    // it once the map is active.
    loader = engine->FindComponentOfType<Loader>();
  }
  // Frames until the map is active (at most 200); -1 when it never is.
  int FramesUntilMap() {
    for (int i = 1; i <= 200; ++i) {
      GameFrame();
      if (Active() == "Map") return i;
    }
    return -1;
  }
  Loader* loader = nullptr;
};

TEST_F(LoaderTest, LoadingReadyBeforeTheLogoEnds) {
  Intro(1.0f, 3);
  const int frames = FramesUntilMap();
  // Loading needs only 3 frames, so the 1 s logo, about 60 frames, decides the count.
  EXPECT_GE(frames, 59);  // held at 0.9 while the logo plays (1 s)
  EXPECT_LE(frames, 62);
  EXPECT_FALSE(engine::Object::Find("holder"));  // no bar was ever shown (and the intro went away)
}

TEST_F(LoaderTest, TheLogoEndsFirstAndTheBarEasesToDone) {
  Intro(0.05f, 60);
  // Taken now, because the loader goes away with the intro.
  ProgressBar* bar = loader->progressBar.get();
  std::vector<float> shown;
  // Enough for the 0.05 s logo, about 3 frames, but far short of the 60 load frames.
  GameFrames(5);
  auto* holderObject = loader->progressBarHolder.get();
  ASSERT_TRUE(holderObject->activeSelf());  // the logo ended at once: the bar shows
  bar->OnChange([&](float percent) { shown.push_back(percent); });
  const int frames = FramesUntilMap();
  // 5 of the 60 load frames have already run, which leaves about 55.
  ASSERT_GT(frames, 55);
  ASSERT_FALSE(shown.empty());
  // The shown percentage never steps back.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown.back(), 100);  // the scene activates after the bar showed 100%
}

TEST_F(LoaderTest, WithoutALogoTheSceneGoesOnOnceLoaded) {
  Intro(0, 3);
  const int frames = FramesUntilMap();
  EXPECT_GT(frames, 0);
  // 3 load frames plus a few for starting and switching.
  EXPECT_LE(frames, 8);
}

TEST_F(LoaderTest, ProgressBarTextAndDoneOnce) {
  auto obj = engine::Object::Create("bar");
  auto* text = obj->AddComponent<engine::Text>();
  auto* bar = obj->AddComponent<ProgressBar>();
  int done = 0;
  bar->OnDone([&] { ++done; });
  struct Case {
    float value;
    std::string text;
    bool done;
  };
  // The value is a share of 1, and the text changes on Step. Exactly 1 is done but still reads
  // "100%"; the other text appears only above 1, as with 1.5 below.
  for (const Case& c : {Case{0.42f, "42%", false}, Case{1.0f, "100%", true}}) {
    bar->SetValue(c.value);
    bar->Step();
    EXPECT_EQ(text->text, c.text);
    EXPECT_EQ(bar->isDone(), c.done);
  }
  // More steps after the end must not call the done handler again.
  bar->Step();
  bar->Step();
  EXPECT_EQ(done, 1);

  auto other = engine::Object::Create("bar2");
  auto* overText = other->AddComponent<engine::Text>();
  auto* over = other->AddComponent<ProgressBar>();
  over->SetValue(1.5f);
  over->Step();
  EXPECT_EQ(overText->text, " Done!");
}

TEST_F(LoaderTest, OrientationFixShrinksTheLogoInPortraitOnly) {
  for (const auto orientation : {engine::ScreenOrientation::LandscapeLeft, engine::ScreenOrientation::Portrait}) {
    engine->screen().orientation = orientation;
    auto owl = engine::Object::Create("owl");
    // z starts at 2, so a fix that scaled all three axes would be noticed.
    owl->transform().SetLocalScale(engine::Vector3(1, 1, 2));
    auto fix = engine::Object::Create("fix");
    // The owl is set before the first frame, in which the fix is applied.
    fix->AddComponent<Vantor::OrientationFix>()->owl = owl;
    GameFrame();
    const auto scale = owl->transform().localScale();
    const float expected = orientation == engine::ScreenOrientation::Portrait ? 0.3f : 1.0f;
    EXPECT_FLOAT_EQ(scale.x, expected);
    EXPECT_FLOAT_EQ(scale.z, 2);
  }
}

}  // namespace
