/*
 * Runs a Box2D world in step with the engine's transforms. Colliders and rigidbodies register
 * through Add, and Sync carries transform and shape changes into Box2D. OnPhysicsStep then syncs,
 * steps, writes the results back to the transforms, and compares the touching pairs with pairs_
 * from the previous step to send begin, stay and end events. Queries sync first as well, so they
 * see moves made since the last step. Each fixture carries its collider as user data, which leads
 * Box2D's results back to engine objects.
 */
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/sprite_shape_hooks.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener_2d.h"
#include "engine/physics/overlap_listener_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Box2D casts between two points, so an endless ray needs a finite end.
constexpr float kRayLength = 1e4f;

// The counterpart of RebuildFixtures, which stores the collider's address in the fixture; a
// fixture made elsewhere without it would break each caller.
Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

float ZAngleRadians(const Transform& t) { return t.rotation().EulerAngles().z * kDegToRad; }

b2Vec2 ToB2(const Vector2& v) { return b2Vec2(v.x, v.y); }
Vector2 FromB2(const b2Vec2& v) { return Vector2(v.x, v.y); }

// Collects the fixtures whose boxes meet a box.
class FixtureGather : public b2QueryCallback {
 public:
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

// Records the hits in the order Box2D reports them, which is not by distance, so RaycastAll has to
// sort. Returning the hit's fraction instead of 1 would shorten the ray and lose hits farther
// away.
class RayGather : public b2RayCastCallback {
 public:
  struct Hit {
    b2Fixture* fixture;
    Vector2 point, normal;
    float fraction;
  };
  std::vector<Hit> hits;
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    hits.push_back({fixture, FromB2(point), FromB2(normal), fraction});
    return 1.0f;  // keep going: every hit is wanted
  }
};

// Sends an event to every active, enabled component of the collider's object implementing L, and
// to those of its body's object when that is another object.
template <class L, class Call>
void Deliver(Engine& engine, Collider2D& collider, const char* what, Call call) {
  std::vector<Object*> targets{&collider.object()};
  if (Rigidbody2D* body = collider.attachedRigidbody(); body && &body->object() != &collider.object())
    targets.push_back(&body->object());
  for (Object* target : targets) {
    // The components are copied into handles first, because a handler may add or destroy
    // components while the loop runs; a destroyed one is then skipped.
    std::vector<Handle<Component>> handles;
    for (const auto& c : target->components()) handles.emplace_back(c);
    for (auto& h : handles) {
      Component* c = h.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      if (auto* listener = dynamic_cast<L*>(c)) {
        // Each listener has its own try block, so an exception from one is reported and the others
        // still get the event.
        try {
          call(*listener);
        } catch (...) {
          engine.ReportException(std::string(c->ClassName()) + "." + what, std::current_exception());
        }
      }
    }
  }
}

}  // namespace

// Adds the engine's layer rules to Box2D's own filter. Box2D asks it for candidate pairs that
// could make a contact; FindNonDynamicPairs and the queries go round it and check layers
// themselves.
class PhysicsContactFilter2D : public b2ContactFilter {
 public:
  explicit PhysicsContactFilter2D(PhysicsWorld2D& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    return world_.LayersCollide(ColliderOf(a)->object().layer(), ColliderOf(b)->object().layer());
  }

 private:
  PhysicsWorld2D& world_;
};

PhysicsWorld2D::PhysicsWorld2D(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      filter_(std::make_unique<PhysicsContactFilter2D>(*this)) {
  // Box2D keeps only the pointer, so filter_ has to stay alive for as long as the world may step.
  world_->SetContactFilter(filter_.get());
  InstallSpriteShapeHooks(*this);
}

// The Box2D world frees its bodies and fixtures itself. Colliders and rigidbodies can outlive it,
// so their pointers are cleared here, and with registered_ false a later Remove returns at once.
PhysicsWorld2D::~PhysicsWorld2D() {
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->ownsBody_ = false;
    c->registered_ = false;
  }
  for (Rigidbody2D* b : bodies_) {
    b->body_ = nullptr;
    b->registered_ = false;
  }
}

