/*
 * Checks how a dragged item finds the spots it belongs on, picks one when it is let go, and then
 * glides either onto that spot or back to its start. The tests build spots and items with the drag
 * fixture, run a frame so that the items record their start, and then release them with ReleaseAt
 * or move a simulated finger. A placement has two stages, and many checks depend on the
 * difference: the spot is taken at the release, but its snap is finished only when the item has
 * arrived. The last part tests the spot by itself and the events and effects that follow a snap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "animation/custom_animation.h"
#include "animation/particle_preset_controller.h"
#include "animation/particles_controller.h"
#include "drag_fixture.h"
#include "engine/component_registry.h"
#include "engine/math/mathf.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "event_log.h"
#include "templates/play/target.h"
#include "templates/play/template20_draggable.h"

using engine::Vector3;
using Vantor::Target;
using Vantor::Template20Draggable;

namespace {

std::shared_ptr<engine::Sprite> Picture() {
  // A new texture and sprite are made on each call, so two pictures of the same size still count
  // as different sprites. The matching cases rely on this for "another sprite".
  return engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2));
}

class Template20DraggableTest : public DragTest {
 protected:
  // Turns the item's handles into plain pointers that compare with ==. The order is kept, so a
  // test also fixes the order in which the spots were collected.
  static std::vector<const Target*> Matched(const Template20Draggable& d) {
    std::vector<const Target*> out;
    for (const auto& t : d.targets) out.push_back(t.get());
    return out;
  }
};

TEST_F(Template20DraggableTest, AnItemBelongsOnTheSpotsItsLinkSpriteOrPictureNames) {
  auto shared = Picture();
  Target& named = Spot("named", Vector3(0, 0, 0), "shelf", 3);
  Target& drawn = Spot("drawn", Vector3(1, 0, 0), "", 4);
  drawn.object().AddComponent<engine::SpriteRenderer>()->sprite = shared;
  Target& numbered = Spot("numbered", Vector3(2, 0, 0), "", 5);
  numbered.object().AddComponent<engine::MeshRenderer>();

  struct Case {
    const char* what;
    std::string link;
    bool decorate;
    // The kind of renderer decides which comparison applies: a sprite is compared with the spot's
    // sprite, a mesh through imgID. Kind 2 with imgID 5 matches nothing although the spot
    // "numbered" has 5, while kind 3 with the same 5 matches it.
    int renderer;  // 0 none, 1 the shared sprite, 2 another sprite, 3 a mesh
    int imgID;
    std::vector<const Target*> expected;
  };
  const std::vector<Case> cases = {
      {"decorate mode takes every spot", "", true, 0, 0, {&named, &drawn, &numbered}},
      {"the link names a spot", "shelf", false, 0, 0, {&named}},
      {"no link names no unnamed spot", "", false, 0, 0, {}},
      {"the same sprite", "", false, 1, 0, {&drawn}},
      {"another sprite", "", false, 2, 0, {}},
      {"a mesh matches by picture number", "", false, 3, 5, {&numbered}},
      {"a sprite never matches by picture number", "", false, 2, 5, {}},
      {"link and sprite both", "shelf", false, 1, 0, {&named, &drawn}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Object& o = Item("item" + std::to_string(n++), Vector3(0, 3, 0));
    // The item is inactive while its renderer, link and mode are put in place. Activating it makes
    // it collect its spots, and the result is read at once, without a frame in between. Setting
    // targetLink or decorateMode after the activation would come too late for that check.
    o.SetActive(false);
    o.GetComponent<Vantor::PlayObj>()->imgID = c.imgID;
    if (c.renderer == 1) o.AddComponent<engine::SpriteRenderer>()->sprite = shared;
    if (c.renderer == 2) o.AddComponent<engine::SpriteRenderer>()->sprite = Picture();
    if (c.renderer == 3) o.AddComponent<engine::MeshRenderer>();
    auto* d = o.AddComponent<Template20Draggable>();
    d->targetLink = c.link;
    d->decorateMode = c.decorate;
    o.SetActive(true);
    EXPECT_EQ(Matched(*d), c.expected);
  }
}

TEST_F(Template20DraggableTest, FindTargetTakesTheNearestFreeSpotAndTheLaterOneOnATie) {
  Target& left = Spot("left", Vector3(-2, 0, 0), "spot");
  Target& right = Spot("right", Vector3(2, 0, 0), "spot");
  Target& far = Spot("far", Vector3(0, 4, 0), "spot");
  Template20Draggable& d = Draggable("item", Vector3(0, 0, 0), "spot");
  Step();
  ASSERT_EQ(d.targets.size(), 3u);
  EXPECT_EQ(d.FindTarget(), &right);  // left and right lie 2 away; the later wins

  right.TakeSpot();
  EXPECT_EQ(d.FindTarget(), &left);
  // From (0, 3) the spot "far" is 1 away and "left" about 3.6, so the choice changes. No frame
  // runs after SetPosition, so the search has to read the item's logical position at the moment of
  // the call.
  d.playObj->SetPosition(Vector3(0, 3, 0));  // the logical position counts, not the drawn one
  EXPECT_EQ(d.FindTarget(), &far);
  left.TakeSpot();
  far.TakeSpot();
  // With every matching spot taken there is no target, and callers get null.
  EXPECT_EQ(d.FindTarget(), nullptr);
  far.FreeSpot();
  EXPECT_EQ(d.FindTarget(), &far);
}

TEST_F(Template20DraggableTest, TheFirstFrameRecordsTheStartAndGivesTheItemAColliderToDragBy) {
  // Built without the fixture's Draggable helper, so that the item has no collider of its own and
  // the one found after the first frame must have been added by the component.
  engine::Object& o = *engine::Object::Create("bare");
  o.transform().SetPosition(Vector3(1, 2, 0));
  o.transform().SetLocalScale(Vector3(2, 2, 1));
  o.AddComponent<Vantor::PlayObj>();
  auto* d = o.AddComponent<Template20Draggable>();
  Step();
  EXPECT_EQ(d->startingPos, Vector3(1, 2, 0));
  EXPECT_EQ(d->startingScale, Vector3(2, 2, 1));
  EXPECT_NE(o.GetComponent<engine::Collider2D>(), nullptr);
  EXPECT_EQ(d->playObj.get(), o.GetComponent<Vantor::PlayObj>());
}

TEST_F(Template20DraggableTest, AReleaseSnapsWithinOneUnitOfAFreeSpotAndOtherwiseGoesHome) {
  struct Case {
    float distance;
    bool always;
    bool snaps;
  };
  const std::vector<Case> cases = {
      {0.99f, false, true}, {1.0f, false, false}, {1.5f, false, false}, {1.5f, true, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << (c.always ? " always" : ""));
    // The cases share one scene, so each has its own link and a spot 4 units from the one before.
    // An item can therefore match only the spot of its own case.
    const Vector3 spotAt(4.0f * static_cast<float>(n), -2, 0);
    const std::string link = "spot" + std::to_string(n++);
    Target& spot = Spot(link, spotAt, link);
    Template20Draggable& d = Draggable("item" + link, spotAt + Vector3(0, 3, 0), link);
    d.alwaysGoToCorrect = c.always;
    Step();
    ReleaseAt(d, spotAt + Vector3(c.distance, 0, 0));
    EXPECT_EQ(d.targetReached, c.snaps);
    EXPECT_EQ(spot.IsSpotTaken(), c.snaps);
    EXPECT_EQ(d.canFollowMouse, !c.snaps);
    // The glide is over when the item has stopped moving and its drawn position has caught up with
    // the logical one. The 120 frames after it show that nothing moves the item again.
    ASSERT_TRUE(StepUntil([&] { return !d.isMoving && d.transform().position() == d.playObj->position(); }));
    Step(120);
    EXPECT_EQ(d.playObj->position(), c.snaps ? spotAt : d.startingPos);
    EXPECT_EQ(spot.finishedSnapping(), c.snaps);
  }
}

TEST_F(Template20DraggableTest, AFingerDragsAnItemOntoItsSpot) {
  Target& spot = Spot("spot", Vector3(0, 0, 0), "spot");
  engine::RemoveImmediate(spot.GetComponent<engine::BoxCollider2D>());  // only the item takes the finger
  Template20Draggable& d = Draggable("item", Vector3(0, 3, 0), "spot");
  Step();
  Grab(Vector3(0, 3, 0));
  ASSERT_TRUE(d.followingMouse);
  // The move starts 0.2 to the right of the grab and ends at x 0.2, yet the item is expected at x
  // 0. The offset of -0.2 is thus taken where the move begins; with the offset of the grab point
  // the item would end at 0.2.
  MoveFinger(Vector3(0.2f, 3, 0), Vector3(0.2f, 0.1f, 0), 10);
  EXPECT_NEAR(d.playObj->position().x, 0, 1e-3) << "the item keeps its offset from the finger";
  EXPECT_NEAR(d.playObj->position().y, 0.1f, 1e-3);
  Finger(Vector3(0.2f, 0.1f, 0), false);
  Step();
  EXPECT_TRUE(d.targetReached);
  ASSERT_TRUE(StepUntil([&] { return spot.finishedSnapping(); }));
  EXPECT_EQ(d.transform().position(), Vector3(0, 0, 0));
}

TEST_F(Template20DraggableTest, TheGlideOntoASpotRunsAt8Point5AndTheWayHomeAt12Point75UnitsASecond) {
  Spot("spot", Vector3(0, 0, 0), "spot");
  Template20Draggable& onto = Draggable("onto", Vector3(-4, 0, 0), "spot");
  Template20Draggable& home = Draggable("home", Vector3(0, -4, 0), "spot");
  Step();
  ReleaseAt(onto, Vector3(0.9f, 0, 0));  // the first step is taken at once
  // A frame lasts 1/60 second, so a step toward the spot is 8.5 / 60, about 0.142 units. Release
  // and two frames make three steps: 0.9 - 0.425 = 0.475.
  EXPECT_NEAR(onto.playObj->position().x, 0.9f - 8.5f / 60, 1e-4);
  Step(2);
  EXPECT_NEAR(onto.playObj->position().x, 0.9f - 3 * 8.5f / 60, 1e-4);
  EXPECT_TRUE(onto.isMoving);

  ReleaseAt(home, Vector3(3, -4, 0));  // too far from the spot
  // The way home takes 12.75 / 60 = 0.2125 units a frame, which leads from 3 to 2.7875 at the
  // release and to 2.15 after three more frames.
  EXPECT_NEAR(home.playObj->position().x, 3 - 12.75f / 60, 1e-4);
  Step(3);
  EXPECT_NEAR(home.playObj->position().x, 3 - 4 * 12.75f / 60, 1e-4);
}

TEST_F(Template20DraggableTest, TheWayHomeEndsExactlyOnTheStartWithTheStartRotationAndScale) {
  Spot("spot", Vector3(5, 5, 0), "spot");
  Template20Draggable& d = Draggable("item", Vector3(1, 1, 0), "spot");
  d.transform().SetEulerAngles(Vector3(0, 0, 350));
  Step();
  // The logical pose is spoiled on purpose before the release: -30 degrees is the same turn as
  // 330, 20 short of the start's 350, and the scale differs on both axes. The way home has to
  // restore both along with the position.
  d.playObj->SetEulerAngles(Vector3(0, 0, -30));
  d.playObj->SetScale(Vector3(1.7f, 0.4f, 1));
  ReleaseAt(d, Vector3(-1, 2, 0));
  Step(120);
  EXPECT_EQ(d.playObj->position(), d.startingPos);
  EXPECT_EQ(d.playObj->scale(), d.startingScale);
  // DeltaAngle compares turns modulo 360, so -10 and 350 count as equal.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(d.playObj->eulerAngles().z, 350), 0, 1e-3);
  EXPECT_FALSE(d.playObj->shouldDrawIntoSmart);
}

TEST_F(Template20DraggableTest, ASpotPaysCoinsAndExperienceForItsFirstFillOnlyAndASharedSpotForEveryItem) {
  Target& single = Spot("single", Vector3(-3, 0, 0), "single");
  Target& shared = Spot("shared", Vector3(3, 0, 0), "shared");
  shared.targetAcceptsMultipleObjects = true;
  Template20Draggable& first = Draggable("first", Vector3(-3, 3, 0), "single");
  // Lets the item be picked up again after it has been placed, which the refill below needs.
  first.unsnapableObject = true;
  Template20Draggable& second = Draggable("second", Vector3(-2, 3, 0), "single");
  Template20Draggable& a = Draggable("a", Vector3(2, 3, 0), "shared");
  Template20Draggable& b = Draggable("b", Vector3(4, 3, 0), "shared");
  Step();
  const int before = levels->experience;

  ReleaseAt(first, Vector3(-3, 0, 0));
  EXPECT_EQ(coins->Coins(), 10);
  EXPECT_EQ(levels->experience - before, 10);
  EXPECT_EQ(CoinStarts(), std::vector<Vector3>{Vector3(-3, 0, 0)}) << "the coins fly from where the item was let go";
  Step(60);
  engine::PointerEventData event;
  first.OnBeginDrag(event);  // picked up again: the spot is free but already paid for
  EXPECT_FALSE(single.IsSpotTaken());
  // Three units from the spot is too far to snap, so the first item goes home and leaves the spot
  // to the second.
  ReleaseAt(first, Vector3(-3, 3, 0));
  ReleaseAt(second, Vector3(-3, 0.5f, 0));
  EXPECT_TRUE(second.targetReached);
  EXPECT_EQ(coins->Coins(), 10) << "a refill pays nothing";

  ReleaseAt(a, Vector3(3, 0, 0));
  ReleaseAt(b, Vector3(3, 0.2f, 0));
  EXPECT_TRUE(b.targetReached);
  EXPECT_FALSE(shared.IsSpotTaken());
  // 10 for the first fill of the single spot and 10 for each of the two items on the shared one
  // make 30. The refill added nothing.
  EXPECT_EQ(coins->Coins(), 30);
  EXPECT_EQ(levels->experience - before, 30);
}

TEST_F(Template20DraggableTest, AnItemThatSpawnsThreeLeavesTwoDraggableCopiesAtItsStart) {
  // The spot must accept several items, or the copies would find it taken after the first
  // placement.
  Spot("spot", Vector3(0, 0, 0), "spot").targetAcceptsMultipleObjects = true;
  Template20Draggable& d = Draggable("item", Vector3(0, 3, 0), "spot");
  d.spawnCount = 3;
  Step();
  Template20Draggable* next = &d;
  std::vector<Template20Draggable*> seen;
  // The original and its two copies are placed in turn, each found as the one item not yet on a
  // spot. The bound is 4, one more than needed: a surplus copy would be placed too and make the
  // count 4 instead of 3.
  for (int i = 0; i < 4 && next; ++i) {
    seen.push_back(next);
    ReleaseAt(*next, Vector3(0, 0.5f, 0));
    Step(90);
    next = nullptr;
    for (auto* each : engine->FindComponentsOfType<Template20Draggable>())
      if (!each->targetReached) next = each;
    if (next) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(next->canFollowMouse);
      EXPECT_FALSE(next->isDragged);
      EXPECT_FALSE(next->isMoving);
      EXPECT_TRUE(next->GetComponent<Vantor::PlayObj>()->isCloned);
      EXPECT_EQ(next->transform().position(), Vector3(0, 3, 0));
      Step();
    }
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(engine->FindComponentsOfType<Template20Draggable>().size(), 3u);
}

TEST_F(Template20DraggableTest, APlacedItemTakesItsSpotsTurnAndScale) {
  Target& spot = Spot("spot", Vector3(0, 0, 0), "spot");
  spot.transform().SetEulerAngles(Vector3(0, 0, 90));
  spot.transform().SetLocalScale(Vector3(2, 0.5f, 1));
  Template20Draggable& d = Draggable("item", Vector3(0, 3, 0), "spot");
  Step();
  ReleaseAt(d, Vector3(0.5f, 0, 0));
  ASSERT_TRUE(StepUntil([&] { return spot.finishedSnapping(); }));
  EXPECT_NEAR(engine::Mathf::DeltaAngle(d.playObj->eulerAngles().z, 90), 0, 1e-3);
  // The scale may stop a little short of the spot's, so the check allows a difference of 0.011
  // where the rotation gets 0.001.
  EXPECT_NEAR((d.playObj->scale() - Vector3(2, 0.5f, 1)).Magnitude(), 0, 0.011);
}

TEST_F(Template20DraggableTest, APickUpWithTurnAndScaleTurnsTheItemTowardItsSpotWhileItIsHeld) {
  Target& spot = Spot("spot", Vector3(0, 0, 0), "spot");
  engine::RemoveImmediate(spot.GetComponent<engine::BoxCollider2D>());
  spot.transform().SetEulerAngles(Vector3(0, 0, 90));
  spot.transform().SetLocalScale(Vector3(2, 2, 1));
  Template20Draggable& d = Draggable("item", Vector3(0, 4, 0), "spot");
  d.transformScaleAndRotationOnPickUp = true;
  Step();
  Grab(Vector3(0, 4, 0));
  for (int i = 0; i < 60; ++i) Step();  // held 3 units away from the spot
  // The item has turned and grown fully without being placed, so the change comes from holding it
  // and not from a snap.
  EXPECT_FALSE(d.targetReached);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(d.playObj->eulerAngles().z, 90), 0, 1e-3);
  EXPECT_NEAR((d.playObj->scale() - Vector3(2, 2, 1)).Magnitude(), 0, 0.011);
}

TEST_F(Template20DraggableTest, AVanishingItemIsRemovedOnceItSitsAndASnappingOneGoesOnWhileDragged) {
  Target& first = Spot("first", Vector3(-2, 0, 0), "first");
  Target& second = Spot("second", Vector3(2, 0, 0), "second");
  Template20Draggable& gone = Draggable("gone", Vector3(-2, 3, 0), "first");
  gone.disappear = true;
  Template20Draggable& snapping = Draggable("snapping", Vector3(2, 3, 0), "second");
  snapping.snapWhileMovingOver = true;
  Step();
  // The reference gone must not be used once the item is removed. A handle can still be asked
  // then, and tests false when its object no longer exists.
  const engine::Handle<engine::Object> goneObject = gone.object().handle();
  ReleaseAt(gone, Vector3(-2, 0.3f, 0));
  ASSERT_TRUE(StepUntil([&] { return first.finishedSnapping(); }));
  Step();
  EXPECT_FALSE(goneObject) << "the item is gone once its snap completes";

  Grab(Vector3(2, 3, 0));
  // The item keeps its offset of -0.2 from the finger and ends at about (2, 0.5), half a unit from
  // its spot. That is within the snapping distance, and with snapWhileMovingOver no release is
  // needed.
  MoveFinger(Vector3(2.2f, 3, 0), Vector3(2.2f, 0.5f, 0), 10);  // never let go
  EXPECT_TRUE(snapping.targetReached);
  EXPECT_TRUE(second.IsSpotTaken());
}

// These tests call the spot's methods directly, with no item and no frames, so its rules show
// apart from the dragging.
class TargetTest : public TemplateTest {};

TEST_F(TargetTest, ASpotHidesItselfAndShowsItsOutlineOnlyWhileFree) {
  auto spot = engine::Object::Create("spot");
  auto lines = engine::Object::Create("lines");
  auto* sprite = spot->AddComponent<engine::SpriteRenderer>();
  auto* t = spot->AddComponent<Target>();
  t->targetLines = lines->handle();
  // The renderer has to be there before the Target is added, because the spot hides it as soon as
  // it is added. A sprite is made transparent, whereas the mesh at the end of this test has its
  // renderer disabled.
  EXPECT_EQ(sprite->color.a, 0.0f);

  t->TakeSpot();
  EXPECT_TRUE(t->IsSpotTaken());
  EXPECT_TRUE(t->rewardGiven());
  EXPECT_FALSE(lines->activeSelf());
  t->FinishSnapping();
  // Freeing a spot clears both the taken and the finished mark but keeps rewardGiven. That is what
  // stops a second payment when an item is lifted and the spot is filled again.
  t->FreeSpot();
  EXPECT_FALSE(t->IsSpotTaken());
  EXPECT_FALSE(t->finishedSnapping());
  EXPECT_TRUE(t->rewardGiven());  // a spot pays for its first fill only
  EXPECT_TRUE(lines->activeSelf());

  auto mesh = engine::Object::Create("mesh");
  auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
  mesh->AddComponent<Target>();
  EXPECT_FALSE(renderer->enabled());
}

TEST_F(TargetTest, ASpotForSeveralItemsIsNeverTakenAndNeverCountsAsPaid) {
  auto lines = engine::Object::Create("lines");
  auto* t = engine::Object::Create("shelf")->AddComponent<Target>();
  t->targetAcceptsMultipleObjects = true;
  t->targetLines = lines->handle();
  t->TakeSpot();
  t->TakeSpot();
  EXPECT_FALSE(t->IsSpotTaken());
  // As rewardGiven stays false, each further item put on the spot is paid for.
  EXPECT_FALSE(t->rewardGiven());
  EXPECT_TRUE(lines->activeSelf());
}

TEST_F(Template20DraggableTest, ASnapRaisesOnSnapOnTheItemAndThenCorrectOnEveryPlayObject) {
  Target& spot = Spot("spot", Vector3(0, 0, 0), "spot");
  Template20Draggable& d = Draggable("item", Vector3(0, 3, 0), "spot");
  Vantor::PlayObj& bystander = Obj("bystander", Vector3(4, 4, 0));
  auto hear = [](Vantor::PlayObj& obj) {
    auto* log = obj.object().AddComponent<EventLog>();
    // The log takes the place of the object's animation, so the events raised on that object are
    // recorded in order in heard.
    obj.customAnimation = log->HandleAs<::CustomAnimation>();
    return log;
  };
  EventLog* item = hear(*d.GetComponent<Vantor::PlayObj>());
  EventLog* other = hear(bystander);
  // The item's effect, anchored elsewhere until the item sits.
  auto effect = engine::Object::Create("sparkle");
  auto* emitter = effect->AddComponent<::ParticlesController>();
  // Starting with another parent makes the change visible: at the end tParent must be the item.
  emitter->tParent = bystander.object().handle();
  d.object().AddComponent<Kestrova::Particles::ParticlePresetController>()->AddSlot(
      Kestrova::Particles::ParticleSlot(Event::ON_SNAP, emitter->HandleAs<::ParticlesController>()));
  Step();
  auto count = [](const EventLog* log, Event key) { return std::count(log->heard.begin(), log->heard.end(), key); };
  ReleaseAt(d, Vector3(0.5f, 0, 0));
  EXPECT_EQ(count(item, Event::ON_SNAP), 0) << "nothing is raised before the item sits";
  EXPECT_EQ(count(other, Event::CORRECT), 0);
  ASSERT_TRUE(StepUntil([&] { return spot.finishedSnapping(); }));
  EXPECT_EQ(count(item, Event::ON_SNAP), 1);
  EXPECT_EQ(count(item, Event::CORRECT), 1);
  const auto snap = std::find(item->heard.begin(), item->heard.end(), Event::ON_SNAP);
  // Both events are known to have been heard once, so both searches find an entry and comparing
  // the positions gives their order.
  EXPECT_LT(snap, std::find(item->heard.begin(), item->heard.end(), Event::CORRECT)) << "ON_SNAP comes first";
  EXPECT_EQ(count(other, Event::ON_SNAP), 0);
  EXPECT_EQ(count(other, Event::CORRECT), 1);
  EXPECT_EQ(emitter->tParent.get(), &d.object()) << "the item's effects follow it once it sits";
}

}  // namespace
