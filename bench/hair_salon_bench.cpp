// The hair salon's frame and cut. frame_us: a headless frame (logic and physics, no drawing) of a head
// of 300 strands while the dryer blows (every strand turned) and the comb, held down, overlaps a row
// of 30 of them (combed_per_step: the strands it worked on in each physics step); the aim is under 1000. cut_us:
// one scissors cut of a fresh strand (its outline traced from the picture, the split, the two pieces
// and the fall of the outer one); the aim is under 300.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pointer/pointer_events.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/slicing/slicer.h"
#include "framework/play_obj.h"
#include "templates/play/template52.h"
#include "templates/play/template52_comb.h"
#include "templates/play/template52_dryer.h"
#include "templates/play/template52_layer.h"
#include "templates/play/template52_play_obj.h"

namespace {

using engine::Vector2;
using engine::Vector3;

std::shared_ptr<engine::Sprite> StrandPicture() {
  auto texture = std::make_shared<engine::Texture2D>(20, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 20; ++x) texture->SetPixel32(x, y, engine::Color32(120, 70, 30, 255));
  texture->Apply();
  return engine::Sprite::Create(texture, engine::Rect(0, 0, 20, 100));
}

Vantor::Template52* Salon() {
  auto cam = engine::Object::Create("camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vector3(0, 0, -10));
  cam->AddComponent<engine::Camera>()->orthographicSize = 8;
  cam->AddComponent<engine::AudioSource>();
  auto* salon = cam->AddComponent<Vantor::Template52>();
  salon->sceneID = "52";
  return salon;
}

// A strand as the salon's scene data makes one.
Vantor::Template52Layer* Strand(Vantor::Template52& salon, const std::shared_ptr<engine::Sprite>& picture, Vector3 at) {
  auto o = engine::Object::Create("strand");
  o->SetActive(false);
  o->transform().SetPosition(at);
  o->AddComponent<engine::SpriteRenderer>()->sprite = picture;
  o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->SetSize(Vector2(0.2f, 1));
  box->SetTrigger(true);
  o->AddComponent<Vantor::Template52PlayObj>();
  auto* strand = o->AddComponent<Vantor::Template52Layer>();
  strand->template52 = salon.HandleAs<Vantor::Template52>();
  strand->pivot = Vector2(0, -0.5f);
  o->AddComponent<engine::slicing::Slicer>();
  o->SetActive(true);
  return strand;
}

template <class T>
T* HairTool(Vantor::Template52& salon, const std::string& name, Vector3 at, Vector2 size) {
  auto o = engine::Object::Create(name);
  o->SetActive(false);
  o->transform().SetPosition(at);
  o->AddComponent<Vantor::PlayObj>();
  o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  auto* tool = o->AddComponent<T>();
  tool->template52 = salon.HandleAs<Vantor::Template52>();
  salon.tools.push_back(tool->template HandleAs<Vantor::Template52Tool>());
  o->SetActive(true);
  return tool;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_FrameOf300StrandsDryerOnComb30(benchmark::State& state) {
  engine::Engine engine;
  engine.screen().width = 1024;
  engine.screen().height = 768;
  engine.GetModule<engine::PointerEvents>();
  Vantor::Template52* salon = Salon();
  const auto picture = StrandPicture();
  // Ten rows of 30 strands, 0.4 apart in a row; the comb lies across the lowest row's roots.
  for (int i = 0; i < 300; ++i)
    Strand(*salon, picture, Vector3(-6 + 0.4f * static_cast<float>(i % 30), -5 + 1.2f * static_cast<float>(i / 30), 0));
  auto* comb = HairTool<Vantor::Template52Comb>(*salon, "comb", Vector3(-0.2f, -5.3f, 0), Vector2(12, 0.3f));
  auto* dryer = HairTool<Vantor::Template52Dryer>(*salon, "dryer", Vector3(9, -7, 0), Vector2(1, 1));
  std::int64_t combed = 0;
  comb->ToolMethods += [&combed](Vantor::Template52Layer&) { ++combed; };
  engine.Step(1.0f / 60.0f);
  // Both tools working, the finger held down away from them.
  comb->active = true;
  dryer->active = true;
  engine.input().SetPointer(0, 1000, 700, true);
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
  // Headless: the frame's logic and physics without drawing the camera's picture (the renderer has
  // benchmarks of its own).
  engine::Camera::main()->SetEnabled(false);
  combed = 0;
  double total = 0;
  std::int64_t frames = 0, steps = 0;
  const int before = static_cast<int>(engine.time().frameCount);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Step(1.0f / 60.0f);
    total += Seconds(std::chrono::steady_clock::now() - t0);
    ++frames;
  }
  steps = static_cast<std::int64_t>(engine.time().frameCount) - before;
  if (salon->hair.size() != 300) state.SkipWithError("the head does not have 300 strands");
  state.counters["frame_us"] = total / static_cast<double>(frames) * 1e6;
  // Tools act once per physics step: the strands combed in each.
  const double physicsSteps = static_cast<double>(steps) * (1.0 / 60.0) / engine.time().fixedDeltaTime;
  state.counters["combed_per_step"] = static_cast<double>(combed) / (physicsSteps > 0 ? physicsSteps : 1);
}
BENCHMARK(BM_FrameOf300StrandsDryerOnComb30)->Unit(benchmark::kMicrosecond);

void BM_ScissorsCutOfAStrand(benchmark::State& state) {
  engine::Engine engine;
  Vantor::Template52* salon = Salon();
  const auto picture = StrandPicture();
  engine.Step(1.0f / 60.0f);
  double total = 0;
  std::int64_t cuts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Vantor::Template52Layer* strand = Strand(*salon, picture, Vector3(0, 0, 0));
    engine.Step(1.0f / 60.0f);
    auto* slicer = strand->GetComponent<engine::slicing::Slicer>();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    auto pieces = slicer->Cut(Vector2(-1, 0.1f), Vector2(1, 0.12f), salon->scissors_force);
    total += Seconds(std::chrono::steady_clock::now() - t0);
    ++cuts;
    state.PauseTiming();
    if (pieces.size() != 2) state.SkipWithError("the cut made no pieces");
    for (auto& p : pieces) engine::RemoveImmediate(p.get());
    engine::RemoveImmediate(&strand->object());
    salon->hair.clear();
    engine.Step(0);
    state.ResumeTiming();
  }
  state.counters["cut_us"] = total / static_cast<double>(cuts) * 1e6;
}
BENCHMARK(BM_ScissorsCutOfAStrand)->Unit(benchmark::kMicrosecond);

}  // namespace
