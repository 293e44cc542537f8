#include <map>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "animation/custom_animation.h"
#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/pointer/pointer_events.h"
#include "engine/random_source.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "framework/coin_system.h"
#include "framework/lock_object.h"
#include "framework/play_obj.h"
#include "framework/popup_get_coins.h"
#include "framework/status_bar_controller.h"
#include "framework_fixture.h"
#include "rewarded_ad_fixture.h"
#include "saved_state_fixture.h"
#include "support/scripted_ad_service.h"

using engine::Object;
using engine::Vector3;
using Vantor::PlayObj;
using Event = PlayObj::Event;

namespace {

constexpr const char* kSkeleton = R"({
  "scale": 1, "defaultMix": 0.2,
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 40, "height": 20}}}}],
  "animations": [{"name": "idle_a", "duration": 1}, {"name": "idle_b", "duration": 1},
                 {"name": "appear", "duration": 1}, {"name": "clicked", "duration": 1},
                 {"name": "hold", "duration": 1}, {"name": "other", "duration": 1}]})";

class PlayObjTouchTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    auto cam = Object::Create("cam");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(Vector3(0, 0, -10));
    camera = cam->AddComponent<engine::Camera>();
    engine->GetModule<engine::PointerEvents>();
    game.Write("game/resources/hero.skeleton.json", kSkeleton);
  }
  PlayObj& Make(const std::string& name, Vector3 at = Vector3(0, 0, 0)) {
    auto o = Object::Create(name);
    o->transform().SetPosition(at);
    return *o->AddComponent<PlayObj>();
  }
  engine::SkeletonAnimation& AddSkeleton(PlayObj& p) {
    auto* skel = p.object().AddComponent<engine::SkeletonAnimation>();
    skel->skeletonDataAsset = engine->resources().Load<engine::SkeletonData>("hero");
    skel->Initialize();
    return *skel;
  }
  static std::string Track0(engine::SkeletonAnimation& s) {
    auto e = s.state()->GetCurrent(0);
    return e && e->animation ? e->animation->name : "";
  }
  engine::Camera* camera = nullptr;
};

// ---- Clicks ----

TEST_F(PlayObjTouchTest, DragAllowanceIsATenthOfTheScreenHeightInWholePixels) {
  struct Case {
    int height;
    float dragged;
    bool click;
  };
  for (const Case c : {Case{1080, 108, true}, Case{1080, 109, false}, Case{1079, 108, false}, Case{1079, 107, true}}) {
    engine->screen().height = c.height;
    PlayObj& p = Make("toy");
    Frames(1);
    int clicks = 0;
    p.onClick = [&] { ++clicks; };
    engine::PointerEventData e;
    p.OnPointerDown(e);
    e.delta = engine::Vector2(c.dragged / 2, -c.dragged / 2);
    p.OnDrag(e);
    p.OnPointerUp(e);
    p.OnPointerClick(e);
    EXPECT_EQ(clicks, c.click ? 1 : 0) << c.height << " " << c.dragged;
    engine::RemoveImmediate(&p.object());
  }
}

TEST_F(PlayObjTouchTest, PointerSystemDeliversDownDragUpThenClickToThePlayObject) {
  PlayObj& p = Make("toy");
  p.object().AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(4, 4));
  Frames(1);
  std::vector<std::string> seen;
  p.onClick = [&] { seen.push_back(std::string("click dragging=") + (p.dragging ? "1" : "0") + " distance=" +
                                   std::to_string(static_cast<int>(p.touchDistance))); };
  const auto s = camera->WorldToScreenPoint(Vector3(0, 0, 0));
  engine->input().SetPointer(0, s.x, s.y, true);
  Frames(1);
  EXPECT_TRUE(p.dragging);
  p.touchDistance = 100;
  // Past the drag threshold: the drag begins (distance reset) and its first step of 15 pixels follows.
  engine->input().SetPointer(0, s.x + 15, s.y, true);
  Frames(1);
  EXPECT_FLOAT_EQ(p.touchDistance, 15);
  engine->input().SetPointer(0, s.x + 20, s.y + 5, true);
  Frames(1);
  EXPECT_FLOAT_EQ(p.touchDistance, 25);
  engine->input().SetPointer(0, s.x + 20, s.y + 5, false);
  Frames(1);
  EXPECT_FALSE(p.dragging);
  // Pointer up came before the click, and the click still counts after a short drag.
  EXPECT_EQ(seen, std::vector<std::string>{"click dragging=0 distance=25"});
}

