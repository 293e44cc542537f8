/*
 * Simulates a list of particles on the CPU and writes them as quads into one mesh. SetUp must come
 * before any particle is made, because it builds the mesh and converts the scene values in place;
 * Play and both frame hooks call it. In a frame the timer may release a batch, then
 * UpdateParticles moves, ages and drops particles, and UpdateMesh copies the survivors into fixed
 * buffers. The particle list links these steps, and index() selects the table column of the
 * current preset. Preset Animation bypasses all this and drives the object's Animator from Play.
 */
#include "animation/particles_controller.h"

#include <cmath>
#include <numbers>

#include "animation/readable_texture.h"
#include "engine/animation/animator.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/random_source.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"

ENGINE_REGISTER_COMPONENT(ParticlesController);

namespace {

constexpr float kUnitsPerPixel = 0.01f;  // 100 pixels per world unit
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// A copy of the picture in white that keeps each pixel's alpha: vertex colours then tint it.
std::shared_ptr<engine::Texture2D> Silhouette(const std::shared_ptr<engine::Texture>& texture) {
  // The whitening is done in a local vector, so SetPixels32 and Apply must both follow it. A null
  // result leaves the material without a main texture.
  auto copy = External::ReadableTexture::MakeTextureReadable(texture);
  if (!copy) return nullptr;
  std::vector<engine::Color32> pixels = copy->GetPixels32();
  for (engine::Color32& p : pixels) p = engine::Color32{255, 255, 255, p.a};
  copy->SetPixels32(pixels);
  copy->Apply();
  return copy;
}

}  // namespace

ParticlesController::ParticlesController()
    : verts(kVertexCount, engine::Vector3(0, 0, 0)),
      colors(kVertexCount, engine::Color(0, 0, 0, 0)),
      uvs(kVertexCount, engine::Vector2(0, 0)),
      tris(kIndexCount, 0) {}

void ParticlesController::Describe(engine::ComponentBuilder<ParticlesController>& d) {
  // "type" names the class of a component entry in scene data, so the preset goes by another key.
  d.Field("particleType", &ParticlesController::type)
      .Field("animType", &ParticlesController::animType)
      .Field("amount", &ParticlesController::amount)
      .Field("speed", &ParticlesController::speed)
      .Field("size", &ParticlesController::size)
      .Field("randomColor", &ParticlesController::randomColor)
      .Field("imageRes", &ParticlesController::imageRes)
      .Field("tParent", &ParticlesController::tParent)
      .Field("anchor", &ParticlesController::anchor)
      .Field("bound", &ParticlesController::bound)
      .Field("direction", &ParticlesController::direction)
      .Field("isPlaying", &ParticlesController::isPlaying)
      .Method("Play", &ParticlesController::Play)
      .Method("Stop", &ParticlesController::Stop);
}

// Quick start, slow end: at t = 0.5 it has already reached about 0.71, where EaseIn is at about
// 0.29.
float ParticlesController::EaseOut(float t) { return std::sin(t * kHalfPi); }
float ParticlesController::EaseIn(float t) { return 1.0f - std::cos(t * kHalfPi); }

void ParticlesController::OnFirstFrame() { SetUp(); }

void ParticlesController::SetUp() {
  // The guard matters because the conversions at the end work in place: a second run would turn y
  // down again and cut speed to a hundredth of its scene value. A scene speed of 10 becomes 1, and
  // a bound 200 wide becomes ±100.
  if (setUp_) return;
  setUp_ = true;
  if (type == CustomParticleTypes::Animation) return;

  if (!imageRes) imageRes = engine::Engine::Current().resources().Load<engine::Sprite>("default_particle");

  mesh = std::make_shared<engine::Mesh>();
  mesh->name = "particles";
  auto& self = object();
  engine::MeshRenderer* renderer = self.GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = self.AddComponent<engine::MeshRenderer>();
  renderer->mesh = mesh;
  meshRenderer = renderer->HandleAs<engine::MeshRenderer>();

  auto material = std::make_shared<engine::Material>("Sprites/Default");
  if (imageRes) {
    if (randomColor)
      material->SetMainTexture(Silhouette(imageRes->texture()));
    else
      material->SetMainTexture(imageRes->texture());
  }
  renderer->SetMaterial(std::move(material));
  renderer->sortingOrder = 5;

  direction.y = -direction.y;
  anchor.y = -anchor.y;
  speed *= 0.1f;
  bound = engine::Vector2(bound.x * 0.5f, bound.y * 0.5f);
}

