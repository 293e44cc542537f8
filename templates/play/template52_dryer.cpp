/*
 * Works from the frame step instead of `ToolMethods`, so it reaches every strand of the scene
 * without touching it. Each active frame it takes the mean strand position, turns the strands with
 * a little random flutter, then aims the dryer and starts its particles. In other frames it goes
 * back to rest.
 */
#include "templates/play/template52_dryer.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/random_source.h"
#include "framework/rotation_extensions.h"
#include "templates/play/template52.h"
#include "templates/play/template52_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template52Dryer);

namespace {

// A uniform random point inside the unit sphere.
engine::Vector3 InsideUnitSphere(engine::RandomSource& random) {
  // Draws from the cube around the sphere and retries points outside it, which keeps the spread
  // even; about half the draws (pi / 6) are accepted.
  while (true) {
    const engine::Vector3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    if (p.SqrMagnitude() <= 1) return p;
  }
}

}  // namespace

void Template52Dryer::Rest() {
  if (PlayObj* obj = playObj.get()) obj->SetRotation2D(0);
  if (ParticlesController* emitter = particles.get(); emitter && emitter->isPlaying) emitter->Stop();
}

void Template52Dryer::OnFrame() {
  Template52Tool::OnFrame();
  Template52* scene = template52.get();
  // With no strand left there is no head to face and nothing to blow.
  const std::optional<engine::Vector2> center = active && scene ? scene->GetHairCenter() : std::nullopt;
  // Empty when the dryer is not active, has no scene or finds no strand, so `scene` is not null
  // below this block.
  if (!center) {
    Rest();
    return;
  }
  const engine::Vector3 at = transform().position();
  const engine::Vector3 away = (at - engine::Vector3(center->x, center->y, 0)).Normalized();
  direction = engine::Vector2(away.x, away.y);

  engine::RandomSource& random = engine::Engine::Current().random();
  for (const auto& handle : scene->hair) {
    Template52Layer* strand = handle.get();
    if (!strand) continue;
    // Points from the strand to the dryer, and RotateAroundPivot faces the other way: with the
    // dryer at (3, 0) and a strand at (0, 0), d is (1, 0) and the strand turns towards -x. The
    // jitter shifts x and y by at most 0.2 each.
    const engine::Vector3 d = (at - strand->transform().position()).Normalized();
    const engine::Vector3 j = InsideUnitSphere(random);
    strand->RotateAroundPivot(engine::Vector2(d.x + HAIRDRYER_INTENSITY * j.x, d.y + HAIRDRYER_INTENSITY * j.y));
  }

  if (PlayObj* obj = playObj.get())
    RotationExtensions::LookAt2D(*obj, engine::Vector3(direction.x, direction.y, 0), HAIRDRYER_OFFSET_ANGLE, false);
  if (ParticlesController* emitter = particles.get()) {
    if (rotateDryer) emitter->direction = direction;
    if (!emitter->isPlaying) emitter->Play();
  }
}

}  // namespace Vantor
