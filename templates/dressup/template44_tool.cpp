/*
 * Runs a crayon from press to release. A press that passes the locks starts the drag and gives the
 * painting layers the colour, the brush width and this crayon as their activeTool; the frames move
 * the PlayObj's m_position after the pointer or back home, and the release clears activeTool
 * again. A release that starts an unlock instead parks the crayon in DISABLED until OnFrame sees
 * its ToolLock ENABLED. These steps work through the handles and the home position taken on the
 * first frame.
 */
#include "templates/dressup/template44_tool.h"

#include <charconv>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "framework/level_up_system.h"
#include "framework/play_obj.h"
#include "framework/tool_lock.h"
#include "templates/dressup/template44_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template44Tool);

std::optional<std::uint32_t> Template44Tool::ParseToolColor(const std::string& text) {
  std::uint32_t n = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, n);
  // The whole text must be consumed: "255" gives 255, while "12px", "0x10", "-1" and the
  // overflowing "4294967296" give nothing.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return n;
}

void Template44Tool::OnFirstFrame() {
  Tool::OnFirstFrame();
  startingPos = transform().position();
  auto& self = object();
  if (auto* item = self.GetComponent<PlayObj>()) playObj = item->HandleAs<PlayObj>();
  if (auto* lock = self.GetComponent<ToolLock>()) toolLock = lock->HandleAs<ToolLock>();
  auto* tip = self.GetComponent<engine::CircleCollider2D>();
  // A collider on the crayon itself wins over one on a child. With neither, SetColor works with a
  // radius of 0 and so sets a brush width of 0.
  if (!tip) tip = self.GetComponentInChildren<engine::CircleCollider2D>();
  if (tip) circleCollider = tip->HandleAs<engine::CircleCollider2D>();
  if (auto* shown = self.GetComponent<engine::Renderer>()) renderer = shown->HandleAs<engine::Renderer>();
  layers.clear();
  for (auto* layer : engine::Engine::Current().FindComponentsOfType<Template44Layer>())
    layers.push_back(layer->HandleAs<Template44Layer>());
  // This is set on the engine's shared input, not on this crayon alone.
  engine::Engine::Current().input().multiTouchEnabled = false;
}

void Template44Tool::MoveToTopLayer(bool top) {
  if (auto* shown = renderer.get()) shown->sortingOrder = top ? TOP_LAYER : BOTTOM_LAYER;
}

void Template44Tool::OnColliderPressed() {
  const PlayObj* item = playObj.get();
  if (item && (item->lockedWithAd || item->lockedWithCoins > 0)) return;
  if (!canFollowMouse) return;
  // A level lock stops the press as the other locks do: the crayon is never picked up, so it can
  // never stay on the finger.
  if (item && item->lockedWithLevel > 0) {
    LevelUpSystem* levels = LevelUpSystem::instance.get();
    // The lock holds the lowest level that may use the crayon: with lockedWithLevel 5, level 4 is
    // refused and level 5 passes.
    if (levels && levels->currentLevel < item->lockedWithLevel) {
      levels->PlayNotEnoughLevel();
      return;
    }
  }
  if (movable) {
    followingMouse = true;
    MoveToTopLayer(true);
    // The offset keeps the grabbed spot under the pointer. A crayon at x 2 pressed at x 2.5 gets
    // -0.5, so with the pointer at x 4 it sits at 3.5.
    const engine::Vector3 from = item ? item->m_position : transform().position();
    offset = from - PointerWorldPoint();
  }
  // Runs for a crayon that is not movable too, so a press on it still selects its colour.
  SetColor();
  for (const auto& layer : layers)
    if (auto* l = layer.get()) l->activeTool = HandleAs<Template44Tool>();
}

void Template44Tool::OnPointerUp(engine::PointerEventData&) {
  if (auto* lock = toolLock.get(); lock && lock->TryRemoveLock()) {
    // OnFrame waits for this state to learn how the unlock ended.
    state = GameState::DISABLED;
    return;
  }
  for (const auto& layer : layers)
    if (auto* l = layer.get()) {
      l->activeTool.reset();
      l->StopDrawSound();
    }
  followingMouse = false;
  MoveToTopLayer(false);
  if (auto* item = playObj.get()) item->StopParticle(PlayObj::Event::INTERACTIVE);
}

void Template44Tool::SetColor() {
  const std::optional<std::uint32_t> n = ParseToolColor(toolColor);
  // A magic crayon needs no number, so its toolColor is not reported.
  if (!magicColor && !n && !colorReported_) {
    colorReported_ = true;
    engine::Engine::Current().log().Error("Template44Tool.SetColor: crayon \"" + object().name() +
                                          "\" has toolColor \"" + toolColor +
                                          "\", not a decimal number; it keeps the colour chosen before");
  }
  const float radius = circleCollider ? circleCollider->radius() : 0;
  for (const auto& layer : layers) {
    Template44Layer* l = layer.get();
    if (!l) continue;
    if (magicColor) {
      l->SetColor(true);
    } else {
      l->isMagic = false;
      // The number splits into bytes: 16744448 is 0xFF8000, giving red 1, green 128/255 (about
      // 0.5) and blue 0. Without a number the layer leaves magic mode but keeps its colour.
      if (n)
        l->SetColor(engine::Color(static_cast<float>((*n >> 16) & 255) / 255, static_cast<float>((*n >> 8) & 255) / 255,
                                  static_cast<float>(*n & 255) / 255, l->brushOpacity));
    }
    // The brush follows the crayon's scale: radius 0.2 at scale 1.5 gives a width of 30.
    l->SetBrushWidth(radius * 100 * transform().localScale().x);
  }
}

void Template44Tool::PlayInteractiveEffect(bool play) {
  PlayObj* item = playObj.get();
  if (!item) return;
  if (play) {
    item->TriggerEvent(PlayObj::Event::INTERACTIVE);
  } else {
    item->StopParticle(PlayObj::Event::INTERACTIVE);
  }
}

void Template44Tool::OnFrame() {
  if (PlayObj* item = playObj.get()) {
    if (followingMouse) {
      item->m_position = PointerWorldPoint() + offset;
    } else {
      // MoveTowards stops at the target without overshooting. At 60 frames a second a step is 10.5
      // / 60 = 0.175 units.
      item->m_position =
          engine::Vector3::MoveTowards(item->m_position, startingPos, MOVEMENT_SPEED * engine::GetTime().deltaTime);
    }
  }
  ToolLock* lock = toolLock.get();
  if (state == GameState::DISABLED && lock && lock->state == ToolLock::GameState::ENABLED) {
    state = GameState::ENABLED;
    // The lock can become ENABLED again without a purchase, and then only the state is restored.
    // Clearing purchaseMade makes each purchase count once.
    if (lock->purchaseMade) {
      lock->purchaseMade = false;
      SetColor();
      SavePurchases();
    }
  }
}

}  // namespace Vantor