void ParticlesController::Play() {
  if (type == CustomParticleTypes::Animation) {
    auto* animator = object().GetComponent<engine::Animator>();
    if (!animator) return;
    if (animType == AnimationType::Correct) {
      animator->SetEnabled(true);
      animator->Play("Correct FX Animation");
    } else if (animType == AnimationType::Wrong) {
      animator->SetEnabled(true);
      animator->Play("ShowWrong");
    }
    return;
  }
  SetUp();
  if (isOneShot())
    SpawnParticles();
  else
    isPlaying = true;
}

void ParticlesController::Stop() {
  // spawnTimer keeps its value here, so a later Play carries on with the interval already begun.
  if (type == CustomParticleTypes::Animation || isOneShot()) return;
  isPlaying = false;
}

void ParticlesController::OnFrame() {
  if (type == CustomParticleTypes::Animation) return;
  SetUp();
  const float dt = engine::GetTime().deltaTime;
  // The timer counts scaled time, so speed and amount shorten the interval. With a converted speed
  // of 1, an amount of 5 and a spawn time of 1, it gains 5 a second and reaches the threshold of
  // 10 after two seconds. It restarts from zero, so a long frame still releases one batch.
  if (isPlaying) spawnTimer += dt * speed * static_cast<float>(amount);
  if (spawnTimer >= particleSpawnTimes[index()] * 10.0f) {
    spawnTimer = 0;
    SpawnParticles();
  }
  UpdateParticles();
  UpdateMesh();
}

void ParticlesController::SpawnParticles() {
  if (type == CustomParticleTypes::Animation) return;
  int count = particleCounts[index()];
  const int randomCount = particleRandomCounts[index()];
  // Integer division gives one particle for an amount of 0 to 4 and three for 12. For the other
  // presets the upper end of Range is exclusive: a random count of 2 adds 0 or 1, and a count of 1
  // could add nothing.
  if (type == CustomParticleTypes::Explosion)
    count = amount / 5 + 1;  // its table count is not used
  else if (randomCount > 1)
    count += engine::Engine::Current().random().Range(0, randomCount);
  for (int i = 0; i < count; ++i) CreateParticle();
}

void ParticlesController::CreateParticle() {
  engine::Object* parent = tParent.get();
  if (!parent || type == CustomParticleTypes::Animation) return;
  engine::RandomSource& random = engine::Engine::Current().random();
  const engine::Transform& t = parent->transform();

  // The anchor follows the parent's scale and rotation while still in pixels, then becomes world
  // units: with an unscaled, unturned parent, 200 pixels is 2 units. The random offset below is
  // added afterwards, along the world axes, so the emission rectangle does not turn or scale with
  // the parent.
  const engine::Vector3 scaled(anchor.x * t.localScale().x, anchor.y * t.localScale().y, anchor.z);
  const engine::Vector3 point = t.rotation() * scaled * kUnitsPerPixel + t.position();
  engine::Vector2 position(point.x, point.y);
  if (type != CustomParticleTypes::Smoke && type != CustomParticleTypes::Spray &&
      type != CustomParticleTypes::LiquidStream) {
    position.x += random.Range(-bound.x, bound.x) * kUnitsPerPixel;
    position.y += random.Range(-bound.y, bound.y) * kUnitsPerPixel;
  }

  engine::Color color(1, 1, 1, 1);
  // About one particle in ten stays white; the others get a fully saturated random hue.
  if (randomColor && random.Value() >= 0.1f) color = engine::Color::HSVToRGB(random.Value(), 1, 1);
  color.a = 1;

  engine::Vector2 velocity(direction.x * particleSpeed[index()], direction.y * particleSpeed[index()]);
  // Fireworks replace the table speed altogether: the sideways launch ignores direction, and the
  // upward one varies by a quarter around direction.y.
  if (type == CustomParticleTypes::Fireworks) {
    velocity.x = random.Range(-40.0f, 40.0f);
    velocity.y = random.Range(0.75f, 1.25f) * direction.y;
  } else if (type == CustomParticleTypes::LiquidStream) {
    velocity.x *= random.Range(0.9f, 1.1f);
    velocity.y *= random.Range(0.9f, 1.1f);
  }

  float particleSize = size;
  if (type == CustomParticleTypes::Smoke || type == CustomParticleTypes::RainShower || type == CustomParticleTypes::Snow)
    particleSize *= random.Range(0.75f, 1.25f);

  particles.emplace_back(position, velocity, particleSize, color);
}