Vector2 PhysicsWorld2D::gravity() const { return FromB2(world_->GetGravity()); }
void PhysicsWorld2D::SetGravity(const Vector2& gravity) { world_->SetGravity(ToB2(gravity)); }

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (ignore) {
    // The table is kept symmetric, so either order of arguments gives the same answer: ignoring 3
    // and 5 sets bit 5 in entry 3 and bit 3 in entry 5.
    ignoredLayers_[a] |= 1u << b;
    ignoredLayers_[b] |= 1u << a;
  } else {
    ignoredLayers_[a] &= ~(1u << b);
    ignoredLayers_[b] &= ~(1u << a);
  }
  // Contacts already made are filtered again on the next step.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (ignoredLayers_[a] & (1u << b)) != 0;
}

bool PhysicsWorld2D::LayersCollide(int a, int b) const { return !GetIgnoreLayerCollision(a, b); }

// ---------------------------------------------------------------------------------------------
// Bookkeeping

void PhysicsWorld2D::Add(Collider2D& collider) {
  // Registering only lists the collider; its fixtures are built by the next Sync, because
  // shapeDirty_ is set.
  if (collider.registered_) return;
  collider.registered_ = true;
  collider.shapeDirty_ = true;
  collider.index_ = colliders_.size();
  colliders_.push_back(&collider);
  dirtyAttachments_ = true;
}

void PhysicsWorld2D::Remove(Collider2D& collider) {
  if (!collider.registered_) return;
  // Detaching comes first, while the body and fixture pointers are still valid.
  Detach(collider);
  const std::size_t i = collider.index_;
  // The last collider moves into the freed slot and takes over its index, so removal needs no
  // search but changes the list's order. index_ must match the slot at all times.
  colliders_[i] = colliders_.back();
  colliders_[i]->index_ = i;
  colliders_.pop_back();
  collider.registered_ = false;
}

void PhysicsWorld2D::Add(Rigidbody2D& rb) {
  if (rb.registered_) return;
  const Transform& t = rb.transform();
  b2BodyDef def;
  const Vector3 p = t.position();
  def.position.Set(p.x, p.y);
  def.angle = ZAngleRadians(t);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  // Records the transform version just used, so the next Sync does not push the same position
  // again.
  rb.syncedVersion_ = t.version();
  rb.registered_ = true;
  rb.index_ = bodies_.size();
  bodies_.push_back(&rb);
  // b2BodyDef makes a static body by default, and Box2D ignores velocities set on static bodies,
  // so Apply has to run before the stored velocities are set.
  rb.Apply();
  if (rb.bodyType_ != BodyType2D::Static) {
    rb.body_->SetLinearVelocity(ToB2(rb.velocity_));
    rb.body_->SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
  }
  // Colliders below this object may now belong to it although their transforms have not changed,
  // so the next Sync checks them all.
  dirtyAttachments_ = true;
}

void PhysicsWorld2D::Remove(Rigidbody2D& rb) {
  if (!rb.registered_) return;
  // Must come before DestroyBody, since it finds the attached colliders by comparing body pointers
  // and their fixtures die with the body.
  DetachAllFrom(rb);
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  const std::size_t i = rb.index_;
  bodies_[i] = bodies_.back();
  bodies_[i]->index_ = i;
  bodies_.pop_back();
  rb.registered_ = false;
  dirtyAttachments_ = true;
}

void PhysicsWorld2D::DetachAllFrom(Rigidbody2D& rb) {
  for (Collider2D* c : colliders_) {
    // Own static bodies are left alone. The cleared colliders stay registered, and the next Sync
    // attaches them to another body or gives them a static one.
    if (c->body_ == rb.body_ && !c->ownsBody_) {
      c->fixtures_.clear();  // destroyed with the body
      c->body_ = nullptr;
      c->rigidbody_.reset();
      c->shapeDirty_ = true;
    }
  }
}

// Undoes an attachment and leaves the collider registered but without a body. An own static body
// is destroyed with its fixtures; on a shared body only this collider's fixtures go.
void PhysicsWorld2D::Detach(Collider2D& c) {
  if (c.body_) {
    if (c.ownsBody_) {
      world_->DestroyBody(c.body_);
    } else {
      for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
      // Destroying fixtures makes Box2D recompute the body's mass, so the rigidbody applies its
      // settings again.
      if (Rigidbody2D* rb = c.rigidbody_.get()) rb->Apply();
    }
  }
  c.fixtures_.clear();
  c.body_ = nullptr;
  c.ownsBody_ = false;
  c.rigidbody_.reset();
  c.shapeDirty_ = true;
}