TEST_F(PlayObjTouchTest, InputNotAllowedIgnoresPressAndClickButStillMeasuresDrag) {
  PlayObj& p = Make("toy");
  Frames(1);
  int clicks = 0;
  p.onClick = [&] { ++clicks; };
  p.EnableTouches(false);
  engine::PointerEventData e;
  p.OnPointerDown(e);
  EXPECT_FALSE(p.dragging);
  e.delta = engine::Vector2(3, 4);
  p.OnDrag(e);
  EXPECT_FLOAT_EQ(p.touchDistance, 7);
  p.OnPointerClick(e);
  EXPECT_EQ(clicks, 0);
}

// ---- Events ----

TEST_F(PlayObjTouchTest, HomeButtonWithAControllerRaisesNothingOnStartAndIdle) {
  using Kestrova::ScriptedAnimations::ScriptedAnimation;
  using Kestrova::ScriptedAnimations::ScriptedAnimationController;
  for (const std::string name : {"btn_home", "btn_play"}) {
    auto o = Object::Create(name);
    auto* controller = o->AddComponent<ScriptedAnimationController>();
    for (Event key : {Event::START, Event::IDLE}) {
      auto animation = std::make_shared<ScriptedAnimation>();
      animation->settings()->SetRepeat(0);
      controller->SetAnimation(key, animation);
    }
    auto* p = o->AddComponent<PlayObj>();
    p->PlayAnimationFromSpineACTION = {"appear_ani", "idle_ani"};
    p->PlayAnimationFromSpineFRAME = {"appear", "idle_a"};
    auto& skel = AddSkeleton(*p);
    Frames(1);  // the first frame raises START then IDLE
    const bool home = name == "btn_home";
    EXPECT_EQ(controller->HasPlayingSlot(Event::START, true), !home) << name;
    EXPECT_EQ(controller->HasPlayingSlot(Event::IDLE, true), !home) << name;
    EXPECT_EQ(Track0(skel), home ? "" : "appear") << name;
  }
}

TEST_F(PlayObjTouchTest, SkeletonActionTable) {
  struct Case {
    Event key;
    std::string before;  // track 0 before the event
    std::vector<std::string> actions, frames;
    std::string now, queued;  // track 0 after, and the entry queued after it
  };
  const std::vector<std::string> kAll = {"idle_ani", "appear_ani", "click_ani", "on_hold_ani"};
  const std::vector<std::string> kNames = {"idle_a", "appear", "clicked", "hold"};
  const std::vector<Case> cases = {
      {Event::START, "", kAll, kNames, "appear", "idle_a"},
      {Event::START, "", {"idle_ani"}, {"idle_a"}, "idle_a", ""},  // no appear entry: idle at once
      {Event::CLICK, "other", kAll, kNames, "clicked", "idle_a"},
      {Event::WRONG, "other", kAll, kNames, "other", ""},  // no wrong entry: nothing
      {Event::HOLD, "idle_a", kAll, kNames, "hold", "hold"},
      {Event::HOLD, "other", kAll, kNames, "other", ""},  // not idling: nothing
      {Event::IDLE, "other", kAll, kNames, "other", "idle_a"},
      {Event::INTERACTIVE, "other", kAll, kNames, "other", ""},
  };
  for (const auto& c : cases) {
    PlayObj& p = Make("toy");
    auto& skel = AddSkeleton(p);
    p.skeletonAnimation = skel.HandleAs<engine::SkeletonAnimation>();
    p.PlayAnimationFromSpineACTION = c.actions;
    p.PlayAnimationFromSpineFRAME = c.frames;
    if (!c.before.empty()) skel.SetAnimation(0, c.before, true);
    p.TriggerEvent(c.key);
    EXPECT_EQ(Track0(skel), c.now) << static_cast<int>(c.key) << " " << c.before;
    auto current = skel.state()->GetCurrent(0);
    const std::string queued = current && current->next && current->next->animation ? current->next->animation->name : "";
    EXPECT_EQ(queued, c.queued) << static_cast<int>(c.key) << " " << c.before;
    EXPECT_EQ(skel.state()->defaultMix, c.now == c.before && c.queued.empty() ? 0.2f : 0.0f);
    engine::RemoveImmediate(&p.object());
  }
}

