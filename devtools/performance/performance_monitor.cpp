/*
 * Charts frame times and prints the frame rate from a component that moves itself onto its own
 * persistent layer. The scene's component creates the layer, copies its settings to a live copy
 * there and removes itself; only a copy with created set does any work. Each frame then updates
 * the rate, draws one texture column, checks for a tap and scrolls. Two textures take turns being
 * filled, in step with the two images that show them. The rate text is drawn separately, through a
 * debug overlay callback held while the component is enabled.
 */
#include "devtools/performance/performance_monitor.h"

#include <cstdio>

#include "core/utils/time_utils.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/debug_overlay.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER_COMPONENT(PerformanceMonitor);

namespace {

// Equals the default maxMsCount. The two must agree, since an image has to jump back just as its
// texture's turn to be filled begins.
constexpr float kScrollWidth = 300;

engine::RectTransform* RectOf(engine::Object& object) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  return rect ? rect : object.AddComponent<engine::RectTransform>();
}

}  // namespace

void PerformanceMonitor::Describe(engine::ComponentBuilder<PerformanceMonitor>& d) {
  d.Field("maxDeltaTime", &PerformanceMonitor::maxDeltaTime).Field("fpsUpdateRate", &PerformanceMonitor::fpsUpdateRate);
}

void PerformanceMonitor::OnFirstFrame() {
  // The live copy is marked created while it is being set up, so its own first frame stops here
  // and builds no second layer.
  if (created) return;
  engine::Engine& engine = engine::Engine::Current();
  // The search counts this component too, so more than one means that another monitor exists.
  if (engine.FindComponentsOfType<PerformanceMonitor>().size() > 1) {
    engine::Remove(this);
    return;
  }
  engine::Handle<engine::Object> layer = engine::Object::Create(kCanvasName);
  auto* overlay = layer->AddComponent<engine::Canvas>();
  overlay->renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
  overlay->sortingOrder = kSortingOrder;
  engine::KeepAcrossLoads(layer.get());
  auto* live = layer->AddComponent<PerformanceMonitor>();
  live->maxDeltaTime = maxDeltaTime;
  live->fpsUpdateRate = fpsUpdateRate;
  // CreateChart returns at once without a canvas, so this has to be set before the call.
  live->canvas = layer;
  live->CreateChart();
  live->created = true;
  engine::Remove(this);
}

void PerformanceMonitor::CreateChart() {
  engine::Object* layer = canvas.get();
  if (!layer) return;
  const engine::Screen& screen = engine::GetScreen();
  auto* scaler = layer->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = engine::Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height));
  scaler->screenMatchMode = engine::ScreenMatchMode::MatchWidthOrHeight;
  if (auto* root = layer->GetComponent<engine::Canvas>()) root->UpdateRoot();

  engine::Handle<engine::Object> mask = engine::Object::Create("Mask", layer);
  mask->AddComponent<engine::RectMask2D>();
  engine::RectTransform* maskRect = RectOf(*mask);
  maskRect->SetAnchors(engine::Vector2(0, 0), engine::Vector2(0, 0));
  maskRect->SetSizeDelta(engine::Vector2(static_cast<float>(maxMsCount), static_cast<float>(2 * maxMsCount)));
  // On a 1920 by 1080 screen this gives x = 48 + 150 = 198 and y = 27 + 75 = 102, with y cut to a
  // whole number.
  maskRect->SetAnchoredPosition(engine::Vector2(
      static_cast<float>(screen.width) * 0.025f + static_cast<float>(maxMsCount) * 0.5f,
      static_cast<float>(
          static_cast<int>(static_cast<float>(screen.height) * 0.025f + static_cast<float>(maxMsCount) / 4))));
  // The 600-unit height is squashed to 90 on screen, while the textures keep all 600 rows for the
  // bars.
  mask->transform().SetLocalScale(engine::Vector3(1, 0.15f, 1));
  chartMask = mask;

  // Set before the images are made, because CreateImage fills their textures with it.
  backgroundColor = engine::Color32(0, 0, 0, 51);
  engine::Image* first = CreateImage(texture1);
  engine::Image* second = CreateImage(texture2);
  if (first) chartImage1 = first->HandleAs<engine::Image>();
  if (second) {
    chartImage2 = second->HandleAs<engine::Image>();
    second->rectTransform().SetAnchoredPosition(engine::Vector2(kScrollWidth, 0));
  }
  // Drawing starts in the second image, which waits one width to the right, so new columns come
  // into view as it moves left. After 300 frames it stands at 0, the first image jumps from -300
  // to 300, and DrawColumn has just switched to the first texture.
  currentTexture = texture2;
}

