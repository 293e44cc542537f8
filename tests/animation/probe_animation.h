#pragma once

#include <algorithm>
#include <vector>

#include "animation/scripted_animations/scripted_animation.h"

namespace Kestrova::ScriptedAnimations {

// The tests' own animation kind: writes position = direction x real and scale = scale x real from its
// settings, and, when asked, alpha from 1 to `alphaAtEnd`, mask = real and rotation = amount x real.
// It counts its hooks and keeps the peak progress of every finished cycle.
class Animation_test_probe : public ScriptedAnimation {
  ENGINE_CLASS(Animation_test_probe, ScriptedAnimation)

 public:
  bool writeAlpha = false;
  float alphaAtEnd = 0.5f;
  bool writeMask = false;
  bool writeRotation = false;

  int initValues = 0, startValues = 0, cycleValues = 0, cycleEndValues = 0, endValues = 0;
  std::vector<float> cyclePeaks;   // the highest progress of each cycle, in order
  std::vector<float> cycleDelays;  // the delay each later cycle got
  float peak = 0;

  void UseSpeedModifier(float modifier) { m_speedModifier = modifier; }

  std::shared_ptr<ScriptedAnimation> Copy() const override { return CopyKind<Animation_test_probe>(); }
  void SetInitValues() override { ++initValues; }
  void SetStartValues() override { ++startValues; }
  void SetCycleValues() override {
    ++cycleValues;
    cycleDelays.push_back(progress()->timeout);
  }
  void SetCycleEndValues() override {
    ++cycleEndValues;
    cyclePeaks.push_back(peak);
    peak = 0;
  }
  void SetEndValues() override {
    ++endValues;
    if (peak > 0) cyclePeaks.push_back(peak);
    peak = 0;
  }
  void PlayCurrentFrame(float) override {
    AnimationFrame& f = *progress();
    peak = std::max(peak, f.completed());
    const float real = f.real();
    const auto& s = *settings();
    if (s.direction().x != 0 || s.direction().y != 0)
      f.SetPosition(engine::Vector3(s.direction().x * real, s.direction().y * real, 0));
    if (s.scale().x != 0 || s.scale().y != 0) f.SetScale(engine::Vector3(s.scale().x * real, s.scale().y * real, 0));
    if (writeAlpha) f.SetAlpha(1 + (alphaAtEnd - 1) * real);
    if (writeMask) f.SetMask(real);
    if (writeRotation) f.SetRotation(s.amount() * real);
  }
};

}  // namespace Kestrova::ScriptedAnimations