TEST_F(PlayObjTouchTest, ActionWordListedThreeTimesPicksEachNameWithTheSeededSource) {
  PlayObj& p = Make("toy");
  p.PlayAnimationFromSpineACTION = {"idle_ani", "click_ani", "idle_ani", "idle_ani"};
  p.PlayAnimationFromSpineFRAME = {"a", "c", "b", "d"};
  engine->random().Seed(7);
  std::map<std::string, int> picks;
  for (int i = 0; i < 3000; ++i) ++picks[p.GetAnimationName("idle_ani")];
  EXPECT_EQ(picks.size(), 3u);
  for (const auto& [name, n] : picks) EXPECT_NEAR(n, 1000, 120) << name;
  EXPECT_EQ(p.GetAnimationName("correct_ani"), "");
  engine->random().Seed(7);
  const std::string first = p.GetAnimationName("idle_ani");
  engine->random().Seed(7);
  EXPECT_EQ(p.GetAnimationName("idle_ani"), first);  // the same seed draws the same name
}

// ---- Press spring ----

TEST_F(PlayObjTouchTest, HeldButtonSettlesAtItsLogicalScaleMinusATenthAndReturnsWhenReleased) {
  PlayObj& p = Make("btn_ok");
  p.object().transform().SetLocalScale(Vector3(2, 3, 1));
  Frames(1);
  ASSERT_TRUE(p.isButton);
  p.TriggerEvent(Event::TOUCH_START);
  EXPECT_TRUE(p.isTouching);
  Frames(120);
  const Vector3 held = p.transform().localScale();
  EXPECT_NEAR(held.x, 1.9f, 1e-3f);
  EXPECT_NEAR(held.y, 2.9f, 1e-3f);
  EXPECT_NEAR(held.z, 0.9f, 1e-3f);
  p.TriggerEvent(Event::TOUCH_END);
  Frames(120);
  EXPECT_NEAR(p.transform().localScale().x, 2, 1e-3f);

  PlayObj& plain = Make("toy");  // not a button: TOUCH_START does not touch it
  Frames(1);
  plain.TriggerEvent(Event::TOUCH_START);
  EXPECT_FALSE(plain.isTouching);
}

// ---- Cutouts ----