namespace {
Rigidbody2D* BodyFor(const Collider2D& c) {
  Rigidbody2D* rb = c.object().GetComponentInParent<Rigidbody2D>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}
}  // namespace

// Makes sure the collider has the right body: that of the nearest active rigidbody, or a static
// one of its own. It creates no fixtures; that is left to RebuildFixtures.
void PhysicsWorld2D::Attach(Collider2D& c) {
  Rigidbody2D* rb = BodyFor(c);
  // A collider can be enabled before its rigidbody has registered, so the body is created here on
  // demand; the later Add then returns at once.
  if (rb && !rb->registered_) Add(*rb);
  // With a rigidbody the collider must hang on exactly that body; without one it must own its
  // body.
  const bool sameBody = rb ? (!c.ownsBody_ && c.body_ == rb->body_ && c.body_) : (c.ownsBody_ && c.body_);
  if (!sameBody) {
    Detach(c);
    if (rb) {
      c.body_ = rb->body_;
      c.rigidbody_ = rb->HandleAs<Rigidbody2D>();
    } else {
      const Transform& t = c.transform();
      b2BodyDef def;
      const Vector3 p = t.position();
      def.position.Set(p.x, p.y);
      def.angle = ZAngleRadians(t);
      c.body_ = world_->CreateBody(&def);
      c.ownsBody_ = true;
    }
  }
}

// Builds the collider's fixtures from scratch in the space of its body. Attach runs first because
// it may replace the body, and recording version and scale here tells SyncCollider what the
// fixtures were built for.
void PhysicsWorld2D::RebuildFixtures(Collider2D& c) {
  Attach(c);
  for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
  c.fixtures_.clear();
  c.shapeDirty_ = false;
  const Transform& t = c.transform();
  c.syncedVersion_ = t.version();
  const Vector3 scale = t.lossyScale();
  c.syncedScale_ = Vector2(scale.x, scale.y);
  // An own body is moved before the points are converted, because toBody measures from the body's
  // current transform.
  if (c.ownsBody_) {
    const Vector3 p = t.position();
    c.body_->SetTransform(b2Vec2(p.x, p.y), ZAngleRadians(t));
  }

  std::vector<ColliderShape2D> shapes;
  c.BuildShapes(shapes);
  const Matrix4x4& toWorld = t.localToWorldMatrix();
  const b2Transform bodyXf = c.body_->GetTransform();
  // Goes from local to world space and back into the body's, which bakes in scale and a child's
  // offset. With the body at (10, 0) and the object at (12, 0) scaled by 2, both unrotated, local
  // (0.5, 0) is world (13, 0) and body (3, 0).
  auto toBody = [&](const Vector2& local) {
    const Vector3 w = toWorld.MultiplyPoint3x4(Vector3(local.x, local.y, 0));
    return b2MulT(bodyXf, b2Vec2(w.x, w.y));
  };

  b2FixtureDef def;
  def.isSensor = c.isTrigger_;
  def.density = 1.0f;
  def.friction = 0.4f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  for (const ColliderShape2D& s : shapes) {
    if (s.circle) {
      b2CircleShape circle;
      circle.m_p = toBody(s.center);
      // A circle cannot become an ellipse, so the larger scale wins, without its sign: radius 0.5
      // under scale (2, -3) gives 1.5.
      circle.m_radius = s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
      // Written as a negation so that a NaN radius is skipped along with tiny ones.
      if (!(circle.m_radius > b2_linearSlop * 0.5f)) continue;
      def.shape = &circle;
      c.fixtures_.push_back(c.body_->CreateFixture(&def));
      continue;
    }
    const int n = static_cast<int>(s.points.size());
    // Box2D's fixed vertex limit also bounds the pts array below, so larger pieces are skipped and
    // not truncated.
    if (n < 3 || n > b2_maxPolygonVertices) continue;
    b2Vec2 pts[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) pts[i] = toBody(s.points[i]);
    // Box2D refuses slivers: every point apart from the others and some area.
    bool ok = true;
    for (int i = 0; i < n && ok; ++i)
      for (int j = i + 1; j < n && ok; ++j)
        if (b2DistanceSquared(pts[i], pts[j]) < 4.0f * b2_linearSlop * b2_linearSlop) ok = false;
    float area = 0;
    // The cross products add up to twice the signed area: a unit square sums to 2 or -2, area 1.
    // The sign depends on the winding, which a mirrored scale reverses, hence fabs below.
    for (int i = 0; i < n; ++i) area += b2Cross(pts[i], pts[(i + 1) % n]);
    if (!ok || std::fabs(area) * 0.5f < 1e-5f) continue;
    b2PolygonShape polygon;
    polygon.Set(pts, n);
    def.shape = &polygon;
    // CreateFixture copies the shape, so the local polygon may go out of scope.
    c.fixtures_.push_back(c.body_->CreateFixture(&def));
  }
  // New fixtures change the mass Box2D computes from density, so the rigidbody applies its own
  // settings last.
  if (Rigidbody2D* rb = c.rigidbody_.get()) rb->Apply();
}

