/*
 * Keeps a body's settings in fields and mirrors them into a Box2D body while one exists. Enabling
 * registers the component with the physics world, and disabling removes it. Setters store the
 * value first, so it is kept even without a body; those that can affect the mass go through Apply.
 * Angular speeds are in degrees here and in radians inside Box2D.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody2D);

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void Rigidbody2D::Describe(ComponentBuilder<Rigidbody2D>& d) {
  d.Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("simulated", &Rigidbody2D::simulated_)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("mass", &Rigidbody2D::mass_)
      .Field("linearDrag", &Rigidbody2D::linearDrag_)
      .Field("angularDrag", &Rigidbody2D::angularDrag_)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
      .Field("useFullKinematicContacts", &Rigidbody2D::fullKinematicContacts_);
}

void Rigidbody2D::OnEnabled() { Engine::Current().GetModule<PhysicsWorld2D>().Add(*this); }

void Rigidbody2D::OnDisabled() {
  // The getters read the live body, so its motion is saved before the removal; without a body they
  // fall back to these fields.
  if (body_) {
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
  }
  if (auto* w = Engine::Current().FindModule<PhysicsWorld2D>()) w->Remove(*this);
}

// Has to run outside a physics step, since Box2D does not allow type or mass changes while its
// world is locked. Changing the type or fixed rotation makes Box2D recompute the mass from the
// fixtures, so the mass override must come after both.
void Rigidbody2D::Apply() {
  if (!body_) return;
  body_->SetType(bodyType_ == BodyType2D::Dynamic     ? b2_dynamicBody
                 : bodyType_ == BodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody);
  body_->SetGravityScale(gravityScale_);
  body_->SetLinearDamping(linearDrag_);
  body_->SetAngularDamping(angularDrag_);
  body_->SetFixedRotation(freezeRotation_);
  if (bodyType_ == BodyType2D::Dynamic && body_->GetFixtureList()) {
    b2MassData data;
    body_->GetMassData(&data);
    // The inertia grows with the mass: scaling it keeps the inertia about the centre of mass
    // positive also when the centre lies away from the body's origin (a cut piece).
    const float mass = mass_ > 0 ? mass_ : 1.0f;
    // With mass 4, inertia 18 and the centre 2 units off, raising the mass to 10 gives inertia 45,
    // which leaves 45 - 10 * 4 = 5 about the centre; unscaled it would be 18 - 40 = -22.
    if (data.mass > 0) data.I *= mass / data.mass;
    data.mass = mass;
    if (freezeRotation_) data.I = 0;
    body_->SetMassData(&data);
  }
  body_->SetEnabled(simulated_);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
  bodyType_ = type;
  Apply();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  Apply();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  // Gravity scale does not affect the mass, so the full Apply is not needed.
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = mass;
  Apply();
}

void Rigidbody2D::SetLinearDrag(float drag) {
  linearDrag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  Apply();
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return Vector2(v.x, v.y);
}

void Rigidbody2D::SetVelocity(const Vector2& velocity) {
  velocity_ = velocity;
  if (body_) {
    body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    // A zero velocity does not wake a sleeping body.
    if (velocity.SqrMagnitude() > 0) body_->SetAwake(true);
  }
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() / kDegToRad : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(const Vector2& force) {
  // Without a body the force is dropped, not stored for later as a velocity is.
  if (body_) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddImpulse(const Vector2& impulse) {
  if (body_) body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

void Rigidbody2D::AddTorque(float torque) {
  if (body_) body_->ApplyTorque(torque, true);
}

Vector2 Rigidbody2D::position() const {
  if (body_) return Vector2(body_->GetPosition().x, body_->GetPosition().y);
  const Vector3 p = transform().position();
  return Vector2(p.x, p.y);
}

}  // namespace engine
