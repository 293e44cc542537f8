/*
 * Checks an object that passes its own clicks, and the primary button's press, hold and release,
 * on to a list of target play objects. Targets carry animations that write to a shared log, so the
 * log's content and order show which event reached which target. Each test fills the target list,
 * runs a frame so the component can start and join the click action of its own play object, then
 * clears the log and sends input. Without targets or without a play object the component must
 * switch itself off.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/pointer/pointer_events.h"
#include "framework/play_obj.h"
#include "framework/toggle_objects_on_click.h"
#include "framework_fixture.h"

using Vantor::PlayObj;
using Vantor::ToggleObjectsOnClick;
using Event = PlayObj::Event;
using Kestrova::ScriptedAnimations::ScriptedAnimation;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;

namespace {

using Log = std::vector<std::string>;

// An animation that notes "object:event" each time its slot is played.
class RecordingAnimation : public ScriptedAnimation {
 public:
  RecordingAnimation(std::string owner, std::shared_ptr<Log> log) : owner_(std::move(owner)), log_(std::move(log)) {}
  void StartPlayback(bool stayActive) override {
    // Noted before the base class runs, so the order in the log is the order in which the slots
    // were started.
    log_->push_back(owner_ + ":" + std::to_string(static_cast<int>(slot())));
    ScriptedAnimation::StartPlayback(stayActive);
  }

 private:
  std::string owner_;
  std::shared_ptr<Log> log_;
};

// Builds the same text as the recording animation does; the two formats have to change together.
std::string Entry(const std::string& owner, Event key) { return owner + ":" + std::to_string(static_cast<int>(key)); }

class ToggleObjectsOnClickTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    engine->GetModule<engine::PointerEvents>();
    log = std::make_shared<Log>();
  }
  // A play object whose raised events land in the log.
  PlayObj& Target(const std::string& name) {
    auto o = engine::Object::Create(name);
    auto* controller = o->AddComponent<ScriptedAnimationController>();
    // Only these events leave a trace, because an event without an animation in its slot writes
    // nothing to the log.
    for (Event key : {Event::TOUCH_START, Event::HOLD, Event::TOUCH_END, Event::IDLE, Event::CLICK, Event::START})
      controller->SetAnimation(key, std::make_shared<RecordingAnimation>(name, log));
    return *o->AddComponent<PlayObj>();
  }
  // Runs a frame with the primary button held or not.
  void FrameWithButton(bool down) {
    // The button state stays set until the next call, so two calls with true make a press followed
    // by a hold.
    engine->input().SetMouseButton(0, down);
    Frames(1);
  }

  std::shared_ptr<Log> log;
};

TEST_F(ToggleObjectsOnClickTest, ClickOnItsPlayObjectClicksEveryTargetInOrderAfterTheOwnAction) {
  PlayObj& a = Target("a");
  PlayObj& b = Target("b");
  auto source = engine::Object::Create("source");
  auto* own = source->AddComponent<PlayObj>();
  int ownClicks = 0;
  // Set before the first frame, so the component finds an action already there and has to add to
  // it instead of replacing it.
  own->onClick = [&] {
    ++ownClicks;
    log->push_back("own");
  };
  auto* toggle = source->AddComponent<ToggleObjectsOnClick>();
  // Added in the reverse of the creation order, so the log can show that the list decides the
  // order.
  toggle->AddTarget(b.HandleAs<PlayObj>());
  toggle->AddTarget(a.HandleAs<PlayObj>());
  Frames(1);
  EXPECT_EQ(toggle->m_playObj.get(), own);
  EXPECT_TRUE(toggle->enabled());
  // Starting up may already have raised events on the targets; clearing leaves just what the click
  // causes.
  log->clear();

  engine::PointerEventData e;
  own->OnPointerClick(e);
  EXPECT_EQ(ownClicks, 1);
  EXPECT_EQ(*log, (Log{"own", Entry("b", Event::CLICK), Entry("a", Event::CLICK)}));
}

TEST_F(ToggleObjectsOnClickTest, PrimaryButtonPressHoldAndReleaseReachEveryTarget) {
  PlayObj& a = Target("a");
  PlayObj& b = Target("b");
  auto source = engine::Object::Create("source");
  source->AddComponent<PlayObj>();
  auto* toggle = source->AddComponent<ToggleObjectsOnClick>();
  toggle->targets = {a.HandleAs<PlayObj>(), b.HandleAs<PlayObj>()};
  Frames(1);
  log->clear();

  FrameWithButton(true);  // pressed in this frame: counts as held too
  // The press goes to all targets before the hold goes to any of them.
  EXPECT_EQ(*log, (Log{Entry("a", Event::TOUCH_START), Entry("b", Event::TOUCH_START), Entry("a", Event::HOLD),
                       Entry("b", Event::HOLD)}));
  log->clear();
  FrameWithButton(true);
  EXPECT_EQ(*log, (Log{Entry("a", Event::HOLD), Entry("b", Event::HOLD)}));
  log->clear();
  FrameWithButton(false);
  // On release the order is per target: each gets its end of touch and then idle before the next
  // one is served.
  EXPECT_EQ(*log, (Log{Entry("a", Event::TOUCH_END), Entry("a", Event::IDLE), Entry("b", Event::TOUCH_END),
                       Entry("b", Event::IDLE)}));
  log->clear();
  // With the button up and no change since the last frame, nothing is sent.
  FrameWithButton(false);
  EXPECT_TRUE(log->empty());
}

TEST_F(ToggleObjectsOnClickTest, SwitchesItselfOffWithoutTargetsOrWithoutAPlayObject) {
  struct Case {
    bool targets, playObj;
  };
  // The first case lacks targets, the second lacks a play object; either gap alone has to be
  // enough.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    PlayObj& a = Target("a");
    auto source = engine::Object::Create("source");
    PlayObj* own = c.playObj ? source->AddComponent<PlayObj>() : nullptr;
    auto* toggle = source->AddComponent<ToggleObjectsOnClick>();
    if (c.targets) toggle->AddTarget(a.HandleAs<PlayObj>());
    Frames(1);
    EXPECT_FALSE(toggle->enabled()) << c.targets;
    log->clear();
    // Covers a press, a hold, a release and a second press and release, so a component that was
    // still listening would fill the log.
    for (const bool down : {true, true, false, true, false}) FrameWithButton(down);
    if (own) {
      // The play object had no action of its own, so an empty one proves that the component did
      // not add itself.
      EXPECT_FALSE(own->onClick) << "no click action was joined";
      engine::PointerEventData e;
      own->OnPointerClick(e);
    }
    EXPECT_TRUE(log->empty()) << c.targets;
    // Source and target go before the next case, which creates objects with the same names.
    engine::RemoveImmediate(source.get());
    engine::RemoveImmediate(&a.object());
  }
}

TEST_F(ToggleObjectsOnClickTest, RemovedTargetIsSkipped) {
  PlayObj& a = Target("a");
  PlayObj& b = Target("b");
  auto source = engine::Object::Create("source");
  auto* own = source->AddComponent<PlayObj>();
  auto* toggle = source->AddComponent<ToggleObjectsOnClick>();
  toggle->targets = {a.HandleAs<PlayObj>(), b.HandleAs<PlayObj>()};
  Frames(1);
  // The list still has two entries, but the handle of the removed object is now empty. The click,
  // press and hold must pass over it and still reach "b" behind it.
  engine::RemoveImmediate(&a.object());
  log->clear();
  engine::PointerEventData e;
  own->OnPointerClick(e);
  FrameWithButton(true);
  EXPECT_EQ(*log, (Log{Entry("b", Event::CLICK), Entry("b", Event::TOUCH_START), Entry("b", Event::HOLD)}));
}

}  // namespace