// Pushes the transform into Box2D only if its version differs from the one last synced, so a body
// moved by the simulation alone is not reset.
void PhysicsWorld2D::SyncBody(Rigidbody2D& rb) {
  const Transform& t = rb.transform();
  if (t.version() == rb.syncedVersion_) return;
  const Vector3 p = t.position();
  rb.body_->SetTransform(b2Vec2(p.x, p.y), ZAngleRadians(t));
  // A sleeping body would otherwise be left out of the step and of WriteBack after being moved.
  rb.body_->SetAwake(true);
  rb.syncedVersion_ = t.version();
}

// Does the least work that brings the fixtures up to date: nothing for an unchanged version, a
// move for an own static body, and a full rebuild when shape, body, scale or place within the body
// may differ.
void PhysicsWorld2D::SyncCollider(Collider2D& c) {
  if (c.shapeDirty_ || !c.body_) {
    RebuildFixtures(c);
    return;
  }
  const Transform& t = c.transform();
  const unsigned long long v = t.version();
  if (v == c.syncedVersion_) return;
  // Moved, or moved under another parent: check the body it belongs to.
  Rigidbody2D* rb = BodyFor(c);
  // The second test catches a collider whose rigidbody is gone: both pointers are then null, yet
  // it has no body of its own.
  if (rb != c.rigidbody_.get() || (rb == nullptr) != c.ownsBody_) {
    RebuildFixtures(c);
    return;
  }
  const Vector3 scale = t.lossyScale();
  // Fixtures are fixed in body space. A collider on the body's own object moves with it, but one
  // on a child may have shifted against the body, so it is rebuilt.
  if (Vector2(scale.x, scale.y) != c.syncedScale_ || (rb && &rb->object() != &c.object())) {
    RebuildFixtures(c);
    return;
  }
  if (c.ownsBody_) {
    const Vector3 p = t.position();
    c.body_->SetTransform(b2Vec2(p.x, p.y), ZAngleRadians(t));
  }
  c.syncedVersion_ = v;
}

// Bodies go first, because rebuilding a collider converts its points with the body's current
// transform.
void PhysicsWorld2D::Sync() {
  for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
  if (dirtyAttachments_) {
    // Cleared before the work, since attaching a collider may register a rigidbody and set the
    // flag again for the next Sync.
    dirtyAttachments_ = false;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
      Collider2D* c = colliders_[i];
      Rigidbody2D* rb = BodyFor(*c);
      // Only marks the collider; SyncCollider below does the rebuild, which also changes the
      // attachment.
      if (rb != c->rigidbody_.get() || !c->body_) c->shapeDirty_ = true;
    }
  }
  for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
}