TEST_F(PlayObjTouchTest, OverlapWidthTable) {
  engine->screen().width = 1000;
  struct Case {
    float bx0, bx1, by0, by1;
    engine::ScreenRect notch;
    float expected;
  };
  const std::vector<Case> cases = {
      {10, 60, 0, 50, {0, 20, 40, 30}, 40 - 10 + 3},      // left half, notch over the left edge
      {900, 960, 0, 50, {930, 20, 40, 30}, 960 - 930 + 3},  // right half, notch over the right edge
      {10, 60, 0, 50, {0, 20, 100, 30}, 100 - 10 + 3},     // notch around the button
      {10, 60, 0, 50, {20, 20, 10, 30}, 30 - 10 + 3},      // notch inside the button
      {10, 60, 0, 50, {70, 20, 40, 30}, 0},                 // apart horizontally
      {10, 60, 0, 50, {0, 60, 40, 30}, 0},                  // apart vertically
      {10, 60, 30, 80, {0, 0, 40, 40}, 40 - 10 + 3},       // the button starts inside the notch's height
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(PlayObj::OverlapWidth(Vector3(c.bx0, c.by0, 0), Vector3(c.bx1, c.by1, 0), c.notch), c.expected)
        << c.bx0 << " " << c.notch.x;
}

TEST_F(PlayObjTouchTest, ButtonIsCarriedOffTheNotchAndTheLastCutoutDecides) {
  // A 1-unit button at the screen's left edge.
  auto o = Object::Create("btn_back");
  const float leftX = camera->ScreenToWorldPoint(Vector3(0, 384, 10)).x + 0.5f;
  o->transform().SetPosition(Vector3(leftX, 0, 0));
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1), engine::Rect(0, 0, 1, 1),
                                          engine::Vector2(0.5f, 0.5f), 1);
  auto* p = o->AddComponent<PlayObj>();
  Frames(1);
  const float before = p->position().x;
  const auto min = camera->WorldToScreenPoint(sprite->bounds().min());
  const engine::ScreenRect notch{0, 300, 40, 200};
  const std::vector<engine::ScreenRect> overlapping = {notch};
  p->CarryFromNotch(&overlapping);
  const float pixelsPerUnit = 768.0f / (2 * camera->orthographicSize);
  EXPECT_NEAR((p->position().x - before) * pixelsPerUnit, 40 - min.x + 3, 0.05f);
  EXPECT_FLOAT_EQ(p->position().z, 1.25f + 10);  // in the camera's local space

  const std::vector<engine::ScreenRect> firstOnly = {notch, {600, 300, 40, 200}};
  p->UpdatePosition();
  p->CarryFromNotch(&firstOnly);
  EXPECT_NEAR(p->position().x, before, 1e-4f);
}

// ---- Show and hide ----

TEST_F(PlayObjTouchTest, ShowOrHideReachesInactiveObjectsAndKeepsHiddenIdleSoundsPaused) {
  PlayObj& clicker = Make("switch");
  PlayObj& lamp = Make("lamp");
  lamp.objectID = "lamp";
  PlayObj& sleeping = Make("lamp2");
  sleeping.objectID = "lamp";
  sleeping.object().SetActive(false);
  Frames(1);
  auto clip = engine::AudioClip::Create("hum", 1);
  auto* source = camera->object().AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->loop = true;
  source->Play();
  lamp.idleSound->audioClip = clip;
  lamp.idleSound->source = source->HandleAs<engine::AudioSource>();

  clicker.ShowOrHideOtherObjectsOnClick = {{"lamp", PlayObj::VisibilityAction::Hide}};
  clicker.ShowOrHideOtherObject();
  EXPECT_FALSE(lamp.object().activeSelf());
  EXPECT_FALSE(sleeping.object().activeSelf());
  EXPECT_TRUE(lamp.visible);  // the field is left alone
  EXPECT_FALSE(source->isPlaying());
  clicker.ShowOrHideOtherObject();  // hiding again must not start it
  EXPECT_FALSE(source->isPlaying());

  clicker.ShowOrHideOtherObjectsOnClick = {{"lamp", PlayObj::VisibilityAction::Show}};
  clicker.ShowOrHideOtherObject();
  EXPECT_TRUE(sleeping.object().activeSelf());
  EXPECT_TRUE(source->isPlaying());
}

// ---- Click order on locks and coin rules ----

