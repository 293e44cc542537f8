#pragma once

#include <memory>
#include <string>

#include "engine/animation/animated.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_state_info.h"
#include "engine/component.h"

namespace engine {

// State-machine animation on one layer (layer 0). The controller gives the states; the animator enters
// the default state when it is first enabled, moves through a state in scaled frame time (times its
// speed and the state's), sends each event's method to its object when the state passes the event's
// time (once per pass of a repeating state), and at the end of a state moves to the state's `next`
// one. A disabled animator holds still.
class Animator : public Component, public Animated {
  ENGINE_BUILTIN_CLASS(Animator, Component)

 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1;

  static void Describe(ComponentBuilder<Animator>& d) {
    d.Field("controller", &Animator::controller).Field("speed", &Animator::speed).Method("Play", &Animator::PlayState)
        .Method("Stop", &Animator::Stop);
  }

  // Enters a state from its start (or at a fraction of its length). An unknown state logs a warning
  // and changes nothing. Only layer 0 exists; other layers log a warning.
  void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
  void PlayState(std::string stateName) { Play(stateName); }
  // Holds the animator in its current state until the next Play.
  void Stop();
  bool isPlaying() const { return playing_; }
  bool HasState(int layer, const std::string& stateName) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The current state's name on layer 0; empty without one.
  const std::string& currentStateName() const;
  float normalizedTime() const { return GetCurrentAnimatorStateInfo(0).normalizedTime; }

  void AdvanceAnimation(float deltaTime, long long frame) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Enter(const AnimatorState& state, double time);
  const AnimatorState* state_ = nullptr;
  std::shared_ptr<AnimatorController> stateOwner_;
  double time_ = 0;
  bool fresh_ = false;  // entered and not yet moved: events at its entry time are still due
  bool playing_ = false;
  long long enterFrame_ = -1;
  unsigned long long entries_ = 0;
};

}  // namespace engine