// Copies the simulated position and z angle to the transforms, keeping the object's z and its x
// and y rotation.
void PhysicsWorld2D::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    // Static, disabled and sleeping bodies have nothing to write.
    if (body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
    Transform& t = rb->object().transform();
    const b2Vec2 p = body->GetPosition();
    const Vector3 old = t.position();
    const float oldAngle = ZAngleRadians(t);
    float delta = body->GetAngle() - oldAngle;
    // Body angles grow without limit, so the difference is wrapped to half a turn either way: a
    // body at -10 degrees and a transform at 350 differ by 0, not 360.
    delta = std::remainder(delta, 2.0f * b2_pi);
    const bool moved = std::fabs(p.x - old.x) > 1e-7f || std::fabs(p.y - old.y) > 1e-7f;
    const bool turned = std::fabs(delta) > 1e-6f;
    // Leaving an unmoved transform alone keeps its version unchanged, so nothing looks moved to
    // the next Sync.
    if (!moved && !turned) continue;
    if (moved) t.SetPosition(Vector3(p.x, p.y, old.z));
    if (turned) {
      const Vector3 e = t.rotation().EulerAngles();
      t.SetRotation(Quaternion::Euler(e.x, e.y, body->GetAngle() / kDegToRad));
    }
    // Writing the transform raised its version; recording it marks the change as the simulation's
    // own. The attached colliders get the same treatment, or those on child objects would be
    // rebuilt after each move.
    rb->syncedVersion_ = t.version();
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = ColliderOf(f);
      c->syncedVersion_ = c->transform().version();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Step and events

void PhysicsWorld2D::OnPhysicsStep(float dt) {
  // The order matters: sync before stepping, write back before collecting pairs, and send events
  // last, when Box2D is no longer locked and handlers see the final transforms.
  Sync();
  world_->Step(dt, 8, 3);
  WriteBack();
  std::map<PairKey, Pair> now;
  CollectPairs(now);
  FindNonDynamicPairs(now);
  DispatchEvents(now);
}

namespace {
// The smaller serial comes first, so serials 7 and 3 give (3, 7) whichever collider is named
// first, and a pair has a single entry.
std::pair<std::uint64_t, std::uint64_t> KeyOf(const Collider2D& a, const Collider2D& b) {
  return a.serial() < b.serial() ? std::make_pair(a.serial(), b.serial()) : std::make_pair(b.serial(), a.serial());
}
}  // namespace

// Gathers the touching contacts Box2D made in this step. Colliders with several fixtures may have
// several contacts, which merge into one pair with all their points.
void PhysicsWorld2D::CollectPairs(std::map<PairKey, Pair>& now) {
  for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
    if (!contact->IsTouching() || !contact->IsEnabled()) continue;
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a == b) continue;
    // Brings a and b into the order of the key, so that velocityA and velocityB belong to the same
    // sides on each step.
    if (a->serial() > b->serial()) std::swap(a, b);
    auto [it, added] = now.try_emplace(KeyOf(*a, *b));
    Pair& pair = it->second;
    if (added) {
      pair.a = a->HandleAs<Collider2D>();
      pair.b = b->HandleAs<Collider2D>();
      pair.trigger = a->isTrigger_ || b->isTrigger_;
      pair.velocityA = FromB2(a->body_->GetLinearVelocity());
      pair.velocityB = FromB2(b->body_->GetLinearVelocity());
    }
    // Sensor contacts have no manifold points, so trigger pairs collect none.
    if (!pair.trigger) {
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      for (int i = 0; i < contact->GetManifold()->pointCount; ++i) pair.points.push_back(FromB2(manifold.points[i]));
    }
  }
}

// Box2D makes contacts only when at least one body is dynamic. Overlaps between static and
// kinematic bodies are therefore looked for here, for triggers and for kinematic bodies that ask
// for full contacts.
void PhysicsWorld2D::FindNonDynamicPairs(std::map<PairKey, Pair>& now) {
  FixtureGather gather;
  for (Collider2D* c : colliders_) {
    if (c->fixtures_.empty() || !c->body_->IsEnabled() || c->body_->GetType() == b2_dynamicBody) continue;
    Rigidbody2D* rb = c->rigidbody_.get();
    const bool kinematicContacts = rb && rb->isKinematic() && rb->fullKinematicContacts_;
    if (!c->isTrigger_ && !kinematicContacts) continue;
    for (b2Fixture* f : c->fixtures_) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, c->body_->GetTransform(), 0);
      gather.found.clear();
      world_->QueryAABB(&gather, box);
      for (b2Fixture* g : gather.found) {
        Collider2D* d = ColliderOf(g);
        // Pairs with a dynamic body are left to CollectPairs, and fixtures on the same body do not
        // count as meeting.
        if (d == c || g->GetBody() == c->body_ || g->GetBody()->GetType() == b2_dynamicBody) continue;
        const bool trigger = c->isTrigger_ || d->isTrigger_;
        if (!trigger && !kinematicContacts) continue;
        if (!LayersCollide(c->object().layer(), d->object().layer())) continue;
        const PairKey key = KeyOf(*c, *d);
        // The pair may already be known from another fixture or from the other collider's turn in
        // the loop.
        if (now.count(key)) continue;
        // The box query works with enlarged boxes, so a hit only means the shapes are near; this
        // is the exact test.
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, c->body_->GetTransform(), g->GetBody()->GetTransform()))
          continue;
        Pair& pair = now[key];
        Collider2D* a = c->serial() < d->serial() ? c : d;
        Collider2D* b = a == c ? d : c;
        pair.a = a->HandleAs<Collider2D>();
        pair.b = b->HandleAs<Collider2D>();
        pair.trigger = trigger;
        pair.velocityA = FromB2(a->body_->GetLinearVelocity());
        pair.velocityB = FromB2(b->body_->GetLinearVelocity());
      }
    }
  }
}