// A scene of a clicked "toy" (sprite, click sound, a custom animation keyed CLICK that shows the event,
// a transfer to "buddy", a rule hiding "lamp" and one setting "mood" to 0.4), a coin counter, the
// get-coins popup and the ad services switched on.
class PlayObjClickOrderTest : public RewardedAdTest {
 protected:
  void SetUp() override {
    RewardedAdTest::SetUp();
    CopyShipped("resources/DefaultSounds.asset.json");  // the audio helper plays once its bank is there
    CopyShipped("resources/Sounds");
  }
  // `toyFields` go into the toy's play object, `toyChildren` under the toy.
  // `toyComponents` come before the toy's play object.
  void Build(const std::string& toyFields, const std::string& toyChildren, int coins,
             const std::string& toyComponents = "") {
    Vantor::StatusBarController::SetStatValue("mood", 0.5f);
    WriteScene("click", R"([{"name": "cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "counter", "components": [{"type": "CoinSystem"}]},
        {"name": "gui_get_coins", "components": [{"type": "PopupGetCoins"}]},
        {"name": "toy", "components": [{"type": "SpriteRenderer"})" + toyComponents + R"(, {"type": "PlayObj",
            "ShowOrHideOtherObjectsOnClick": [{"ObjectID": "lamp", "action": 1}],
            "setStatusBarAmountOnClick": [{"statusBar": "mood", "amount": 40}])" + toyFields + R"(},
          {"type": "CustomAnimation", "animationType": 7}], "children": [)" + toyChildren + R"(]},
        {"name": "buddy", "components": [{"type": "PlayObj"}]},
        {"name": "lamp", "components": [{"type": "PlayObj", "objectID": "lamp"}]}])");
    engine->scenes().LoadScene("click");
    GameFrame();
    GameFrame();
    toy = engine::Object::Find("toy")->GetComponent<PlayObj>();
    buddy = engine::Object::Find("buddy")->GetComponent<PlayObj>();
    lamp = engine::Object::Find("lamp");
    popup = engine::Object::Find("gui_get_coins")->GetComponent<Vantor::PopupGetCoins>();
    counter = Vantor::CoinSystem::instance.get();
    ASSERT_NE(counter, nullptr);
    counter->SetCoins(coins);
    toy->clickSound->audioClip = engine::AudioClip::Create("pop", 1);
    toy->touchTransferList = {buddy->HandleAs<PlayObj>()};
    toy->onClick = [this] {
      log.push_back(std::string("click") + (Sounding() ? " sound" : "") + (ClickRaised() ? " CLICK" : "") +
                    (lamp->activeSelf() ? " lamp" : ""));
    };
    buddy->onClick = [this] {
      log.push_back(std::string("buddy") + (lamp->activeSelf() ? " lamp" : "") +
                    " mood=" + std::to_string(Vantor::StatusBarController::GetStatValue("mood")));
    };
  }
  bool Sounding() const { return toy->clickSound->source && toy->clickSound->source->isPlaying(); }
  bool ClickRaised() const { return toy->object().GetComponent<CustomAnimation>()->isCustomAnimPlaying; }
  void Click() {
    engine::PointerEventData e;
    toy->OnPointerDown(e);
    toy->OnPointerUp(e);
    toy->OnPointerClick(e);
  }
  // What a click left behind that the full click would have changed.
  void ExpectOnlyStopped(bool clickRaised) {
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Sounding());
    EXPECT_EQ(ClickRaised(), clickRaised);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_FLOAT_EQ(Vantor::StatusBarController::GetStatValue("mood"), 0.5f);
  }
  PlayObj* toy = nullptr;
  PlayObj* buddy = nullptr;
  engine::Object* lamp = nullptr;
  Vantor::PopupGetCoins* popup = nullptr;
  Vantor::CoinSystem* counter = nullptr;
  std::vector<std::string> log;
};

constexpr const char* kCoinLock = R"({"name": "lock", "components": [{"type": "LockObject", "m_lockType": 3,
    "price_coins": 30, "lock_after_playing": true}],
    "children": [{"name": "COINS", "children": [{"name": "price_bg"}, {"name": "price_text"}]}]})";

// An accepted click runs its steps in order: sound, CLICK, the click callback, the transfer, the
// show-and-hide rules, then the status amounts.
TEST_F(PlayObjClickOrderTest, AnAcceptedClickRunsItsStepsInOrder) {
  Build("", "", 0);
  Click();
  EXPECT_EQ(log, (std::vector<std::string>{"click sound CLICK lamp", "buddy lamp mood=0.500000"}));
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FLOAT_EQ(Vantor::StatusBarController::GetStatValue("mood"), 0.4f);
  EXPECT_FALSE(popup->isActive);
}