void ParticlesController::UpdateParticles() {
  const float dt = engine::GetTime().deltaTime;
  const int i = index();
  // Runs from the back so that an erase shifts only particles already handled. Erasing in place
  // also keeps the oldest first, which decides what UpdateMesh draws.
  for (std::size_t n = particles.size(); n-- > 0;) {
    CustomParticle& p = particles[n];
    const float a = std::cos(p.lifeTime * kHalfPi);
    p.velocity.y -= 2.0f * dt * speed * particleGravity[i];
    const float drift = engine::Mathf::Lerp(particleStartSpeed[i], particleEndSpeed[i], 1.0f - a);
    const float step = dt * speed * 0.02f;
    p.position.x += (p.velocity.x + direction.x * speed * drift) * step;
    p.position.y += (p.velocity.y + direction.y * speed * drift) * step;
    // lifeTime runs from 0 to 1 whatever the preset: a table life of 2 lasts two seconds at a
    // converted speed of 1, and twenty at 0.1.
    p.lifeTime += dt * speed / particleLifeTime[i];
    // The factor 1.5 keeps a particle opaque for a little over half its life, until the cosine
    // falls below two thirds; at lifeTime 0.8 the alpha is about 0.46.
    if (type != CustomParticleTypes::Snow) p.color.a = engine::Mathf::Clamp(1.5f * a, 0.0f, 1.0f);
    if (p.lifeTime >= 1.0f) particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(n));
  }
}

void ParticlesController::UpdateMesh() {
  if (!mesh) return;
  int n = static_cast<int>(particles.size());
  // Particles beyond the fiftieth are still simulated but wait undrawn until older ones die. With
  // fewer, the unused quads keep their old corners and are hidden by zero alpha, because the
  // buffers go to the mesh at full length.
  if (4 * n > kVertexCount) {
    n = kMaxQuads;
  } else {
    for (int k = 4 * n; k < kVertexCount; ++k) colors[k] = engine::Color(0, 0, 0, 0);
  }

  float fx = 1, fy = 1;
  if (imageRes && imageRes->texture()) {
    const float w = static_cast<float>(imageRes->texture()->width());
    const float h = static_cast<float>(imageRes->texture()->height());
    if (w > h)
      fx = w / h;
    else if (w > 0)
      fy = h / w;
  }

  // The particles live in world space; the mesh is drawn under the emitter's own transform, so the
  // corners are taken into its local space.
  const engine::Matrix4x4 toLocal = transform().worldToLocalMatrix();
  const int i = index();
  for (int q = 0; q < n; ++q) {
    const CustomParticle& p = particles[q];
    const int k = 4 * q;
    // e is half the quad's shorter side: a size of 20 at a table size of 0.1 gives 0.3, so 0.6
    // units across. A 200 × 100 picture has fx = 2 and is drawn 1.2 wide.
    const float e =
        engine::Mathf::Lerp(particleStartSizes[i], particleEndSizes[i], EaseOut(p.lifeTime)) * p.size * 0.15f;
    const float x = p.position.x, y = p.position.y;
    verts[k] = toLocal.MultiplyPoint3x4(engine::Vector3(x - fx * e, y - fy * e, 0));
    verts[k + 1] = toLocal.MultiplyPoint3x4(engine::Vector3(x + fx * e, y - fy * e, 0));
    verts[k + 2] = toLocal.MultiplyPoint3x4(engine::Vector3(x - fx * e, y + fy * e, 0));
    verts[k + 3] = toLocal.MultiplyPoint3x4(engine::Vector3(x + fx * e, y + fy * e, 0));
    for (int c = 0; c < 4; ++c) colors[k + c] = p.color;
    uvs[k] = engine::Vector2(0, 0);
    uvs[k + 1] = engine::Vector2(1, 0);
    uvs[k + 2] = engine::Vector2(0, 1);
    uvs[k + 3] = engine::Vector2(1, 1);
    const int t = 6 * q;
    // Corners run bottom left, bottom right, top left, top right. Both triangles share the
    // diagonal from k to k + 3 and wind the same way, clockwise with y up.
    tris[t] = k;
    tris[t + 1] = k + 3;
    tris[t + 2] = k + 1;
    tris[t + 3] = k;
    tris[t + 4] = k + 2;
    tris[t + 5] = k + 3;
  }

  mesh->Clear();
  mesh->vertices = verts;
  mesh->colors = colors;
  mesh->uv = uvs;
  mesh->triangles = tris;
}
