#pragma once

#include <array>
#include <memory>
#include <vector>

#include "animation/animation_type.h"
#include "animation/custom_particle.h"
#include "animation/custom_particle_types.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"

// A light particle emitter of its own: it keeps its particles in a list, moves them on the CPU every
// frame and draws them as textured, vertex-coloured quads of one mesh, at most 50 at a time. The
// preset (`type`) picks the behaviour from fixed per-preset tables; scene data only sets the preset
// and a few factors. Type `Animation` draws nothing and plays the answer state of the object's
// animator instead.
//
// Scene values are in pixels with y pointing down (`anchor`, `bound`, `direction`); the set-up turns
// them into world terms once (y up, `bound` as half-extents, `speed` × 0.1).
class ParticlesController : public engine::Component {
  ENGINE_CLASS(ParticlesController, engine::Component)

 public:
  static constexpr int kPresetCount = 10;
  static constexpr int kMaxQuads = 50;
  static constexpr int kVertexCount = kMaxQuads * 4;
  static constexpr int kIndexCount = kMaxQuads * 6;

  // ---- Scene data ----
  CustomParticleTypes type = CustomParticleTypes::Bubble;
  AnimationType animType = AnimationType::Correct;
  int amount = 1;     // rate factor of continuous spawning; the burst size of `Explosion`
  float speed = 1;    // time scale of the whole simulation
  float size = 1;     // size factor of every new particle
  bool randomColor = false;
  std::shared_ptr<engine::Sprite> imageRes;  // "default_particle" from the resources when unset
  engine::Handle<engine::Object> tParent;    // the anchor object; no particle is made without it
  engine::Vector3 anchor{0, 0, 0};           // pixels from tParent, y down
  engine::Vector2 bound{0, 0};               // emission rectangle in pixels around the point
  engine::Vector2 direction{0, 0};           // direction of travel, y down
  bool isPlaying = false;                    // continuous spawning is on

  // ---- Preset tables, indexed by the preset number ----
  std::array<bool, kPresetCount> particleOneShots{false, true, true, true, true, false, false, false, false, false};
  std::array<int, kPresetCount> particleCounts{1, 10, 4, 10, 40, 1, 1, 1, 1, 1};
  std::array<int, kPresetCount> particleRandomCounts{0, 2, 1, 2, 4, 0, 0, 2, 2, 0};
  std::array<float, kPresetCount> particleSpawnTimes{1, 30, 2, 30, 30, 0.5f, 2, 0.5f, 0.5f, 0.5f};
  std::array<float, kPresetCount> particleSpeed{1, 0.2f, 1, 0.2f, 0.5f, 0.5f, 0.6f, 0.75f, 0.75f, 0.6f};
  std::array<float, kPresetCount> particleStartSpeed{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::array<float, kPresetCount> particleEndSpeed{0, 0.1f, 0.5f, 0.1f, 0, 0, 0, 0, 0, 0};
  std::array<float, kPresetCount> particleStartSizes{0.1f, 0.1f, 0.1f, 0.15f, 0.15f, 0.1f, 0.05f, 0.1f, 0.1f, 0.1f};
  std::array<float, kPresetCount> particleEndSizes{0, 0, 0, 0, 0, 0.15f, 0.5f, 0.1f, 0.1f, 0.1f};
  std::array<float, kPresetCount> particleGravity{0, 0, 0, 0, 40, 0, 0, 0, 1, 30};
  std::array<float, kPresetCount> particleLifeTime{2, 1.5f, 3, 2, 4, 5, 6, 6, 7, 4};

  // ---- Run time ----
  std::vector<CustomParticle> particles;  // live particles, oldest first
  float spawnTimer = 0;
  std::shared_ptr<engine::Mesh> mesh;
  engine::Handle<engine::MeshRenderer> meshRenderer;
  // Fixed buffers: room for 50 quads of 4 vertices and 6 indices each.
  std::vector<engine::Vector3> verts;
  std::vector<engine::Color> colors;
  std::vector<engine::Vector2> uvs;
  std::vector<int> tris;

  ParticlesController();

  static void Describe(engine::ComponentBuilder<ParticlesController>& d);

  // `Animation`: plays the answer state; one-shot presets: one burst now; continuous ones: spawning on.
  void Play();
  // Continuous presets: spawning off. Live particles always finish their life.
  void Stop();

  void SpawnParticles();
  void CreateParticle();
  void UpdateParticles();
  void UpdateMesh();

  bool isOneShot() const { return type != CustomParticleTypes::Animation && particleOneShots[index()]; }
  bool isSetUp() const { return setUp_; }

  static float EaseOut(float t);
  static float EaseIn(float t);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The set-up of the first frame; also run by a Play that comes before it, so that particles are
  // never made from unconverted scene values.
  void SetUp();
  int index() const { return static_cast<int>(type); }

  bool setUp_ = false;
};