// The click sound plays while the object is drawn: by a visible sprite, or else by its mesh renderer,
// also when the sprite is hidden. CLICK is raised either way.
TEST_F(PlayObjClickOrderTest, TheClickSoundPlaysWhileTheObjectIsDrawn) {
  struct Case {
    const char* name;
    bool spriteOn;
    float alpha;
    const char* mesh;  // "": no mesh renderer
    bool sounds;
  };
  const char* meshOn = R"(, {"type": "MeshRenderer"})";
  const char* meshOff = R"(, {"type": "MeshRenderer", "enabled": false})";
  for (const Case c : {Case{"sprite", true, 1, "", true}, Case{"clear sprite", true, 0, "", false},
                       Case{"hidden sprite", false, 1, "", false}, Case{"hidden sprite, mesh", false, 1, meshOn, true},
                       Case{"clear sprite, mesh", true, 0, meshOn, true},
                       Case{"hidden sprite, hidden mesh", false, 1, meshOff, false}}) {
    log.clear();
    Build("", "", 0, c.mesh);
    auto* sprite = toy->object().GetComponent<engine::SpriteRenderer>();
    sprite->SetEnabled(c.spriteOn);
    sprite->color.a = c.alpha;
    Click();
    ASSERT_FALSE(log.empty()) << c.name;
    EXPECT_EQ(log.front(), std::string("click") + (c.sounds ? " sound" : "") + " CLICK lamp") << c.name;
  }
}

// A locked badge takes the click: the lock is asked to open and nothing else of the click runs. A coin
// lock that can be paid opens, and its opening raises CLICK; one that cannot offers coins.
TEST_F(PlayObjClickOrderTest, ALockedBadgeOnlyAsksTheLockToOpen) {
  struct Case {
    const char* name;
    std::string lock;
    int coins;
    int coinsAfter;
    bool popupShown;
    bool clickRaised;
  };
  const std::string levelLock = R"({"name": "lock", "components": [{"type": "LockObject", "m_lockType": 4}],
      "children": [{"name": "LEVEL"}]})";
  for (const Case& c : {Case{"coins short", kCoinLock, 10, 10, true, false},
                        Case{"coins paid", kCoinLock, 50, 20, false, true},
                        Case{"level", levelLock, 50, 50, false, false}}) {
    SCOPED_TRACE(c.name);
    log.clear();
    Build("", c.lock, c.coins);
    Click();
    ExpectOnlyStopped(c.clickRaised);
    EXPECT_EQ(counter->Coins(), c.coinsAfter);
    EXPECT_EQ(popup->isActive, c.popupShown);
  }
}

// The coin rules: too few coins offer coins and end the click; paid, the status rises (clamped) and the
// click goes on. A shown scene-lock badge ends the click before everything else.
TEST_F(PlayObjClickOrderTest, CoinRulesAndTheSceneLockBadge) {
  const std::string payRule = R"(, "payCoinsForStatusOnClick": [{"statusAmount": 25, "coinsAmount": 20, "statusBarID": "energy"}])";
  Vantor::StatusBarController::SetStatValue("energy", 0.9f);
  Build(payRule, "", 10);
  Click();
  ExpectOnlyStopped(false);
  EXPECT_TRUE(popup->isActive);
  EXPECT_EQ(counter->Coins(), 10);
  EXPECT_FLOAT_EQ(Vantor::StatusBarController::GetStatValue("energy"), 0.9f);

  log.clear();
  Build(payRule, "", 50);
  Click();
  EXPECT_EQ(counter->Coins(), 30);
  EXPECT_FLOAT_EQ(Vantor::StatusBarController::GetStatValue("energy"), 1.0f);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(popup->isActive);

  log.clear();
  Build(R"(, "sceneLock": {"ref": "badge"})", R"({"name": "badge", "id": "badge", "components": [{"type": "SpriteRenderer"}]})", 50);
  Click();
  ExpectOnlyStopped(false);
  toy->sceneLockSprite->SetEnabled(false);  // a hidden badge lets the click through
  Click();
  EXPECT_EQ(log.size(), 2u);
}

// A click sound needs something drawn; the CLICK event does not.
TEST_F(PlayObjClickOrderTest, ATransparentSpriteClicksSilently) {
  Build("", "", 0);
  toy->m_spriteRenderer->color.a = 0;
  Click();
  EXPECT_EQ(log, (std::vector<std::string>{"click CLICK lamp", "buddy lamp mood=0.500000"}));
}

}  // namespace
