/*
 * Checks the hair salon template: its tools, their locks, and the strands they comb, blow, cut and
 * recolour. Tools and strands are made through the fixture, take part from their first frame, and
 * are then driven by a simulated finger or by raising a tool's event directly. Purchases travel
 * from saved data to the template's list and from there to the locks, and a bought tool goes back
 * the same way. Cuts and removals turn a strand or piece into a falling body that is destroyed
 * after a while, which the tests follow through handles. Frame counts assume 60 frames a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "animation/particles_controller.h"
#include "core/saved_data.h"
#include "engine/render/trail_renderer.h"
#include "engine/slicing/slicing_controller.h"
#include "framework/tool_lock.h"
#include "salon_fixture.h"
#include "templates/play/template52_comb.h"
#include "templates/play/template52_dryer.h"
#include "templates/play/template52_hair_resetter.h"
#include "templates/play/template52_hair_shaper.h"
#include "templates/play/template52_scissors.h"

using engine::Vector2;
using engine::Vector3;
using Vantor::PlayObj;
using Vantor::Template52Comb;
using Vantor::Template52Dryer;
using Vantor::Template52HairResetter;
using Vantor::Template52HairShaper;
using Vantor::Template52Layer;
using Vantor::Template52Scissors;
using Vantor::Template52Tool;
using Vantor::ToolLock;

namespace {

// Holds the image ids of the bought tools, separated by commas, such as "3,7".
constexpr const char* kKey = "Scene_id_52_Purchased_Draggables";

class Template52Test : public SalonTest {
 protected:
  // A comb locked with `coins` coins (image id `imgID`), started.
  Template52Comb& LockedComb(int imgID, Vector3 at, int coins = 5, bool consumable = false) {
    // The lock values are set in the callback, ahead of the tool's first frame, because the lock
    // is made from them in that frame.
    return Tool<Template52Comb>("tool" + std::to_string(imgID), at, [&](PlayObj& obj, Template52Comb&) {
      obj.imgID = imgID;
      obj.lockedWithCoins = coins;
      obj.lockIsConsumable = consumable;
    });
  }

  int Warnings(const std::string& prefix) const {
    int n = 0;
    // A search by rfind from position 0 can only match at the start, so this counts the logged
    // lines that begin with the prefix.
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

using Template52ToolTest = Template52Test;
using Template52LayerTest = Template52Test;

// The tools make their locks at their first frame; the template restores at its first frame step,
// which the engine runs only after every first frame of that frame.
TEST_F(Template52Test, StoredPurchasesLiftTheLocksOfTheirToolsAfterTheToolsFirstFrames) {
  // `list` holds the ids the template should end up with, in stored order, and `warns` tells
  // whether the stored text has to be complained about.
  struct Case {
    const char* stored;
    bool kestrova;
    std::vector<int> list;
    bool warns;
  };
  // In "3,x,,5,3" the x is not a number, one entry is empty and 3 comes twice: 3 and 5 remain,
  // with one warning for the whole text. Without the Kestrova object the stored ids are not taken
  // over.
  const std::vector<Case> cases = {
      {"3,5", true, {3, 5}, false},
      {"3,5", false, {}, false},
      {"3,x,,5,3", true, {3, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored + std::string(c.kestrova ? "" : " without Kestrova"));
    SetUp();
    // Only the lines logged by this case may count as its warnings.
    lines.clear();
    if (c.kestrova) engine::Object::Create("Kestrova");
    Kestrova::SavedData::SetString(kKey, c.stored);
    std::vector<Template52Comb*> combs;
    // Ids 3, 4 and 5 stand at x -1, 0 and 1. Comb 4 is in none of the lists, so it shows that the
    // other locks stay shut.
    for (int id : {3, 4, 5}) combs.push_back(&LockedComb(id, Vector3(static_cast<float>(id) - 4, 2, 0)));
    Step();
    EXPECT_EQ(salon->unlockedDraggablesList, c.list);
    EXPECT_EQ(Warnings("Template52: the bought items"), c.warns ? 1 : 0);
    for (Template52Comb* comb : combs) {
      const PlayObj& obj = *comb->playObj;
      ASSERT_TRUE(comb->draggableLock) << obj.imgID;
      const bool bought = std::find(c.list.begin(), c.list.end(), obj.imgID) != c.list.end();
      EXPECT_EQ(obj.lockedWithCoins == 0, bought) << obj.imgID;
      // A locked tool hangs under its lock's holder; lifting the lock puts it back at the top of
      // the scene.
      EXPECT_EQ(comb->transform().parent() == nullptr, bought) << obj.imgID;
      // Lifted without the badge's animation: the badge is simply gone.
      ASSERT_TRUE(comb->draggableLock->coinLock);
      EXPECT_EQ(comb->draggableLock->coinLock->activeSelf(), !bought) << obj.imgID;
    }
  }
}

TEST_F(Template52Test, ABoughtToolIsAppendedToTheStoredListUnlessItsLockIsConsumable) {
  for (const bool consumable : {false, true}) {
    SCOPED_TRACE(consumable ? "consumable" : "kept");
    SetUp();
    engine::Object::Create("Kestrova");
    Kestrova::SavedData::SetString(kKey, "3");
    // Enough for the price of 5, so the tap buys the tool.
    coins->SetCoins(20);
    Template52Comb& comb = LockedComb(7, Vector3(0, 2, 0), 5, consumable);
    Step();
    Tap(*comb.playObj);
    Step(2);
    EXPECT_EQ(comb.playObj->lockedWithCoins, 0);
    EXPECT_EQ(comb.state, Template52Tool::GameState::ENABLED);
    EXPECT_EQ(comb.transform().parent(), nullptr);
    // Both kinds of lock open now; they differ only in what is stored. The kept tool is added
    // behind the 3, while the consumable one leaves the text as it was.
    EXPECT_EQ(Kestrova::SavedData::GetString(kKey, ""), consumable ? "3" : "3,7");
  }
}

TEST_F(Template52Test, PlaySoundNeverInterruptsASoundThatStillPlays) {
  auto first = engine::AudioClip::Create("first", 0.5f);
  auto second = engine::AudioClip::Create("second", 0.5f);
  Step();
  engine::AudioSource& source = *salon->audioSource;
  salon->PlaySound(first);
  // The clip lasts 0.5 s, about 30 frames, so it is still playing after ten.
  Step(10);
  salon->PlaySound(second);
  // An empty request is no way to stop the sound either; that takes StopSound.
  salon->PlaySound(nullptr);
  EXPECT_EQ(source.clip, first);
  EXPECT_TRUE(source.isPlaying());
  // Forty frames in all, past the end of the first clip, after which the source is free for
  // another.
  Step(30);
  ASSERT_FALSE(source.isPlaying());
  salon->PlaySound(second);
  EXPECT_EQ(source.clip, second);
  EXPECT_FALSE(source.loop);
  salon->StopSound();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Template52Test, TheScissorsDriveTheSlicingControllerWithTheTemplatesForceAndAHiddenTrail) {
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "trail shown" : "trail hidden");
    SetUp();
    // The template's values are set before the first frame, in which they reach the controller.
    salon->scissors_force = 7;
    salon->show_cut_trail = shown;
    Template52Layer& strand = Strand("strand", Vector3(0, 0, 0));
    Template52Scissors& scissors = Tool<Template52Scissors>("scissors", Vector3(3, 0.2f, 0));
    auto slicing = engine::Object::Create("Slicing");
    auto* controller = slicing->AddComponent<engine::slicing::SlicingController>();
    // The controller follows the scissors through this handle, and without it the drag below would
    // cut nothing.
    controller->tool = scissors.handle();
    Step();
    EXPECT_EQ(controller->linearTrail.force, 7);
    ASSERT_FALSE(controller->linearTrail.trailRenderers.empty());
    const engine::TrailRenderer& trail = *controller->linearTrail.trailRenderers[0];
    // A hidden trail still has its renderer; only the alpha of both its ends is zero.
    EXPECT_EQ(trail.startColor.a == 0 && trail.endColor.a == 0, !shown);

    // Dragged across the strand's upper half: the upper piece falls.
    Grab(Vector3(3, 0.2f, 0));
    // The path runs at y 0.2 from right to left through the strand, which reaches from -0.5 to
    // 0.5. The upper piece is centred at 0.35 and the lower at -0.15, so the upper one is farther
    // from the root at -0.5.
    MoveFinger(Vector3(3.2f, 0.2f, 0), Vector3(-2, 0.2f, 0), 20);
    Finger(Vector3(-2, 0.2f, 0), false);
    Step();
    int falling = 0, pieces = 0;
    for (auto* s : engine->FindComponentsOfType<engine::slicing::Slicer>()) {
      // Skips slicers of other layers and the strand's own object, leaving the pieces cut from it.
      if (s->sliceableLayer.get() != &strand || &s->object() == &strand.object()) continue;
      ++pieces;
      falling += s->GetRigidbody()->bodyType() == engine::BodyType2D::Dynamic;
    }
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(falling, 1);
  }
}

TEST_F(Template52ToolTest, OnlyCoinAndAdLocksAreMadeAndDragsAreRefusedWhileLocked) {
  struct Case {
    const char* name;
    bool ad;
    int coins;
    int level;
    bool locked;
  };
  // A level requirement by itself makes no lock here, so that comb behaves like a free one.
  const std::vector<Case> cases = {{"ad", true, 0, 0, true},
                                   {"coins", false, 5, 0, true},
                                   {"level", false, 0, 3, false},
                                   {"none", false, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Template52Comb& comb = Tool<Template52Comb>("comb", Vector3(0, 0, 0), [&](PlayObj& obj, Template52Comb&) {
      obj.lockedWithAd = c.ad;
      obj.lockedWithCoins = c.coins;
      obj.lockedWithLevel = c.level;
    });
    Step();
    EXPECT_EQ(static_cast<bool>(comb.draggableLock), c.locked);
    EXPECT_EQ(comb.transform().parent() != nullptr, c.locked) << "a lock puts the tool under its holder";
    // An unlocked comb has no refusal to check.
    if (!c.locked) continue;
    Grab(comb.transform().position());
    // The finger travels two units to the right, and a comb that followed it would no longer be at
    // x 0.
    MoveFinger(Vector3(0.2f, 0, 0), Vector3(2, 0, 0), 5);
    EXPECT_FALSE(comb.active);
    EXPECT_NEAR(comb.transform().position().x, 0, 1e-4);
    Finger(Vector3(2, 0, 0), false);
    Step();
  }
}

TEST_F(Template52ToolTest, TheCombResamplesItsDirectionEveryFifthOfASecondAndCombsOnlyTheStrandsItTouches) {
  Template52Layer& touched = Strand("touched", Vector3(0, 0, 0));
  // Four units to the side, beyond the comb's reach during the whole circle.
  Template52Layer& apart = Strand("apart", Vector3(4, 0, 0));
  Template52Comb& comb = Tool<Template52Comb>("comb", Vector3(0, -1, 0));
  Step();
  Grab(Vector3(0, -1, 0));
  ASSERT_TRUE(comb.active);
  // The finger goes round a circle about the strand; the direction changes only at each sample.
  std::vector<int> changes;
  Vector2 last = comb.direction;
  // 72 frames are 1.2 s, room for about six samples of 12 frames each.
  for (int frame = 0; frame < 72; ++frame) {
    const float a = static_cast<float>(frame) * 0.1f;
    // The circle has its centre at (0.2, -1.3) and a radius of 0.3, starting at (0.2, -1). Twelve
    // frames turn it by 1.2 radians, so each new sample differs clearly from the one before.
    Finger(Vector3(0.2f + 0.3f * std::sin(a), -1 + 0.3f * std::cos(a) - 0.3f, 0), true);
    Step();
    if ((comb.direction - last).SqrMagnitude() > 1e-8f) changes.push_back(frame);
    last = comb.direction;
    // The direction is zero until the first sample and has length one from then on.
    EXPECT_NEAR(comb.direction.SqrMagnitude(), changes.empty() ? 0 : 1, 1e-4) << frame;
  }
  // With too few changes the loop below would have next to nothing to compare.
  ASSERT_GE(changes.size(), 4u);
  // One frame of tolerance, since adding up frame times may reach the fifth of a second a frame
  // early or late.
  for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 12, 1) << i;
  EXPECT_GT(std::abs(Angle(touched.transform())), 1.0f) << "the touched strand turns";
  EXPECT_NEAR(Angle(apart.transform()), 0, 1e-4) << "a strand out of reach stays";

  Finger(Vector3(0, -1, 0), false);
  Step();
  // Measured one frame after the release, when the comb has already let go.
  const float after = Angle(touched.transform());
  Step(30);
  EXPECT_NEAR(Angle(touched.transform()), after, 1e-4) << "nothing is combed once the finger is up";
}

TEST_F(Template52ToolTest, ToolActionsRunOnlyWhileTheFingerIsDown) {
  // The scissors sound on a touched strand, dragged or not, but only while some finger is down.
  auto snip = engine::AudioClip::Create("snip", 5);
  Strand("strand", Vector3(0, 0, 0));
  Tool<Template52Scissors>("scissors", Vector3(0, 0.2f, 0),
                           [&](PlayObj&, Template52Scissors& s) { s.sound_action = snip; });
  // The scissors lie on the strand from the start, so touching alone is shown to make no sound.
  Step(10);
  EXPECT_EQ(salon->audioSource->clip, nullptr);
  // Far from the scissors, so they are not picked up, yet a finger down anywhere is enough.
  Finger(Vector3(3, 3, 0), true);
  Step(5);
  EXPECT_EQ(salon->audioSource->clip, snip);
}

TEST_F(Template52ToolTest, TheDryerTurnsEveryStrandAndFacesTheHeadWhileDraggedAndRestsAtZero) {
  std::vector<Template52Layer*> strands;
  // The strands stand at x -1.5, -0.5, 0.5 and 1.5, and the dryer turns them all without touching
  // one.
  for (int i = 0; i < 4; ++i) strands.push_back(&Strand("s" + std::to_string(i), Vector3(-1.5f + i, 0, 0)));
  auto emitter = engine::Object::Create("blow");
  auto* particles = emitter->AddComponent<ParticlesController>();
  Template52Dryer& dryer = Tool<Template52Dryer>("dryer", Vector3(3, -3, 0), [&](PlayObj&, Template52Dryer& d) {
    d.particles = particles->HandleAs<ParticlesController>();
  });
  Step();
  Grab(Vector3(3, -3, 0));
  MoveFinger(Vector3(3.2f, -3, 0), Vector3(3.2f, -2, 0), 10);
  Step(2);
  ASSERT_TRUE(dryer.active);
  for (Template52Layer* s : strands) EXPECT_GT(std::abs(Angle(s->transform())), 1.0f) << s->object().name();
  // Facing away from the head's centre (which moves a little as the strands turn).
  const Vector3 at = dryer.transform().position();
  const Vector2 center = *salon->GetHairCenter();
  // The direction points from the hair's centre to the dryer. The tolerance is wide because the
  // centre is read after the strands have moved on.
  const Vector2 away = (Vector2(at.x, at.y) - center).Normalized();
  EXPECT_NEAR(dryer.direction.x, away.x, 2e-2);
  EXPECT_NEAR(dryer.direction.y, away.y, 2e-2);
  // 57.29578 turns radians into degrees, and the picture is set 30 degrees further: a direction of
  // (1, 0) gives a rotation of 30, and (0, -1) gives -60.
  EXPECT_NEAR(dryer.playObj->rotation2D(), std::atan2(dryer.direction.y, dryer.direction.x) * 57.29578f + 30, 1e-3);
  EXPECT_TRUE(particles->isPlaying);
  EXPECT_EQ(particles->direction, dryer.direction);

  // With every strand gone the dryer rests even while it is dragged.
  for (Template52Layer* s : strands) engine::Remove(&s->object());
  Step(2);
  EXPECT_EQ(dryer.playObj->rotation2D(), 0);
  EXPECT_FALSE(std::isnan(dryer.direction.x));
  EXPECT_FALSE(particles->isPlaying);

  Finger(Vector3(3.2f, -2, 0), false);
  Step();
  EXPECT_FALSE(dryer.active);
  EXPECT_EQ(dryer.playObj->rotation2D(), 0);
  EXPECT_FALSE(particles->isPlaying);
}

TEST_F(Template52ToolTest, ShapersAndTheResetterChangeThePictureOfSpriteAndMeshStrands) {
  Template52Layer& sprite = Strand("sprite", Vector3(-2, 0, 0));
  Template52Layer& mesh = Strand("mesh", Vector3(2, 0, 0), true);
  const auto red = Picture(255);
  const auto blue = Picture(10);
  Template52HairShaper& first = Tool<Template52HairShaper>(
      "first", Vector3(0, 3, 0), [&](PlayObj&, Template52HairShaper& s) { s.overrideSprite = red; });
  // The first shaper has its first frame here, before the second exists, which fixes the order in
  // which they start.
  Step();
  Tool<Template52HairShaper>("second", Vector3(0, 4, 0),
                             [&](PlayObj&, Template52HairShaper& s) { s.overrideSprite = blue; });
  Template52HairResetter& resetter = Tool<Template52HairResetter>("resetter", Vector3(0, -3, 0));
  Step();
  // Remembered before any shaping, as the picture the resetter has to bring back.
  const auto initial = sprite.spriteRenderer->sprite;

  first.ToolMethods.Raise(sprite);  // not dragged: nothing
  EXPECT_FALSE(sprite.isShaped);
  // Setting active by hand stands for a drag, and raising the event stands for touching the
  // strand, so no finger is needed.
  first.active = true;
  first.ToolMethods.Raise(sprite);
  first.ToolMethods.Raise(mesh);
  EXPECT_TRUE(sprite.isShaped && mesh.isShaped);
  // A sprite strand takes the picture of the shaper that touches it. The mesh strand is given blue
  // although the red shaper raised the event.
  EXPECT_EQ(sprite.spriteRenderer->sprite, red);
  EXPECT_EQ(mesh.meshRenderer->sharedMaterial()->mainTexture(), blue->texture()) << "the last shaper to start wins";
  // The slicer has a material setting of its own, which has to change too, or pieces cut later
  // would show the old hair.
  EXPECT_EQ(mesh.slicer->materialSettings.material->mainTexture(), blue->texture()) << "and its pieces show it";

  resetter.active = true;
  resetter.ToolMethods.Raise(sprite);
  resetter.ToolMethods.Raise(mesh);
  EXPECT_EQ(sprite.spriteRenderer->sprite, initial);
  EXPECT_FALSE(sprite.isShaped || mesh.isShaped);
  EXPECT_NE(mesh.meshRenderer->sharedMaterial()->mainTexture(), blue->texture());
}

TEST_F(Template52LayerTest, RotateAroundPivotKeepsTheRootInPlace) {
  struct Case {
    Vector2 pivot;
    Vector2 direction;
  };
  // The pivots include the strand's lower edge, its middle and a point well outside it, since the
  // rule must not depend on where the root lies.
  const std::vector<Case> cases = {{{0, -0.5f}, {1, 0}},
                                   {{0, -0.5f}, {-0.3f, 0.9f}},
                                   {{0.3f, 0.2f}, {0, -1}},
                                   {{-1, 2}, {0.7f, 0.7f}},
                                   {{0, 0}, {-1, -0.1f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pivot.x) + "," + std::to_string(c.pivot.y));
    Template52Layer& s = Strand("s", Vector3(1, 2, 0), false, c.pivot);
    // Starts from a tilted strand, so the pivot has to be carried through the rotation as well as
    // the position.
    s.transform().SetEulerAngles(Vector3(0, 0, 25));
    Step();
    const Vector3 root = s.worldPivot();
    // Twenty turns in a row let a small slip of the root add up until it shows.
    for (int i = 0; i < 20; ++i) s.RotateAroundPivot(c.direction);
    EXPECT_GT(std::abs(Angle(s.transform()) - 25), 1.0f);
    EXPECT_NEAR((s.worldPivot() - root).Magnitude(), 0, 1e-5);
    // The cases share one scene here, so each strand is removed before the next is made.
    engine::Remove(&s.object());
    Step();
  }
}

TEST_F(Template52LayerTest, ACutDropsThePieceFartherFromTheRootAndTheRestCanBeCutAgain) {
  Template52Layer& s = Strand("s", Vector3(1, 1, 0));
  Step();
  auto& slicer = *s.GetComponent<engine::slicing::Slicer>();
  // The cut is given in world positions: a level line at y 1.2 through a strand that reaches from
  // 0.5 to 1.5.
  auto pieces = slicer.Cut(Vector2(0, 1.2f), Vector2(2, 1.2f));
  ASSERT_EQ(pieces.size(), 2u);
  auto body = [](const engine::Handle<engine::Object>& p) {
    return p->GetComponent<engine::slicing::Slicer>()->GetRigidbody();
  };
  // The upper piece (centre at y 1.35) lies farther from the root (y 0.5) than the lower (0.85).
  auto top = [](const engine::Handle<engine::Object>& p) {
    // Starts below every point of these pieces, so the highest outline point replaces it.
    float y = -1;
    for (const auto& path : p->GetComponent<engine::slicing::Slicer>()->outline)
      for (const auto& point : path) y = std::max(y, point.y);
    return y;
  };
  engine::Handle<engine::Object> lower = pieces[0], upper = pieces[1];
  // The order in which Cut returns the pieces is not relied on; they are told apart by their
  // highest point.
  if (top(lower) > top(upper)) std::swap(lower, upper);
  ASSERT_EQ(body(upper)->bodyType(), engine::BodyType2D::Dynamic);
  EXPECT_NEAR(body(upper)->mass(), 0.1f, 1e-6);
  EXPECT_NEAR(body(upper)->linearDrag(), 10, 1e-6);
  EXPECT_FALSE(upper->GetComponent<Vantor::Template52PlayObj>()->shouldDrawIntoSmart);
  EXPECT_EQ(body(lower)->bodyType(), engine::BodyType2D::Kinematic) << "the rest stays on the head";
  // 17 frames are about 0.28 s, just short of the shortest life of a piece.
  Step(17);
  EXPECT_TRUE(upper) << "a cut-off piece lives at least 0.3 s";
  // 62 frames in all, about 1.03 s, just past the longest life.
  Step(45);
  EXPECT_FALSE(upper) << "and at most 1 s";
  EXPECT_TRUE(lower);

  // The remaining piece reaches from y 0.5 to 1.2, so a line at 0.8 splits it again, and once more
  // just one part falls.
  auto again = lower->GetComponent<engine::slicing::Slicer>()->Cut(Vector2(0, 0.8f), Vector2(2, 0.8f));
  ASSERT_EQ(again.size(), 2u);
  int falling = 0;
  for (auto& p : again) falling += body(p)->bodyType() == engine::BodyType2D::Dynamic;
  EXPECT_EQ(falling, 1);
}

TEST_F(Template52LayerTest, OnATieTheSecondPieceFalls) {
  // With the root in the middle and the cut through it, both halves have their centres 0.25 away,
  // so distance cannot decide.
  Template52Layer& s = Strand("s", Vector3(0, 0, 0), false, Vector2(0, 0));
  Step();
  auto pieces = s.GetComponent<engine::slicing::Slicer>()->Cut(Vector2(-1, 0), Vector2(1, 0));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0]->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::BodyType2D::Kinematic);
  EXPECT_EQ(pieces[1]->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::BodyType2D::Dynamic);
}

TEST_F(Template52LayerTest, RemovedStrandsFallAndGoAfterFiveSeconds) {
  Template52Layer& s = Strand("s", Vector3(0, 0, 0));
  Step();
  // The handle turns empty when the object is destroyed, so it can still be asked at the end, when
  // the reference `s` is no longer valid.
  engine::Handle<engine::Object> strand = s.object().handle();
  s.RemoveTouchedStrands();
  auto* body = strand->GetComponent<engine::Rigidbody2D>();
  EXPECT_EQ(body->bodyType(), engine::BodyType2D::Dynamic);
  EXPECT_NEAR(body->mass(), 0.1f, 1e-6);
  // A whole strand falls with less drag than a cut-off piece, 3 against 10.
  EXPECT_NEAR(body->linearDrag(), 3, 1e-6);
  // 295 frames are about 4.92 s and the ten that follow make 5.08 s, one check on each side of the
  // five seconds.
  Step(295);
  EXPECT_TRUE(strand);
  Step(10);
  EXPECT_FALSE(strand);
}

}  // namespace