// Compares the pairs of this step with the stored ones by key: only stored means ended, only new
// means begun, in both means stayed. Lasting contacts between non-triggers send nothing.
void PhysicsWorld2D::DispatchEvents(std::map<PairKey, Pair>& now) {
  std::vector<const Pair*> ended, begun, stayed;
  for (const auto& [key, pair] : pairs_)
    if (!now.count(key)) ended.push_back(&pair);
  for (const auto& [key, pair] : now) (pairs_.count(key) ? stayed : begun).push_back(&pair);

  auto contact = [&](const Pair& p, bool begin) {
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) return;
    const char* what = begin ? "OnContactBegin" : "OnContactEnd";
    // The velocity is seen from the receiver: with a at (1, 0) and b at (-2, 0), a is told (-3, 0)
    // and b is told (3, 0).
    Collision2D forA{a, b, p.velocityB - p.velocityA, begin ? p.points : std::vector<Vector2>{}};
    Deliver<ContactListener2D>(engine_, *a, what, [&](ContactListener2D& l) {
      begin ? l.OnContactBegin(forA) : l.OnContactEnd(forA);
    });
    // Handlers on the first side may have destroyed either collider, so both handles are read
    // again.
    if (!(a = p.a.get()) || !(b = p.b.get())) return;
    Collision2D forB{b, a, p.velocityA - p.velocityB, begin ? p.points : std::vector<Vector2>{}};
    Deliver<ContactListener2D>(engine_, *b, what, [&](ContactListener2D& l) {
      begin ? l.OnContactBegin(forB) : l.OnContactEnd(forB);
    });
  };
  enum class Kind { Begin, Stay, End };
  auto overlap = [&](const Pair& p, Kind kind) {
    const char* what = kind == Kind::Begin ? "OnOverlapBegin" : kind == Kind::Stay ? "OnOverlapStay" : "OnOverlapEnd";
    // Each side in turn is the receiver, and the handles are read anew for the second because the
    // first side's handlers may have destroyed something.
    for (int side = 0; side < 2; ++side) {
      Collider2D* own = (side == 0 ? p.a : p.b).get();
      Collider2D* other = (side == 0 ? p.b : p.a).get();
      if (!own || !other) return;
      Deliver<OverlapListener2D>(engine_, *own, what, [&](OverlapListener2D& l) {
        if (kind == Kind::Begin) l.OnOverlapBegin(*other);
        else if (kind == Kind::Stay) l.OnOverlapStay(*other);
        else l.OnOverlapEnd(*other);
      });
    }
  };

  // Keep the pairs alive while handlers run (they may step nothing, but may query).
  std::map<PairKey, Pair> previous;
  // Swapping maps moves no entries, so the pointers in `ended` stay valid; those in `begun` and
  // `stayed` point into the caller's `now`, not into the copy.
  previous.swap(pairs_);
  pairs_ = now;
  for (const Pair* p : ended) if (!p->trigger) contact(*p, false);
  for (const Pair* p : begun) if (!p->trigger) contact(*p, true);
  for (const Pair* p : ended) if (p->trigger) overlap(*p, Kind::End);
  for (const Pair* p : begun) if (p->trigger) overlap(*p, Kind::Begin);
  for (const Pair* p : stayed) if (p->trigger) overlap(*p, Kind::Stay);
}

// ---------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld2D::Accepts(const Collider2D& c, int layerMask) const {
  if (!c.isActiveAndEnabled()) return false;
  // The mask has one bit per layer: 5 is binary 101 and accepts layers 0 and 2.
  if (!(layerMask & (1 << c.object().layer()))) return false;
  return queriesHitTriggers || !c.isTrigger_;
}

