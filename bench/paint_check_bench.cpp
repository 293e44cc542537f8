// The paint check of a tool group at 1024 × 768: the layer's completion camera renders the painted
// layer (a full-screen picture with about 3 % painted red) into its target, the target is read back
// into a CPU texture and its red pixels are counted.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "animation/draw_layer.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "framework/play_obj.h"
#include "framework/tool_group_controller.h"

namespace {

using namespace engine;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kLayer = 8;

void BM_PaintCheck1024x768(benchmark::State& state) {
  Engine engine;
  engine.screen().width = kWidth;
  engine.screen().height = kHeight;

  // The painted layer: one texel per target pixel, a red band of 24 rows over a clear picture.
  auto picture = std::make_shared<Texture2D>(kWidth, kHeight);
  picture->filterMode = FilterMode::Point;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      picture->SetPixel32(x, y, y >= 372 && y < 396 ? Color32(230, 40, 60, 255) : Color32(0, 0, 0, 0));
  picture->Apply();
  auto layerObject = Object::Create("layer");
  layerObject->SetLayer(kLayer);
  auto* renderer = layerObject->AddComponent<SpriteRenderer>();
  renderer->sprite = Sprite::Create(picture, Rect(0, 0, kWidth, kHeight), Vector2(0.5f, 0.5f), 100.0f);
  auto* layer = layerObject->AddComponent<DrawLayer>();

  auto cameraObject = Object::Create("completion_camera");
  cameraObject->transform().SetPosition(Vector3(0, 0, -10));
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = kHeight / 200.0f;
  camera->backgroundColor = Color(0, 0, 0, 1);
  camera->cullingMask = 1 << kLayer;
  camera->SetTargetTexture(std::make_shared<RenderTexture>(kWidth, kHeight));
  camera->SetEnabled(false);
  layer->completionCamera = camera->HandleAs<Camera>();

  auto next = Object::Create("btn_next");
  auto* button = next->AddComponent<Vantor::PlayObj>();
  auto groupsObject = Object::Create("tool_groups");
  auto* groups = groupsObject->AddComponent<Vantor::ToolGroupController>();
  groups->nextButton = button->HandleAs<Vantor::PlayObj>();
  engine.Step(1.0f / 60.0f);

  bool painted = false;
  for (auto _ : state) {
    painted = groups->MeasureLayer(*layer);
    benchmark::DoNotOptimize(painted);
  }
  const auto image = Vantor::ToolGroupController::RTImage(*camera);
  state.counters["painted_percent"] =
      100.0 * static_cast<double>(Vantor::ToolGroupController::CountPainted(*image)) / (kWidth * kHeight);
  state.counters["shown"] = painted ? 1 : 0;
  Vantor::ToolGroupController::ResetForTests();
}
BENCHMARK(BM_PaintCheck1024x768)->Unit(benchmark::kMillisecond);

}  // namespace
