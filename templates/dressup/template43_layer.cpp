/*
 * Fills the area around a tapped pixel of a sprite with the colour held in Template43::fillColor.
 * At the first frame the sprite gets a readable texture copy, whose size, pixels and pointer go
 * into the canvas that the fills share. A press on a lit pixel starts a routine that advances the
 * fill a step per frame, and the state it sets tells OnFrame when to apply the texture.
 */
#include "templates/dressup/template43_layer.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/transform.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "templates/dressup/sprite_pixel_picker.h"
#include "templates/dressup/template43.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template43Layer);

namespace {

constexpr float kLeastFillAlpha = 0.1f;
constexpr float kDark = 0.2f;

}  // namespace

void Template43Layer::OnFirstFrame() {
  state = FillState::STATE_NOT_FILLING;
  auto* renderer = object().GetComponent<engine::SpriteRenderer>();
  // Without a sprite the texture stays null, and later presses and frames then do nothing.
  if (!renderer || !renderer->sprite) return;
  spriteRenderer = renderer->HandleAs<engine::SpriteRenderer>();
  const float pixelsPerUnit = renderer->sprite->pixelsPerUnit();
  if (pixelsPerUnit == 50) coloringRange = maxColoringRange;
  auto copy = SpritePixelPicker::UseReadableCopy(*renderer);
  if (!copy) return;
  texture = copy;
  data = FillCanvas{};
  data.width = copy->width();
  data.height = copy->height();
  data.bytes = copy->GetPixels32();
  data.texture = copy.get();
}

void Template43Layer::OnFrame() {
  switch (state) {
    case FillState::STATE_FILLING:
      if (texture) texture->Apply();
      break;
    case FillState::STATE_FINISH_FILLING:
      if (texture) texture->Apply();
      state = FillState::STATE_NOT_FILLING;
      break;
    case FillState::STATE_NOT_FILLING:
      break;
  }
}

void Template43Layer::CompleteLayer() {
  const engine::Vector3 at = transform().position();
  if (auto* coins = CoinSystem::instance.get()) coins->AddCoins(coinsValue, at);
  if (auto* levels = LevelUpSystem::instance.get()) levels->AddExp(expValue, at);
}

void Template43Layer::CheckIfNeedToFillArea() {
  const engine::SpriteRenderer* renderer = spriteRenderer.get();
  if (!texture || !renderer) return;
  int x = 0, y = 0;
  if (!SpritePixelPicker::PixelUnderPointer(*renderer, x, y)) return;
  if (x >= data.width || y >= data.height) return;
  const engine::Color pixel = texture->GetPixel(x, y);
  const engine::Color& fill = Template43::fillColor;
  const bool lit = pixel.r > kDark || pixel.g > kDark || pixel.b > kDark;
  // Dark outlines do not start a fill: (0.1, 0.1, 0.1) is refused, while (0.1, 0.1, 0.5) passes on
  // its blue channel alone.
  if (fill.a > kLeastFillAlpha && pixel != fill && lit) StartRoutine(FillArea(x, y));
}

engine::Routine Template43Layer::FillArea(int x, int y) {
  FloodFill fill(x, y, Template43::fillColor, coloringRange);
  while (!fill.Step(data, engine::Engine::Current().random())) {
    state = FillState::STATE_FILLING;
    co_await engine::WaitEndOfFrame{};
  }
  // One more Apply follows in OnFrame; another fill still running sets the state back to
  // STATE_FILLING at its next unfinished step.
  state = FillState::STATE_FINISH_FILLING;
}

}  // namespace Vantor