engine::Image* PerformanceMonitor::CreateImage(std::shared_ptr<engine::Texture2D>& texture) {
  engine::Object* mask = chartMask.get();
  if (!mask) return nullptr;
  engine::Handle<engine::Object> holder = engine::Object::Create("Chart", mask);
  RectOf(*holder);
  auto* image = holder->AddComponent<engine::Image>();
  texture = std::make_shared<engine::Texture2D>(maxMsCount, 2 * maxMsCount, engine::TextureFormat::Alpha8);
  texture->filterMode = engine::FilterMode::Point;
  for (int y = 0; y < texture->height(); ++y)
    for (int x = 0; x < texture->width(); ++x) texture->SetPixel32(x, y, backgroundColor);
  texture->Apply();
  image->sprite = engine::Sprite::Create(
      texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
  image->SetNativeSize();
  // Keeps the chart from catching taps meant for the interface beneath it.
  image->raycastTarget = false;
  return image;
}

void PerformanceMonitor::OnFrame() {
  if (created) Step();
}

void PerformanceMonitor::Step() {
  UpdateFrameRate();
  DrawColumn();
  CheckCornerTap();
  Scroll(chartImage1.get());
  Scroll(chartImage2.get());
}

void PerformanceMonitor::UpdateFrameRate() {
  ++frameCount;
  deltaTime += Kestrova::Utils::TimeUtils::capped_unscaled_delta_time();
  const float period = 1.0f / fpsUpdateRate;
  // fpsUpdateRate is in updates per second. At 1, a window of 51 frames over 1.02 s gives 50 fps,
  // and the extra 0.02 s is carried into the next window.
  if (deltaTime > period) {
    fps = static_cast<float>(frameCount) / deltaTime;
    deltaTime -= period;
    frameCount = 0;
  }
}

void PerformanceMonitor::DrawColumn() {
  engine::Texture2D* texture = currentTexture.get();
  if (!texture) return;
  const int h = texture->height();
  const float t = engine::GetTime().unscaledDeltaTime;
  // A frame of maxDeltaTime reaches the full height: with 600 rows and a limit of 0.1 s, 0.0167 s
  // gives bar 100. Longer frames fill the whole column, as the loop stops at the texture's height.
  const int bar = static_cast<int>(t * static_cast<float>(h) / maxDeltaTime);
  const engine::Color32 green(0, 255, 0, 255);
  // Rows above the bar are rewritten as well, which erases the column left from the texture's
  // previous turn.
  for (int y = 0; y < h; ++y) texture->SetPixel32(msCount, y, y <= bar ? green : backgroundColor);
  ++msCount;
  texture->Apply();
  if (msCount >= maxMsCount) {
    msCount = 0;
    currentTexture = currentTexture == texture1 ? texture2 : texture1;
  }
}

void PerformanceMonitor::CheckCornerTap() {
  const engine::Application& app = engine::GetApplication();
  const engine::Input& input = engine::GetInput();
  bool pressed = false;
  float x = 0, y = 0;
  if (app.platform == engine::RuntimePlatform::WindowsEditor) {
    pressed = input.GetMouseButtonDown(0);
    x = input.mousePosition().x;
    y = input.mousePosition().y;
  } else if (app.platform == engine::RuntimePlatform::Android ||
             app.platform == engine::RuntimePlatform::IPhonePlayer) {
    if (input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began) {
      pressed = true;
      x = input.GetTouch(0).x;
      y = input.GetTouch(0).y;
    }
  }
  if (!pressed) return;
  const engine::Screen& screen = engine::GetScreen();
  // Here y grows upwards, so the top edge has the large values. On a 1920 by 1080 screen a tap
  // counts with x up to about 230 and y from about 1010.
  if (x > static_cast<float>(screen.width) * 0.12f || y < static_cast<float>(screen.height) * 0.935f) return;
  // Only the mask is switched; columns and scrolling go on while it is hidden, so the chart is
  // current when it returns.
  if (engine::Object* mask = chartMask.get()) mask->SetActive(!mask->activeSelf());
}

// Two images 300 apart, each moving left one unit a frame and jumping back: an endless scroll.
void PerformanceMonitor::Scroll(engine::Image* image) {
  if (!image) return;
  engine::RectTransform& rect = image->rectTransform();
  const float x = rect.anchoredPosition().x - 1;
  rect.SetAnchoredPosition(x <= -kScrollWidth ? engine::Vector2(kScrollWidth, 0) : engine::Vector2(x, 0));
}

int PerformanceMonitor::FormatFps(char* out, int size) const {
  return std::snprintf(out, static_cast<std::size_t>(size), "%.1f fps", static_cast<double>(fps));
}

void PerformanceMonitor::OnEnabled() {
  auto& overlay = engine::Engine::Current().GetModule<engine::DebugOverlay>();
  // The callback captures this component directly, so the returned id is kept for OnDisabled to
  // remove it. The created check keeps the scene's own component from drawing before it is gone.
  drawer_ = overlay.AddDrawer(handle(), [this](engine::DebugOverlay& o) {
    if (!created) return;
    const engine::Screen& screen = engine::GetScreen();
    engine::DebugLabelStyle style;
    style.alignment = engine::TextAnchor::UpperLeft;
    style.fontSize = screen.height * 2 / 30;
    style.textColor = engine::Color(0, 0, 0.5f, 1);
    char text[32];
    const int length = FormatFps(text, sizeof text);
    // snprintf returns a negative number on failure, which would become a huge length if cast, so
    // it is turned into an empty text.
    o.Label(engine::Rect(0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height * 2 / 100)),
            std::string_view(text, static_cast<std::size_t>(length > 0 ? length : 0)), style);
  });
}

void PerformanceMonitor::OnDisabled() {
  // Unlike OnEnabled, this accepts that the overlay is absent and then has nothing to remove.
  if (auto* overlay = engine::Engine::Current().FindModule<engine::DebugOverlay>()) overlay->RemoveDrawer(drawer_);
  drawer_ = 0;
}
