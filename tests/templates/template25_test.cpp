/*
 * Drives a scrolling map by its camera: where it opens, how it glides, drags and flings, and what
 * rides along with it. Further tests cover the photo link, random branches, the ad panel and the
 * level badge over a link. Map configures the template, seeds the random source and runs the first
 * frame, in which the opening glide already starts, so tests that need a resting camera call
 * Settle before they measure. Finger positions are in pixels and take effect in the next Step.
 * Tests with a table of cases call SetUp and TearDown around each case to start from a fresh
 * scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "club/config/subscription_data_config.h"
#include "core/saved_data.h"
#include "engine/application.h"
#include "engine/random_source.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/scene_manager.h"
#include "engine/text/text_mesh.h"
#include "template_fixture.h"
#include "templates/play/template25.h"
#include "templates/play/template25_level_lock.h"

using engine::Vector3;
using Kestrova::Ads::AdServices;
using Kestrova::Subscription::Config::SubscriptionDataConfig;
using Vantor::GameManager;
using Vantor::PlayObj;
using Vantor::Template;
using Vantor::Template25;
using Vantor::Template25LevelLock;

namespace {

// The expected glide positions are worked out with this, so it has to equal the time that one Step
// advances.
constexpr float kDt = 1.0f / 60.0f;
// 0.0125 units per pixel: a finger move of 100 pixels shifts the camera by 1.25 units.
constexpr float kUnitsPerPixel = 10.0f / 800.0f;  // orthographic size 5 over 800 pixels

// A map on the main camera of an 800 x 800 screen, so that half the view is 5 units wide; its "bg"
// is a sprite of a given width centred on x 0.
class Template25Test : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    engine->screen().width = 800;
    engine->screen().height = 800;
  }

  // 100 pixels make one unit, so a width of 20 gives a texture of 2000 pixels.
  void Bg(float widthUnits) {
    auto bg = engine::Object::Create("bg");
    auto texture = std::make_shared<engine::Texture2D>(static_cast<int>(widthUnits * 100), 4);
    bg->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(texture, engine::Rect(0, 0, widthUnits * 100, 4));
  }

  // The map, configured by `setup` before its first frame, which runs with the engine's random
  // source seeded with `seed`.
  Template25& Map(std::uint64_t seed = 1, const std::function<void(Template25&)>& setup = {}) {
    Template25& map = MakeTemplate<Template25>();
    if (setup) setup(map);
    // Seeded right before the frame, so that nothing drawn during the set-up shifts the numbers;
    // SeedFor counts on the map's opening place using the first one.
    engine->random().Seed(seed);
    Step();
    return map;
  }

  float CameraX() const { return camera->transform().position().x; }
  // Frames until the camera stands still (at most 10 s).
  void Settle() {
    for (int i = 0; i < 600; ++i) {
      // The comparison is exact and the first still frame ends the wait, so a glide must already
      // be moving the camera when this is called.
      const float before = CameraX();
      Step();
      if (CameraX() == before) return;
    }
  }
  // The primary finger at screen pixels, down or lifted, for the next frame.
  void FingerAt(float x, float y, bool down) { engine->input().SetPointer(0, x, y, down); }

  // A seed whose first float drawn from -1 .. 1 satisfies `pick`, and that float.
  static std::pair<std::uint64_t, float> SeedFor(const std::function<bool(float)>& pick) {
    // The search has no upper limit, so `pick` must be satisfiable. A window such as r < -0.99
    // covers 0.5% of the range and takes about 200 seeds on average.
    for (std::uint64_t seed = 1;; ++seed) {
      engine::RandomSource source(seed);
      const float r = source.Range(-1.0f, 1.0f);
      if (pick(r)) return {seed, r};
    }
  }
};

TEST_F(Template25Test, TheClampComesFromTheBackgroundAndTheView) {
  struct Case {
    const char* name;
    float bgWidth;  // 0: no "bg"
    float clamp;
  };
  // The clamp is half the background less half the view, and not below 0: 10 - 5 = 5 for a width
  // of 20, while 4 - 5 = -1 becomes 0 for a width of 8.
  for (const Case c :
       {Case{"bg 20 wide, half view 5", 20, 5}, Case{"bg narrower than the view", 8, 0}, Case{"no bg", 0, 0}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.bgWidth > 0) Bg(c.bgWidth);
    Template25& map = Map();
    EXPECT_FLOAT_EQ(map.clamp, c.clamp);
    EXPECT_LE(std::fabs(CameraX()), c.clamp + 1e-5f);
    // A long drag to the left cannot pull the camera past the clamp.
    Settle();
    // Dragging left moves the camera right: 650 pixels are 8.1 units, beyond either clamp, so the
    // camera stops at the positive edge.
    FingerAt(700, 400, true);
    Step();
    FingerAt(50, 400, true);
    Step();
    EXPECT_NEAR(CameraX(), c.clamp, 1e-4f) << "8.1 units dragged, held at the clamp";
    TearDown();
  }
}

TEST_F(Template25Test, AMapOpensAtARandomPlaceAcrossItsWidthAndGlidesBackToTheMiddle) {
  struct Case {
    const char* name;
    std::function<bool(float)> pick;
  };
  const std::vector<Case> cases = {{"r near -1", [](float r) { return r < -0.99f; }},
                                   {"r near 0", [](float r) { return std::fabs(r) < 0.01f; }},
                                   {"r near 1", [](float r) { return r > 0.99f; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Bg(20);  // 2000 pixels: a step of 10, a clamp of 5
    const auto [seed, r] = SeedFor(c.pick);
    Template25& map = Map(seed);
    // With r near -1 this is about -12, held at -5; with r near 0 about -2; with r near 1 about 8,
    // held at 5. The three cases thus cover both edges and the open middle.
    const float opened = std::clamp(-2 + 10 * r, -5.0f, 5.0f);
    // The glide takes its first step in the first frame.
    float x = opened + kDt * (0 - opened) * 1.5f;
    // From 5 the first step leads to 5 - 5 * 1.5 / 60 = 4.875; each frame keeps 97.5% of the
    // distance.
    EXPECT_NEAR(CameraX(), x, 1e-4f);
    int frames = 0;
    // The same recurrence is run beside the map, frame by frame. From 5 it takes about 155 steps
    // to come within 0.1; the limit of 1000 only keeps the loop finite.
    while (std::fabs(x) > 0.1f && frames < 1000) {
      Step();
      x += kDt * (0 - x) * 1.5f;
      ++frames;
      ASSERT_NEAR(CameraX(), x, 1e-3f) << "frame " << frames;
    }
    // More frames must change nothing: the glide stops where it is and does not jump the last bit
    // to 0.
    Step(10);
    EXPECT_NEAR(CameraX(), x, 1e-3f) << "the glide ends within 0.1 of x 0";
    EXPECT_LE(std::fabs(CameraX()), 0.1f);
    EXPECT_EQ(map.state, Template::STAT_ENABLED);
    TearDown();
  }
}

TEST_F(Template25Test, ADragMovesTheMapWithTheFingerOneToOne) {
  Bg(40);
  Template25& map = Map();
  Settle();
  const float start = CameraX();
  FingerAt(600, 400, true);
  Step();
  EXPECT_TRUE(map.dragging);
  // The press alone moves nothing; the map follows only the finger's later moves.
  EXPECT_FLOAT_EQ(CameraX(), start);
  const float grabbed = camera->ScreenToWorldPoint(Vector3(600, 400, 0)).x;
  // The finger also turns back once, from 430 to 470. The longest way, 400 pixels, is 5 units and
  // stays inside the clamp of 15 that a background of 40 gives.
  for (float x : {560.0f, 430.0f, 470.0f, 200.0f}) {
    FingerAt(x, 400, true);
    Step();
    EXPECT_NEAR(CameraX(), start + (600 - x) * kUnitsPerPixel, 1e-4f);
    EXPECT_NEAR(camera->ScreenToWorldPoint(Vector3(x, 400, 0)).x, grabbed, 1e-4f) << "the grabbed point stays under it";
  }
}

TEST_F(Template25Test, AReleaseFlingsTheMapOnByItsLastStep) {
  struct Case {
    const char* name;
    float lastStepPixels;  // the finger's move in the frame it lifts; + is to the right
    float fling;           // the camera's way on after the release
  };
  for (const Case c : {Case{"0.0625 to the left", -5, 2.75f}, Case{"0.0625 to the right", 5, -2.75f},
                       Case{"0.0375 to the left", -3, 0}, Case{"no last step", 0, 0}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    Bg(40);
    Template25& map = Map();
    Settle();
    FingerAt(400, 400, true);
    Step();
    // This step is 0.25 units, four times the one that flings, yet the last two cases do not glide
    // on: only the move in the lifting frame counts.
    FingerAt(380, 400, true);
    Step();
    const float before = CameraX();
    // The last move and the lift arrive in the same frame, so the map has to apply the move before
    // it lets go.
    FingerAt(380 + c.lastStepPixels, 400, false);
    Step();
    EXPECT_FALSE(map.dragging);
    Settle();
    // The last step moves the map too; a fling then glides on to 2.75 beyond where the step began.
    const float expected = c.fling == 0 ? before - c.lastStepPixels * kUnitsPerPixel : before + c.fling;
    // A fling is a glide and may stop up to 0.1 short of its goal, hence the wider tolerance.
    // Without one, the 3 pixel case ends exactly 0.0375 further on.
    EXPECT_NEAR(CameraX(), expected, c.fling == 0 ? 1e-4f : 0.1f);
    TearDown();
  }
}

TEST_F(Template25Test, AGlideStopsAtTheEdgeAndEndsWithADragOrTheScenesEnd) {
  Bg(20);
  Template25& map = Map();
  Settle();
  // The goal lies far outside the clamp of 5, so the camera can never arrive there.
  map.ScrollToPosition(30);
  Step(300);
  EXPECT_FLOAT_EQ(CameraX(), 5) << "held at the clamp edge";
  FingerAt(400, 400, true);
  Step();
  FingerAt(500, 400, true);
  Step();
  const float dragged = CameraX();
  EXPECT_NEAR(dragged, 5 - 100 * kUnitsPerPixel, 1e-4f);
  // A glide still pulling towards 30 would carry the camera back from 3.75 to the edge during
  // these frames.
  Step(5);
  EXPECT_FLOAT_EQ(CameraX(), dragged) << "the drag ended the glide";

  // Lifted without a move, so no fling mixes with the glide started next.
  FingerAt(500, 400, false);
  Step();
  map.ScrollToPosition(-30);
  Step(3);
  // Set by hand in the middle of the glide. One frame is allowed for the map to notice, and from
  // then on the camera must stand still.
  map.state = Template::STAT_COMPLETED;
  Step();
  const float ended = CameraX();
  Step(5);
  EXPECT_FLOAT_EQ(CameraX(), ended) << "the scene's end ended the glide";
}

TEST_F(Template25Test, FollowersKeepTheirPlaceOnScreenThroughArrowScrolls) {
  Bg(40);
  PlayObj& follower = Obj("follower", Vector3(2, 1, 0));
  // The followers are handed over before the first frame, and their distance to the camera is
  // measured only after the opening glide has settled.
  Template25& map = Map(1, [&](Template25& m) { m.cameraFollowers = {follower.HandleAs<PlayObj>()}; });
  Settle();
  const float onScreen = follower.transform().position().x - CameraX();
  for (float offset : {7.0f, -4.0f}) {
    for (int i = 0; i < 20; ++i) {
      // The goal is set anew each frame, always the same distance ahead of the camera, so the
      // scroll keeps going for all 20 frames.
      map.ScrollMapTo(CameraX() + offset);
      Step();
    }
    Settle();
    EXPECT_NEAR(follower.transform().position().x - CameraX(), onScreen, 1e-3f) << offset;
    EXPECT_NEAR(follower.position().x - CameraX(), onScreen, 1e-3f) << "its logical place too";
  }
  // Guards the checks above, which a camera that never moved would pass as well.
  EXPECT_GT(std::fabs(CameraX()), 1.0f) << "the camera did move";
}

TEST_F(Template25Test, ButtonsRideOnTheCameraAtTheirPlaceAcrossTheView) {
  Bg(40);
  PlayObj& button = Obj("btn_help", Vector3(3, 2, 0));
  Map(5);
  // Covers the opening glide, then a press, a drag of 300 pixels (3.75 units) and a lift on the
  // spot. The place is compared every frame, so even a lag of a single frame would show.
  for (int frame = 0; frame < 240; ++frame) {
    if (frame == 200) FingerAt(600, 400, true);
    if (frame == 201) FingerAt(300, 400, true);
    if (frame == 202) FingerAt(300, 400, false);
    Step();
    ASSERT_NEAR(button.transform().position().x - CameraX(), 3, 1e-4f) << "frame " << frame;
  }
  EXPECT_EQ(button.transform().parent(), &camera->transform());
}

TEST_F(Template25Test, ThePhotoLinkShowsOnlyWithAPngInASceneFolder) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    const char* file;  // under "all_photos/"; null: no folder
    bool shown;
  };
  // The file must lie exactly one folder below "all_photos" and end in lower-case ".png"; each of
  // the other cases breaks one part of that rule.
  for (const Case c :
       {Case{"no folder", nullptr, false}, Case{"a top-level file", "p.png", false},
        Case{"a scene's photo", "s1/p.png", true}, Case{"upper-case extension", "s1/p.PNG", false},
        Case{"a deeper file", "s1/old/p.png", false}, Case{"another extension", "s1/p.png.bak", false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    const fs::path photos = fs::path(engine->application().persistentDataPath) / "all_photos";
    // Files on disk outlast a case, so the folder is cleared before each one.
    fs::remove_all(photos);
    if (c.file) {
      fs::create_directories((photos / c.file).parent_path());
      // The content is no image at all: the name and the place of the file decide.
      std::ofstream(photos / c.file) << "x";
    }
    PlayObj& gallery = Obj("album");
    // The link is known by its sceneLink; the object's own name, "album", plays no part.
    gallery.sceneLink = "Photo Gallery";
    PlayObj& other = Obj("house");
    other.sceneLink = "Scene1";
    MakeTemplate<Template25>();
    // No frame is stepped first: the link is already shown or hidden once the template is made.
    EXPECT_EQ(gallery.object().activeSelf(), c.shown);
    EXPECT_TRUE(other.object().activeSelf());
    TearDown();
  }
}

TEST_F(Template25Test, ARandomBranchLoadsOneOfItsLinksDirectly) {
  WriteScene("Far", R"([{"name": "far"}])");
  PlayObj& link = Obj("link");
  link.sceneLink = "Far";
  link.object().SetActive(false);  // inactive links count too
  // An object without a sceneLink, which must not be drawn as a branch.
  Obj("decoration");
  Map(1, [](Template25& m) { m.randomBranch = true; });
  EXPECT_EQ(engine->scenes().activeScene().name(), "Far") << "loaded at the end of the first frame";
}

TEST_F(Template25Test, ARandomBranchWithoutLinksLoadsNothing) {
  const std::string before = engine->scenes().activeScene().name();
  Obj("decoration");
  Map(1, [](Template25& m) { m.randomBranch = true; });
  Step(3);
  EXPECT_EQ(engine->scenes().activeScene().name(), before);
  // The scene's name alone would not reveal a reload of the same scene; the surviving object does.
  EXPECT_NE(engine::Object::Find("decoration"), nullptr);
}

TEST_F(Template25Test, APanelAdShowsOnlyWhenEverySwitchIsOn) {
  struct Case {
    const char* name;
    bool clubLoaded, promo, adsRun, manager, showPanelAds;
    bool shown;
  };
  // After the case with everything on, each one turns off a single switch, so every condition is
  // shown to be needed by itself.
  for (const Case c : {Case{"all on", true, true, true, true, true, true},
                       Case{"club configuration not loaded", false, true, true, true, true, false},
                       Case{"promo switch off", true, false, true, true, true, false},
                       Case{"ads off", true, true, false, true, true, false},
                       Case{"no game manager", true, true, true, false, true, false},
                       Case{"the map shows none", true, true, true, true, false, false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    auto hook = AdsOn();
    // These are static values that outlive a scene, so each case sets both of them.
    SubscriptionDataConfig::isLoaded = c.clubLoaded;
    SubscriptionDataConfig::showPromoPanel = c.promo;
    if (!c.adsRun) AdServices::SetState(AdServices::STATE_DISABLED);
    if (c.manager) Manager();
    Map(1, [&](Template25& m) { m.showPanelAds = c.showPanelAds; });
    EXPECT_EQ(hook->ShowRequests(),
              c.shown ? std::vector<std::string>{"ShowAd(main_map_panel)"} : std::vector<std::string>{});
    TearDown();
  }
}

TEST_F(Template25Test, ADeeperMapShowsItsPanelAtTheMapPanelLocation) {
  auto hook = AdsOn();
  SubscriptionDataConfig::isLoaded = true;
  SubscriptionDataConfig::showPromoPanel = true;
  Manager();
  // With a map already queued, the request names "map_panel" and not the "main_map_panel" of the
  // test before.
  GameManager::s_mapSceneQueue = std::vector<int>{42};  // another map heads the queue
  Map();
  EXPECT_EQ(hook->ShowRequests(), std::vector<std::string>{"ShowAd(map_panel)"});
}

TEST_F(Template25Test, TheEndOfTheMapHidesThePanelOnceUnlessHomeEndedIt) {
  struct Case {
    const char* name;
    bool home;
    int hides;
  };
  for (const Case c : {Case{"a link ends it", false, 1}, Case{"home ends it", true, 0}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    auto hook = AdsOn();
    Template25& map = Map();
    if (c.home)
      map.OnHomeButtonClick();
    else
      map.PlayEndAnimationsAndSounds();
    ASSERT_TRUE(StepUntil([&] { return map.state == Template::STAT_COMPLETED; }));
    // Further frames after the end would reveal a second request to hide the panel.
    Step(5);
    EXPECT_EQ(std::count(hook->requests.begin(), hook->requests.end(), "HidePanelAd(false)"), c.hides);
    // The flag follows the request: it stays false when home ended the map, since nothing was
    // hidden.
    EXPECT_EQ(map.adPanelHidden, !c.home);
    TearDown();
  }
}

// A map link carrying scripted animations with a CLICK slot, and a level badge over it.
class Template25LevelLockTest : public TemplateTest {
 protected:
  void SetUp() override {
    TemplateTest::SetUp();
    // SetUp runs again for each case on the same fixture object, so the count of the case before
    // has to be cleared.
    opened = 0;
    wrong = engine::AudioClip::Create("wrong", 0.5f);
    Vantor::AudioPlayerSounds::instance->vantorWrong = wrong;
    link = &Obj("castle");
    link->sceneLink = "Castle";
    // Counts the openings in place of loading a scene.
    link->onClick = [this] { ++opened; };
    auto* animations = link->object().AddComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>();
    animations->SetAnimation(PlayObj::Event::CLICK,
                             Kestrova::ScriptedAnimations::ScriptedAnimation::Create("Animation_swing"));
    auto badgeObject = engine::Object::Create("badge", &link->object());
    // The badge lies over the middle of the link, one unit nearer in z, and its collider takes a
    // tap on the link for as long as the badge exists.
    badgeObject->transform().SetLocalPosition(Vector3(0, 0, -1));
    badgeObject->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(2, 2));
    auto label = engine::Object::Create("level", badgeObject.get());
    text = label->AddComponent<engine::TextMesh>();
    // The lock goes on last, when the collider and the label it writes its level into are already
    // there.
    badge = badgeObject->AddComponent<Template25LevelLock>();
  }

  bool ClickPlays() const {
    auto* animations = link->object().GetComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>();
    return animations->HasPlayingSlot(PlayObj::Event::CLICK, true);
  }

  PlayObj* link = nullptr;
  Template25LevelLock* badge = nullptr;
  engine::TextMesh* text = nullptr;
  std::shared_ptr<engine::AudioClip> wrong;
  int opened = 0;
};

TEST_F(Template25LevelLockTest, TheBadgeGoesFromItsLevelOn) {
  struct Case {
    const char* name;
    int level;  // -1: no level system
    bool stays;
  };
  for (const Case c : {Case{"below the level", 2, true}, Case{"at the level", 3, false},
                       Case{"above the level", 4, false}, Case{"no level system", -1, false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The lock holds while the player's level is below this number: 2 keeps the badge, 3 and 4
    // remove it.
    badge->levelToLock = 3;
    if (c.level < 0)
      engine::RemoveImmediate(&levels->object());
    else
      Kestrova::SavedData::SetInt("level", c.level);  // the level system reads it at its first frame
    // The handle turns false once the object is destroyed, whereas the plain pointer `badge` must
    // not be used after that.
    engine::Handle<engine::Object> held = badge->objectHandle();
    Step(2);
    EXPECT_EQ(static_cast<bool>(held), c.stays);
    if (c.stays) {
      EXPECT_EQ(text->text, "3");
    }
    // With the badge gone, a tap opens the link.
    Tap(*link);
    // A badge that stays takes the tap itself, so the link is not opened.
    EXPECT_EQ(opened, c.stays ? 0 : 1);
    TearDown();
  }
}

TEST_F(Template25LevelLockTest, APressOnTheBadgeShakesTheLinkAndSoundsWrongWithoutOpeningIt) {
  badge->levelToLock = 5;
  Kestrova::SavedData::SetInt("level", 1);
  Step();
  EXPECT_FALSE(ClickPlays());
  Tap(*link);
  EXPECT_TRUE(ClickPlays());
  EXPECT_EQ(Playing(wrong), 1);
  EXPECT_EQ(opened, 0);
  // The opening can also be scheduled for later, so a count of 0 is not enough: nothing may be
  // pending either.
  EXPECT_FALSE(link->IsInvoking("TryOpenSceneLink"));
}

}  // namespace
