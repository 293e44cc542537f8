#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math/vector3.h"
#include "engine/particles/min_max_curve.h"
#include "engine/particles/min_max_gradient.h"

namespace engine {

// The engine's particle system, as data for the code that sets it up: the renderer's material main
// texture, the emission shape's scale, the most particles alive, start speed, size and lifetime as
// curves with modes, start colour as a gradient, and the play state. It simulates nothing itself (its
// particles are drawn by a later renderer); `time` runs while playing and a system that does not loop
// stops by itself after `duration` (in scaled frame time, counted by the particle module).
class ParticleSystem : public Component {
  ENGINE_BUILTIN_CLASS(ParticleSystem, Component)

 public:
  std::string mainTextureName;
  Vector3 shapeScale{1, 1, 1};
  int maxParticles = 1000;
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float simulationSpeed = 1;
  MinMaxCurve startSpeed{5.0f};
  MinMaxCurve startSize{1.0f};
  MinMaxCurve startLifetime{5.0f};
  MinMaxGradient startColor;

  static void Describe(ComponentBuilder<ParticleSystem>& d) {
    d.Field("mainTextureName", &ParticleSystem::mainTextureName)
        .Field("shapeScale", &ParticleSystem::shapeScale)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startColor", &ParticleSystem::startColor)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Pause", &ParticleSystem::Pause)
        .Method("Clear", &ParticleSystem::Clear);
  }

  void Play();
  void Stop();
  void Pause();
  void Clear() { time_ = 0; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  float time() const { return time_; }

  // Called by the particle module once per frame.
  void Step(float deltaTime, long long frame);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  long long startFrame_ = -1;
};

}  // namespace engine
