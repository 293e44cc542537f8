#pragma once

#include <memory>
#include <string>

#include "animation/scripted_animations/scripted_animation_controller.h"
#include "dressup_probe.h"
#include "engine/audio/audio_source.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/tool_fixture.h"

// The tool fixture (camera, pointers, 1/60 s frames) with the default sounds, a coin counter and a
// level bar, and scripted animations of the tests' own kind.
class DressupTest : public ToolTest {
 protected:
  using Event = Vantor::PlayObj::Event;
  using Probe = Kestrova::ScriptedAnimations::Animation_dressup_probe;
  using Controller = Kestrova::ScriptedAnimations::ScriptedAnimationController;

  void SetUp() override {
    ToolTest::SetUp();
    // The framework plays sounds only with its default bank.
    CopyShipped("resources/Sounds");
    CopyShipped("resources/DefaultSounds.asset.json");
    auto bank = engine::Object::Create("coins");
    bank->transform().SetPosition(engine::Vector3(40, 40, 0));
    coins = bank->AddComponent<Vantor::CoinSystem>();
    auto bar = engine::Object::Create("levels");
    bar->transform().SetPosition(engine::Vector3(-40, 40, 0));
    levels = bar->AddComponent<Vantor::LevelUpSystem>();
  }

  // A probe animation in `key`'s slot of the object's controller (added when missing): `seconds`
  // long and `repeat` times (0: endless), moving the object by `move` at its end.
  Probe& Animate(engine::Object& o, Event key, float seconds, float repeat = 1,
                 engine::Vector2 move = engine::Vector2(0, 0)) {
    auto* controller = o.GetComponent<Controller>();
    if (!controller) controller = o.AddComponent<Controller>();
    auto probe = std::make_shared<Probe>();
    probe->settings()->SetSpeed(1 / seconds);
    probe->settings()->SetRepeat(repeat);
    probe->settings()->SetDirection(move);
    controller->SetAnimation(key, probe);
    return *probe;
  }

  // The audio sources that play a clip (one-shots at a point included).
  int Playing(const std::shared_ptr<engine::AudioClip>& clip) {
    int n = 0;
    for (auto* source : engine->FindComponentsOfType<engine::AudioSource>())
      if (source->clip == clip && source->isPlaying()) ++n;
    return n;
  }

  Vantor::CoinSystem* coins = nullptr;
  Vantor::LevelUpSystem* levels = nullptr;
};
