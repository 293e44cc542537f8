#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_module.h"
#include "engine/handle.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/physics/raycast_hit_2d.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Scene;

// The 2D physics of one engine: a Box2D world stepped at the engine's fixed physics step, the
// colliders and bodies in it, the contact and overlap events sent to the objects' components, and
// the queries.
//
// Events after each step, in this order: contact ends, contact begins, overlap ends, overlap begins,
// overlap stays; pairs in the order of their colliders' creation, both sides of a pair (the older
// collider first) before the next pair. Box2D reports only pairs with a dynamic body; the world also finds trigger overlaps
// between static and kinematic bodies itself (and contacts of kinematic bodies with
// useFullKinematicContacts).
//
// Which collider is on top (the first of the query lists, the one the pointer picks): the higher
// `sortingRank` first, then the smaller world z (nearer a camera looking along +z), then the later
// created.
class PhysicsWorld2D : public EngineModule {
 public:
  explicit PhysicsWorld2D(Engine& engine);
  ~PhysicsWorld2D() override;
  int order() const override { return -100; }

  Engine& engine() const { return engine_; }

  // ---- Settings ----
  Vector2 gravity() const;
  void SetGravity(const Vector2& gravity);
  // Whether queries see trigger colliders.
  bool queriesHitTriggers = true;
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // ---- Hooks for the renderers ----
  // The local rectangle of the object's sprite (box colliders fit it).
  std::function<std::optional<Rect>(Object&)> spriteBounds;
  // The outline of the object's sprite as local paths (polygon colliders without points take it).
  std::function<std::optional<std::vector<std::vector<Vector2>>>(Object&)> spriteOutline;
  // A rank for the pick order (sprites give their sorting layer and order); 0 when unset.
  std::function<int(const Collider2D&)> sortingRank;

  // ---- Queries (layerMask: one bit per layer) ----
  Collider2D* OverlapPoint(const Vector2& point, int layerMask = -1);
  std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = -1);
  Collider2D* OverlapCircle(const Vector2& center, float radius, int layerMask = -1);
  std::vector<Collider2D*> OverlapCircleAll(const Vector2& center, float radius, int layerMask = -1);
  Collider2D* OverlapBox(const Vector2& center, const Vector2& size, float angleDegrees = 0, int layerMask = -1);
  std::vector<Collider2D*> OverlapBoxAll(const Vector2& center, const Vector2& size, float angleDegrees = 0,
                                         int layerMask = -1);
  // The nearest collider along the ray (a zero direction: the topmost at the origin). Colliders the
  // ray starts inside are hit at distance 0.
  std::optional<RaycastHit2D> Raycast(const Vector2& origin, const Vector2& direction,
                                      float distance = kInfinity, int layerMask = -1);
  std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction, float distance = kInfinity,
                                       int layerMask = -1);
  bool IsTouching(const Collider2D& a, const Collider2D& b);
  bool IsTouchingLayers(const Collider2D& collider, int layerMask = -1);
  // Whether `a` should be picked before `b`.
  bool IsAbove(const Collider2D& a, const Collider2D& b) const;

  // ---- Switching colliders ----
  // Every collider of the object (and its children, when asked).
  static void EnableColliders(Object& object, bool enable, bool includeChildren = false);
  // Every collider of the scene's objects.
  static void EnableColliders(Scene& scene, bool enable);

  // ---- Traced outlines, cached per picture key ----
  const std::vector<std::vector<Vector2>>& CachedOutline(
      const std::string& key, const std::function<std::vector<std::vector<Vector2>>()>& trace);

  // Brings every body and collider up to date with the transforms (queries and steps do it).
  void Sync();
  // Steps the world once (the engine does this at each fixed step).
  void OnPhysicsStep(float fixedDeltaTime) override;

  // Bookkeeping by the components.
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  std::size_t colliderCount() const { return colliders_.size(); }

  static constexpr float kInfinity = 1e30f;

 private:
  struct Pair {
    Handle<Collider2D> a, b;
    bool trigger = false;
    Vector2 velocityA, velocityB;  // of the bodies when the pair was seen
    std::vector<Vector2> points;   // contact points (collisions)
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;

  void SyncBody(Rigidbody2D& body);
  void SyncCollider(Collider2D& collider);
  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider);
  void RebuildFixtures(Collider2D& collider);
  void DetachAllFrom(Rigidbody2D& body);
  void WriteBack();
  void CollectPairs(std::map<PairKey, Pair>& now);
  void FindNonDynamicPairs(std::map<PairKey, Pair>& now);
  void DispatchEvents(std::map<PairKey, Pair>& now);
  bool Accepts(const Collider2D& collider, int layerMask) const;
  std::vector<Collider2D*> QueryShape(const void* shape, int layerMask, bool firstOnly);
  void SortTopmostFirst(std::vector<Collider2D*>& list) const;
  bool LayersCollide(int a, int b) const;

  friend class PhysicsContactFilter2D;

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<class PhysicsContactFilter2D> filter_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::map<PairKey, Pair> pairs_;
  std::uint32_t ignoredLayers_[32] = {};
  std::map<std::string, std::vector<std::vector<Vector2>>> outlines_;
  bool dirtyAttachments_ = true;
};

}  // namespace engine
