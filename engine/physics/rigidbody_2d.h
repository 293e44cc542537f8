#pragma once

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/physics/body_type_2d.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

// Makes its object (and the colliders on it and its children) a moving 2D body. Dynamic bodies move
// under gravity and contacts and write their position and z rotation back to the transform after
// each physics step; kinematic bodies move by their velocity or their transform; a body that is not
// simulated takes no part in physics or queries.
class Rigidbody2D : public Component {
  ENGINE_BUILTIN_CLASS(Rigidbody2D, Component)

 public:
  static void Describe(ComponentBuilder<Rigidbody2D>& d);

  BodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(BodyType2D type);
  bool isKinematic() const { return bodyType_ == BodyType2D::Kinematic; }
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float mass() const { return mass_; }
  void SetMass(float mass);
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // Kinematic bodies also report contacts with static and kinematic bodies.
  bool useFullKinematicContacts() const { return fullKinematicContacts_; }
  void SetUseFullKinematicContacts(bool on) { fullKinematicContacts_ = on; }

  Vector2 velocity() const;
  void SetVelocity(const Vector2& velocity);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(const Vector2& force);
  void AddImpulse(const Vector2& impulse);
  // A torque for the next physics step (counter-clockwise positive).
  void AddTorque(float torque);
  Vector2 position() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld2D;
  void Apply();  // pushes the settings to the body

  BodyType2D bodyType_ = BodyType2D::Dynamic;
  bool simulated_ = true;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  float linearDrag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool fullKinematicContacts_ = false;
  Vector2 velocity_;
  float angularVelocity_ = 0;

  b2Body* body_ = nullptr;
  bool registered_ = false;
  unsigned long long syncedVersion_ = 0;
  std::size_t index_ = 0;
};

}  // namespace engine
