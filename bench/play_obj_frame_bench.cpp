// Frame cost of a scene of play objects, each stepping a looping scripted animation and writing its
// logical transform every frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/play_obj.h"

namespace {

using Kestrova::ScriptedAnimations::ScriptedAnimation;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;
using Vantor::PlayObj;

void BM_PlayObjFrame(benchmark::State& state) {
  engine::Engine engine;
  auto cam = engine::Object::Create("cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  const auto count = static_cast<int>(state.range(0));
  std::vector<engine::Handle<engine::Object>> objects;
  for (int i = 0; i < count; ++i) {
    // Every tenth object, 50 of the 500, gets a name starting with "btn_", so the scene mixes both
    // kinds of name.
    auto o = engine::Object::Create(i % 10 == 0 ? "btn_" + std::to_string(i) : "toy" + std::to_string(i));
    // Rows of 20: object 45 stands at (5, 2).
    o->transform().SetPosition(engine::Vector3(static_cast<float>(i % 20), static_cast<float>(i / 20), 0));
    auto* controller = o->AddComponent<ScriptedAnimationController>();
    auto animation = std::make_shared<ScriptedAnimation>();
    animation->settings()->SetRepeat(0);
    // The animation is registered before the play object is added, so it is already there when the
    // first frame raises IDLE.
    controller->SetAnimation(PlayObj::Event::IDLE, animation);
    o->AddComponent<PlayObj>();
    objects.push_back(o);
  }
  // Kept outside the timed loop because it happens once; the loop then measures only the steady
  // cost of running animations.
  engine.Step(1.0f / 60.0f);  // first frames: START and IDLE
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  // Counts one item per play object and frame, so the reported rate can be compared between
  // different object counts.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlayObjFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