// Decides by sorting rank if the hook is set, then by smaller z, then by larger serial. Serials
// break the last tie, so the order does not depend on the order of colliders_.
bool PhysicsWorld2D::IsAbove(const Collider2D& a, const Collider2D& b) const {
  if (sortingRank) {
    const int ra = sortingRank(a), rb = sortingRank(b);
    if (ra != rb) return ra > rb;
  }
  const float za = a.transform().position().z, zb = b.transform().position().z;
  if (za != zb) return za < zb;
  return a.serial() > b.serial();
}

void PhysicsWorld2D::SortTopmostFirst(std::vector<Collider2D*>& list) const {
  std::stable_sort(list.begin(), list.end(), [this](Collider2D* a, Collider2D* b) { return IsAbove(*a, *b); });
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(const Vector2& point, int layerMask) {
  Sync();
  FixtureGather gather;
  b2AABB box;
  box.lowerBound = b2Vec2(point.x - 1e-4f, point.y - 1e-4f);
  box.upperBound = b2Vec2(point.x + 1e-4f, point.y + 1e-4f);
  world_->QueryAABB(&gather, box);
  std::vector<Collider2D*> out;
  for (b2Fixture* f : gather.found) {
    Collider2D* c = ColliderOf(f);
    if (!Accepts(*c, layerMask) || !f->TestPoint(ToB2(point))) continue;
    // A point on the border between two pieces of one collider hits both fixtures, but the
    // collider is listed once.
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  SortTopmostFirst(out);
  return out;
}

Collider2D* PhysicsWorld2D::OverlapPoint(const Vector2& point, int layerMask) {
  Sync();
  FixtureGather gather;
  b2AABB box;
  box.lowerBound = b2Vec2(point.x - 1e-4f, point.y - 1e-4f);
  box.upperBound = b2Vec2(point.x + 1e-4f, point.y + 1e-4f);
  world_->QueryAABB(&gather, box);
  // Keeps the topmost hit while scanning, which gives the first entry of OverlapPointAll without
  // building and sorting a list.
  Collider2D* best = nullptr;
  for (b2Fixture* f : gather.found) {
    Collider2D* c = ColliderOf(f);
    if (c == best || !Accepts(*c, layerMask) || !f->TestPoint(ToB2(point))) continue;
    if (!best || IsAbove(*c, *best)) best = c;
  }
  return best;
}

// `shapePtr` must point to a b2Shape already placed in world coordinates, because it is tested
// with an identity transform. The box query finds candidates and the overlap test confirms them.
std::vector<Collider2D*> PhysicsWorld2D::QueryShape(const void* shapePtr, int layerMask, bool firstOnly) {
  Sync();
  const b2Shape& shape = *static_cast<const b2Shape*>(shapePtr);
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  shape.ComputeAABB(&box, identity, 0);
  FixtureGather gather;
  world_->QueryAABB(&gather, box);
  std::vector<Collider2D*> out;
  for (b2Fixture* f : gather.found) {
    Collider2D* c = ColliderOf(f);
    if (!Accepts(*c, layerMask) || std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out.push_back(c);
  }
  SortTopmostFirst(out);
  // Cut only after sorting, so the one left is the topmost.
  if (firstOnly && out.size() > 1) out.resize(1);
  return out;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(const Vector2& center, float radius, int layerMask) {
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  // A negative radius counts as 0, which still tests the centre point.
  circle.m_radius = std::max(radius, 0.0f);
  return QueryShape(&circle, layerMask, false);
}

Collider2D* PhysicsWorld2D::OverlapCircle(const Vector2& center, float radius, int layerMask) {
  auto all = OverlapCircleAll(center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapBoxAll(const Vector2& center, const Vector2& size, float angle,
                                                       int layerMask) {
  // The negated tests reject NaN as well as zero and negative sizes, none of which make a valid
  // polygon.
  if (!(size.x > 0) || !(size.y > 0)) return {};
  b2PolygonShape box;
  // SetAsBox takes half sizes and an angle in radians.
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(center), angle * kDegToRad);
  return QueryShape(&box, layerMask, false);
}

Collider2D* PhysicsWorld2D::OverlapBox(const Vector2& center, const Vector2& size, float angle, int layerMask) {
  auto all = OverlapBoxAll(center, size, angle, layerMask);
  return all.empty() ? nullptr : all.front();
}

// Returns one hit per collider, nearest first, with ties settled by IsAbove.
std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                     int layerMask) {
  std::vector<RaycastHit2D> out;
  const float length = direction.Magnitude();
  // Box2D cannot cast a ray without length, so this becomes a point query at the origin.
  if (length < 1e-12f || distance <= 0) {
    for (Collider2D* c : OverlapPointAll(origin, layerMask)) out.push_back({c, origin, Vector2(), 0, 0});
    return out;
  }
  Sync();
  const Vector2 dir = direction / length;
  const float reach = std::min(distance, kRayLength);
  RayGather gather;
  world_->RayCast(&gather, ToB2(origin), ToB2(origin + dir * reach));
  // Colliders the ray starts inside count at distance 0.
  for (Collider2D* c : OverlapPointAll(origin, layerMask)) out.push_back({c, origin, Vector2(), 0, 0});
  for (const auto& hit : gather.hits) {
    Collider2D* c = ColliderOf(hit.fixture);
    if (!Accepts(*c, layerMask)) continue;
    const float d = hit.fraction * reach;
    // A collider with several fixtures keeps only its nearest hit. One that contains the origin is
    // already listed at distance 0, which no hit can undercut.
    auto it = std::find_if(out.begin(), out.end(), [c](const RaycastHit2D& h) { return h.collider == c; });
    if (it == out.end()) {
      out.push_back({c, hit.point, hit.normal, d, 0});
    } else if (d < it->distance) {
      *it = {c, hit.point, hit.normal, d, 0};
    }
  }
  std::stable_sort(out.begin(), out.end(), [this](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return IsAbove(*a.collider, *b.collider);
  });
  // The fraction refers to the requested distance: a hit at 50 is 0.5 for distance 100. For an
  // infinite ray the capped reach is used, giving 50 / 10000 = 0.005.
  for (auto& h : out) h.fraction = distance >= kInfinity ? h.distance / reach : h.distance / distance;
  return out;
}

std::optional<RaycastHit2D> PhysicsWorld2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                                    int layerMask) {
  auto all = RaycastAll(origin, direction, distance, layerMask);
  if (all.empty()) return std::nullopt;
  return all.front();
}

// Tests the shapes directly, whatever their layers or trigger flags; a collider without fixtures
// touches nothing.
bool PhysicsWorld2D::IsTouching(const Collider2D& a, const Collider2D& b) {
  Sync();
  for (b2Fixture* fa : a.fixtures_)
    for (b2Fixture* fb : b.fixtures_)
      if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                        fb->GetBody()->GetTransform()))
        return true;
  return false;
}

// Checks layer and enabled state itself and not through Accepts, so triggers count here even when
// queriesHitTriggers is off.
bool PhysicsWorld2D::IsTouchingLayers(const Collider2D& collider, int layerMask) {
  Sync();
  FixtureGather gather;
  for (b2Fixture* f : collider.fixtures_) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
    gather.found.clear();
    world_->QueryAABB(&gather, box);
    for (b2Fixture* g : gather.found) {
      Collider2D* d = ColliderOf(g);
      if (d == &collider || !(layerMask & (1 << d->object().layer())) || !d->isActiveAndEnabled()) continue;
      if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(), g->GetBody()->GetTransform()))
        return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Switching and outlines

void PhysicsWorld2D::EnableColliders(Object& object, bool enable, bool includeChildren) {
  std::vector<Collider2D*> list =
      includeChildren ? object.GetComponentsInChildren<Collider2D>(true) : object.GetComponents<Collider2D>();
  for (Collider2D* c : list) c->SetEnabled(enable);
}

void PhysicsWorld2D::EnableColliders(Scene& scene, bool enable) {
  // Goes through the root objects with their children included, which reaches the whole hierarchy.
  for (Object* root : scene.GetRootObjects()) EnableColliders(*root, enable, true);
}

// Runs `trace` only when the key is new, and an entry found is returned as it is, so a changed
// picture needs a different key. The returned reference points into the cache.
const std::vector<std::vector<Vector2>>& PhysicsWorld2D::CachedOutline(
    const std::string& key, const std::function<std::vector<std::vector<Vector2>>()>& trace) {
  auto it = outlines_.find(key);
  if (it == outlines_.end()) it = outlines_.emplace(key, trace()).first;
  return it->second;
}

}  // namespace engine
