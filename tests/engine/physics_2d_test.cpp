/*
 * Drives the 2D physics module through a running engine: moving bodies, triggers, spatial queries,
 * composite shapes and outlines traced from pixels. A listener component appends a line of text to
 * one shared list, and the event tests run frames, take the list and compare its lines, order
 * included. Queries go straight to the world, often with no frame in between, so those tests also
 * show that changed transforms and switches count at once. The list is static and outlives a test,
 * which is why the fixture empties it during set-up.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/composite_collider_2d.h"
#include "engine/physics/contact_listener_2d.h"
#include "engine/physics/overlap_listener_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine_fixture.h"

using engine::BodyType2D;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Object;
using engine::PhysicsWorld2D;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;

namespace {

// A function-local static, so the listeners can write and the tests can read without holding
// pointers to each other.
std::vector<std::string>& Heard() {
  static std::vector<std::string> events;
  return events;
}

// Writes "object.Event:other" for every contact and overlap event of its object.
class PhysicsEar : public engine::Component, public engine::ContactListener2D, public engine::OverlapListener2D {
  ENGINE_CLASS(PhysicsEar, engine::Component)

 public:
  void OnContactBegin(const engine::Collision2D& c) override { Log("ContactBegin", *c.other); }
  void OnContactEnd(const engine::Collision2D& c) override { Log("ContactEnd", *c.other); }
  void OnOverlapBegin(Collider2D& other) override { Log("OverlapBegin", other); }
  void OnOverlapStay(Collider2D& other) override { Log("OverlapStay", other); }
  void OnOverlapEnd(Collider2D& other) override { Log("OverlapEnd", other); }

 private:
  void Log(const char* what, Collider2D& other) { Heard().push_back(name() + "." + what + ":" + other.name()); }
};

// Builds objects that are ready to report their events and gives short access to the physics
// world.
class Physics2DTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Heard().clear();
    // Equal to the frame length the tests pass to Frames, so the Stay counts below can be read as
    // one pair per frame.
    engine->time().fixedDeltaTime = 0.02f;
  }
  PhysicsWorld2D& world() { return engine->GetModule<PhysicsWorld2D>(); }

  // Places the object and gives it its layer before the collider is added, so the collider starts
  // out where the test wants it. The returned pointer belongs to the object, which can be reached
  // again through it.
  template <class C>
  C* Make(const std::string& name, Vector3 position, int layer = 0) {
    auto o = Object::Create(name);
    o->transform().SetPosition(position);
    o->SetLayer(layer);
    o->AddComponent<PhysicsEar>();
    return o->AddComponent<C>();
  }
  // Returns the body so that a test can chain one more setting, such as a velocity or a gravity
  // scale.
  Rigidbody2D* Body(Collider2D* c, BodyType2D type) {
    auto* rb = c->object().AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  // Copies the list and then empties it, so each check sees just what happened since the previous
  // one.
  std::vector<std::string> Take() {
    auto out = Heard();
    Heard().clear();
    return out;
  }
  // Keeps the order of the query result, which lets the tests check the sorting along with the
  // hits.
  static std::vector<std::string> Names(const std::vector<Collider2D*>& list) {
    std::vector<std::string> out;
    for (auto* c : list) out.push_back(c->name());
    return out;
  }
};

using Strings = std::vector<std::string>;

TEST_F(Physics2DTest, DynamicBodiesMeetingReportOneContactBeginToEachSide) {
  // With no gravity the bodies stay on the x axis and meet head on.
  world().SetGravity(Vector2(0, 0));
  auto* a = Make<BoxCollider2D>("a", Vector3(-2, 0, 0));
  auto* b = Make<CircleCollider2D>("b", Vector3(2, 0, 0));
  Body(a, BodyType2D::Dynamic)->SetVelocity(Vector2(5, 0));
  Body(b, BodyType2D::Dynamic)->SetVelocity(Vector2(-5, 0));
  // The shapes reach 0.5 from their centres, so the gap is 3 units. Closing at 10 units a second
  // they meet after 0.3 s, or 15 of the 30 frames.
  Frames(30, 0.02f);
  const Strings heard = Take();
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], "a.ContactBegin:b");
  EXPECT_EQ(heard[1], "b.ContactBegin:a");
  // Frames continue after the meeting, so a begin repeated during a lasting contact would show up
  // here.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "a.ContactBegin:b"), 1);
  // The bodies were moved by physics and wrote their positions back.
  EXPECT_GT(a->transform().position().x, -2.0f);
  EXPECT_LT(b->transform().position().x, 2.0f);
}

TEST_F(Physics2DTest, GravityScaleAndSimulatedFlagDecideWhetherABodyFalls) {
  // The three stand 5 units apart and cannot touch, so any movement comes from gravity alone.
  auto* falling = Make<BoxCollider2D>("falling", Vector3(0, 0, 0));
  auto* floating = Make<BoxCollider2D>("floating", Vector3(5, 0, 0));
  auto* parked = Make<BoxCollider2D>("parked", Vector3(10, 0, 0));
  Body(falling, BodyType2D::Dynamic);
  Body(floating, BodyType2D::Dynamic)->SetGravityScale(0);
  Body(parked, BodyType2D::Dynamic)->SetSimulated(false);
  // This is 0.2 s of falling. With gravity near 9.8 the drop is about 0.2 units, enough to pass
  // the 0.1 asked for below.
  Frames(10, 0.02f);
  EXPECT_LT(falling->transform().position().y, -0.1f);
  EXPECT_FLOAT_EQ(floating->transform().position().y, 0.0f);
  EXPECT_FLOAT_EQ(parked->transform().position().y, 0.0f);
  // A body that is not simulated is out of the queries as well.
  EXPECT_EQ(world().OverlapPoint(Vector2(10, 0)), nullptr);
  EXPECT_EQ(world().OverlapPoint(Vector2(5, 0)), floating);
}

TEST_F(Physics2DTest, TriggerEntersStaysAndLeavesAKinematicBodyMovedByItsTransform) {
  auto* trigger = Make<BoxCollider2D>("trigger", Vector3(0, 0, 0));
  trigger->SetTrigger(true);
  auto* mover = Make<CircleCollider2D>("mover", Vector3(-3, 0, 0));
  Body(mover, BodyType2D::Kinematic);
  // The circle ends at x = -2.5 and the trigger begins at -0.5, so there is nothing to report yet.
  Frames(2, 0.02f);
  EXPECT_TRUE(Take().empty());

  // The body is moved by its transform and not by a velocity, so the physics step has to pick up
  // the new place itself.
  mover->transform().SetPosition(Vector3(0.2f, 0, 0));
  Frames(1, 0.02f);
  // Both sides hear it, the older collider first.
  EXPECT_EQ(Take(), (Strings{"trigger.OverlapBegin:mover", "mover.OverlapBegin:trigger"}));
  // Two frames of lasting overlap give two Stay pairs, and no second Begin.
  Frames(2, 0.02f);
  EXPECT_EQ(Take(), (Strings{"trigger.OverlapStay:mover", "mover.OverlapStay:trigger", "trigger.OverlapStay:mover",
                             "mover.OverlapStay:trigger"}));
  // The circle now starts at 2.5 and the trigger ends at 0.5. The second frame shows that the end
  // is reported once and that no Stay follows it.
  mover->transform().SetPosition(Vector3(3, 0, 0));
  Frames(2, 0.02f);
  EXPECT_EQ(Take(), (Strings{"trigger.OverlapEnd:mover", "mover.OverlapEnd:trigger"}));
}

TEST_F(Physics2DTest, SwitchingACollidersOffEndsItsOverlapAndTakesItOutOfQueries) {
  auto* trigger = Make<BoxCollider2D>("trigger", Vector3(0, 0, 0));
  trigger->SetTrigger(true);
  // This box spans 0 to 1 and the trigger -0.5 to 0.5, so they share the strip from 0 to 0.5.
  auto* other = Make<BoxCollider2D>("other", Vector3(0.5f, 0, 0));
  // Without gravity the box stays inside the trigger until its collider is switched off.
  Body(other, BodyType2D::Dynamic)->SetGravityScale(0);
  Frames(1, 0.02f);
  EXPECT_EQ(Take(), (Strings{"trigger.OverlapBegin:other", "other.OverlapBegin:trigger"}));
  EXPECT_TRUE(world().IsTouching(*trigger, *other));

  // The end of the overlap is reported by the following frame, so one is run before the events are
  // taken.
  PhysicsWorld2D::EnableColliders(other->object(), false);
  Frames(1, 0.02f);
  // The object whose collider went off still hears the end.
  EXPECT_EQ(Take(), (Strings{"trigger.OverlapEnd:other", "other.OverlapEnd:trigger"}));
  EXPECT_FALSE(world().IsTouching(*trigger, *other));
  // The point 0.4 lies in both boxes; finding the trigger alone shows that the other collider has
  // left the queries.
  EXPECT_EQ(Names(world().OverlapPointAll(Vector2(0.4f, 0))), (Strings{"trigger"}));

  // This overload takes a whole scene. No frame runs before the query, so the switch has to work
  // at once.
  PhysicsWorld2D::EnableColliders(engine->scenes().activeScene(), false);
  EXPECT_EQ(world().OverlapPoint(Vector2(0, 0)), nullptr);
}

TEST_F(Physics2DTest, PointCircleBoxAndRayQueriesHonourLayerMasks) {
  // The shapes stand in a row on the x axis: box at 0, circle at 3, trigger at 6. Just the circle
  // is on layer 8, so a mask for that layer picks it out.
  Make<BoxCollider2D>("box", Vector3(0, 0, 0), 0);
  Make<CircleCollider2D>("circle", Vector3(3, 0, 0), 8);
  auto* trigger = Make<BoxCollider2D>("trigger", Vector3(6, 0, 0), 0);
  trigger->SetTrigger(true);
  // -1 has every bit set and lets all layers pass; 1 << 8 passes layer 8 alone.
  const int all = -1, layer8 = 1 << 8;

  struct Case {
    const char* what;
    Strings got, want;
  };
  // The query circle spans 0.4 to 2.6 and so reaches the box, which ends at 0.5, and the circle,
  // which begins at 2.5. The query box spans 3.25 to 5.75 and reaches the circle's end at 3.5 and
  // the trigger's start at 5.5. Turned by 90 degrees it is just 0.2 wide, from 4.4 to 4.6, and
  // lies in the gap.
  const Case cases[] = {
      {"point", Names(world().OverlapPointAll(Vector2(0.4f, 0.4f), all)), {"box"}},
      {"point masked", Names(world().OverlapPointAll(Vector2(0.4f, 0.4f), layer8)), {}},
      // Equal depth: the later created is on top.
      {"circle", Names(world().OverlapCircleAll(Vector2(1.5f, 0), 1.1f, all)), {"circle", "box"}},
      {"circle masked", Names(world().OverlapCircleAll(Vector2(1.5f, 0), 1.1f, layer8)), {"circle"}},
      {"box", Names(world().OverlapBoxAll(Vector2(4.5f, 0), Vector2(2.5f, 0.2f), 0, all)), {"trigger", "circle"}},
      {"box turned", Names(world().OverlapBoxAll(Vector2(4.5f, 0), Vector2(2.5f, 0.2f), 90, all)), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  // The near face of the box is at x = -0.5, so a ray from -5 travels 4.5. The normal points back
  // towards the start of the ray.
  auto ray = world().Raycast(Vector2(-5, 0), Vector2(1, 0));
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->collider->name(), "box");
  EXPECT_NEAR(ray->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(ray->point.x, -0.5f, 1e-3f);
  EXPECT_NEAR(ray->normal.x, -1.0f, 1e-3f);

  // The mask makes the ray pass the box and meet the circle at 3 - 0.5 = 2.5, which is 7.5 from
  // the start.
  auto masked = world().Raycast(Vector2(-5, 0), Vector2(1, 0), PhysicsWorld2D::kInfinity, layer8);
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked->collider->name(), "circle");
  EXPECT_NEAR(masked->distance, 7.5f, 1e-3f);

  // A reach of 4 ends at x = -1, half a unit before the box.
  EXPECT_FALSE(world().Raycast(Vector2(-5, 0), Vector2(1, 0), 4.0f));
  std::vector<std::string> along;
  // The hits come nearest first, and a direction of length 2 still finds the same three shapes.
  for (auto& h : world().RaycastAll(Vector2(-5, 0), Vector2(2, 0))) along.push_back(h.collider->name());
  EXPECT_EQ(along, (Strings{"box", "circle", "trigger"}));
  // This drops the trigger and leaves box and circle. The setting stays off for the query below,
  // whose target is no trigger.
  world().queriesHitTriggers = false;
  EXPECT_EQ(world().RaycastAll(Vector2(-5, 0), Vector2(1, 0)).size(), 2u);
  // A zero direction asks what lies at the origin.
  auto here = world().Raycast(Vector2(3, 0.2f), Vector2(0, 0));
  ASSERT_TRUE(here);
  EXPECT_EQ(here->collider->name(), "circle");
}

TEST_F(Physics2DTest, TopmostIsTheHigherSortingRankThenTheNearerZ) {
  // The front box spans -0.3 to 0.7, so the point 0.1 lies in both. While no rank is set, the
  // smaller z counts as nearer.
  auto* back = Make<BoxCollider2D>("back", Vector3(0, 0, 1));
  auto* front = Make<BoxCollider2D>("front", Vector3(0.2f, 0, -1));
  EXPECT_EQ(world().OverlapPoint(Vector2(0.1f, 0)), front);
  EXPECT_EQ(Names(world().OverlapPointAll(Vector2(0.1f, 0))), (Strings{"front", "back"}));
  // The back box gets rank 1 and the others 0; rank is compared before z, so the farther box now
  // wins.
  world().sortingRank = [back](const Collider2D& c) { return &c == back ? 1 : 0; };
  EXPECT_EQ(world().OverlapPoint(Vector2(0.1f, 0)), back);
}

TEST_F(Physics2DTest, CollidersFollowTheirTransformIncludingScaleAndParent) {
  auto* box = Make<BoxCollider2D>("box", Vector3(0, 0, 0));
  // No frame is run anywhere in this test: the queries have to see transform changes by
  // themselves.
  box->transform().SetPosition(Vector3(10, 0, 0));
  EXPECT_EQ(world().OverlapPoint(Vector2(0, 0)), nullptr);
  EXPECT_EQ(world().OverlapPoint(Vector2(10.4f, 0)), box);
  box->transform().SetLocalScale(Vector3(4, 1, 1));
  // Scaled to 4 wide around x = 10, the box spans 8 to 12.
  EXPECT_EQ(world().OverlapPoint(Vector2(11.9f, 0)), box);
  auto parent = Object::Create("parent");
  // The parent is still at the origin here, so the box stays at (10, 0); raising the parent
  // afterwards carries it to (10, 5).
  box->object().SetParent(parent.get());
  parent->transform().SetPosition(Vector3(0, 5, 0));
  EXPECT_EQ(world().OverlapPoint(Vector2(10, 5)), box);
  const engine::Bounds b = box->bounds();
  EXPECT_NEAR(b.min().x, 8.0f, 1e-4f);
  EXPECT_NEAR(b.max().y, 5.5f, 1e-4f);
}

TEST_F(Physics2DTest, BoxFitsTheSpriteAndCompositeBoundsCoverItsMembers) {
  // The hook is asked for the picture's extent when a box collider is added, so it has to be set
  // first. No value means no sprite, and the box then falls back to 1 x 1.
  world().spriteBounds = [](Object& o) -> std::optional<engine::Rect> {
    if (o.name() == "plain") return std::nullopt;
    return engine::Rect(-1, -0.5f, 3, 1);  // centre (0.5, 0), size 3 x 1
  };
  auto sprite = Object::Create("sprite");
  auto* fitted = sprite->AddComponent<BoxCollider2D>();
  EXPECT_EQ(fitted->size(), Vector2(3, 1));
  EXPECT_EQ(fitted->offset(), Vector2(0.5f, 0));
  auto plain = Object::Create("plain");
  EXPECT_EQ(plain->AddComponent<BoxCollider2D>()->size(), Vector2(1, 1));

  auto group = Object::Create("group");
  auto left = Object::Create("left", group.get());
  auto right = Object::Create("right", group.get());
  left->transform().SetPosition(Vector3(-4, 0, 0));
  right->transform().SetPosition(Vector3(4, 1, 0));
  left->AddComponent<BoxCollider2D>()->SetUsedByComposite(true);
  right->AddComponent<BoxCollider2D>()->SetUsedByComposite(true);
  // Both children carry their marked colliders by the time the composite is added to their parent.
  auto* composite = group->AddComponent<engine::CompositeCollider2D>();
  const engine::Bounds b = composite->bounds();
  EXPECT_NEAR(b.min().x, -5.0f, 1e-4f);  // each member fitted its sprite: centre +0.5, 3 wide
  // The right member is centred at 4 + 0.5 and reaches 1.5 further, to 6. The left one starts at
  // -4 + 0.5 - 1.5 = -5.
  EXPECT_NEAR(b.max().x, 6.0f, 1e-4f);
  EXPECT_NEAR(b.max().y, 1.5f, 1e-4f);
  EXPECT_TRUE(composite->OverlapPoint(Vector2(4, 1)));
  // The members span -5 to -2 and 3 to 6 in x, so the origin is inside the common bounds but in
  // neither member.
  EXPECT_FALSE(composite->OverlapPoint(Vector2(0, 0)));
}

// A 20 x 20 opaque square with a 6 x 6 hole in the middle, 10 pixels a unit, pivot in the centre.
std::vector<std::uint8_t> Ring() {
  std::vector<std::uint8_t> rgba(20 * 20 * 4, 255);
  // Pixels 7 to 12 leave 7 on either side, which centres the hole. Only the fourth byte of a
  // pixel, its alpha, is cleared.
  for (int y = 7; y < 13; ++y)
    for (int x = 7; x < 13; ++x) rgba[(y * 20 + x) * 4 + 3] = 0;
  return rgba;
}

TEST_F(Physics2DTest, PolygonTracedFromASpriteWithAHoleLeavesTheHoleOpen) {
  const auto pixels = Ring();
  auto o = Object::Create("ring");
  auto* poly = o->AddComponent<engine::PolygonCollider2D>();
  // At 10 pixels a unit the square spans -1 to 1 and the hole -0.3 to 0.3. The name is the key
  // under which the outline is cached.
  poly->TraceFromPixels("ring.png", 20, 20, pixels.data(), 10.0f);
  // One path goes round the square and one round the hole. Four points each means that straight
  // runs of pixels are merged into single edges.
  ASSERT_EQ(poly->pathCount(), 2);
  EXPECT_EQ(poly->paths()[0].size(), 4u);
  EXPECT_EQ(poly->paths()[1].size(), 4u);

  EXPECT_EQ(world().OverlapPoint(Vector2(0, 0)), nullptr);        // in the hole
  EXPECT_EQ(world().OverlapPoint(Vector2(0.25f, 0.25f)), nullptr);
  EXPECT_EQ(world().OverlapPoint(Vector2(0.8f, 0)), poly);        // on the ring
  EXPECT_EQ(world().OverlapPoint(Vector2(-0.4f, 0.9f)), poly);
  EXPECT_EQ(world().OverlapPoint(Vector2(1.2f, 0)), nullptr);     // outside
  // A small circle inside the hole touches nothing; a larger one reaches the ring.
  EXPECT_TRUE(world().OverlapCircleAll(Vector2(0, 0), 0.2f).empty());
  // A radius of 0.4 passes the hole's edge at 0.3, while 0.2 stays within it.
  EXPECT_EQ(world().OverlapCircle(Vector2(0, 0), 0.4f), poly);

  // The same picture key gives the cached outline, whatever pixels come with it.
  const std::vector<std::uint8_t> empty(20 * 20 * 4, 0);
  auto* again = Object::Create("again")->AddComponent<engine::PolygonCollider2D>();
  // These pixels are fully transparent and have no outline to trace, so two paths can only come
  // from the first call.
  again->TraceFromPixels("ring.png", 20, 20, empty.data(), 10.0f);
  EXPECT_EQ(again->pathCount(), 2);
}

TEST_F(Physics2DTest, PolygonFromGivenConcavePointsHasItsNotchOpen) {
  auto* poly = Object::Create("u")->AddComponent<engine::PolygonCollider2D>();
  // A U shape: 3 wide, 2 high, with a notch 1 wide and 1.5 deep from the top.
  poly->SetPoints({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 0.5f}, {1, 0.5f}, {1, 2}, {0, 2}});
  // The notch spans 1 to 2 in x and 0.5 to 2 in y. The points after this one test the bar beneath
  // it and then the left and right arms.
  EXPECT_EQ(world().OverlapPoint(Vector2(1.5f, 1.5f)), nullptr);
  EXPECT_EQ(world().OverlapPoint(Vector2(1.5f, 0.25f)), poly);
  EXPECT_EQ(world().OverlapPoint(Vector2(0.5f, 1.9f)), poly);
  EXPECT_EQ(world().OverlapPoint(Vector2(2.5f, 1.9f)), poly);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(PhysicsEar);
