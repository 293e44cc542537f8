/*
 * Drives a removal animation by contact. Each frame OnFrame looks for a held tool and tests its
 * collider against the layer's own, or PointerOver takes the finger's part when the scene has no
 * tools; both advance the work through AnimateLayer and end it through Complete. Progress lives in
 * the animation slot itself, so PauseScrubbing can interrupt it at any point and the next contact
 * carries on from there.
 */
#include "templates/dressup/template34_layer.h"

#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/camera.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/transform.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/template.h"
#include "templates/dressup/template34_tool.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template34Layer);

using Event = PlayObj::Event;

void Template34Layer::OnFirstFrame() {
  object().SetLayer(SCRUB_LAYER);
  allTools.clear();
  for (auto* tool : engine::Engine::Current().FindComponentsOfType<Template34Tool>())
    allTools.push_back(tool->HandleAs<Template34Tool>());
  boxCollider = object().AddComponent<engine::BoxCollider2D>()->HandleAs<engine::BoxCollider2D>();
  audioSource = object().AddComponent<engine::AudioSource>()->HandleAs<engine::AudioSource>();
  if (auto* item = object().GetComponent<PlayObj>()) playObj = item->HandleAs<PlayObj>();
  StartRoutine(InitLayer());
}

engine::Routine Template34Layer::InitLayer() {
  // This play and stop leaves `started` false, so the first real contact still starts the
  // animation from AnimateLayer.
  if (auto* item = playObj.get()) item->PlaySlotAnimation(Event::INTERACTIVE);
  co_await engine::WaitEndOfFrame{};
  if (auto* item = playObj.get()) item->StopSlotAnimation(Event::INTERACTIVE);
}

// Reads the slot's percentage only while nothing plays, so a running animation simply counts as
// unfinished. A forward slot paused at 40 is resumed and is done at 100; one that reports -100 is
// marked inverted, is resumed at -60 and is done at 0. Without a play object or animator the
// result stays true and the layer never completes.
bool Template34Layer::AnimateLayer() {
  PlayObj* item = playObj.get();
  if (!item || !item->hasAnimator() || item->scriptedAnimator()->HasPlayingAnimations(false)) return true;
  const int percent = item->AnimationSlotCompletedPercentage(Event::INTERACTIVE);
  if (percent == -100) invertedAnim = true;
  if (!started) {
    item->PlaySlotAnimation(Event::INTERACTIVE);
    PlaySound(eraseSound);
    started = true;
    return true;
  }
  if ((percent > -100 && percent < 0) || (percent > 0 && percent < 100)) {
    item->ResumeSlotAnimation(Event::INTERACTIVE);
    PlaySound(eraseSound);
    return true;
  }
  // Zero means finished only for an inverted animation; for a forward one it is the untouched
  // start.
  if (percent >= 100 || (percent <= 0 && invertedAnim)) return false;
  return true;
}

void Template34Layer::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* source = audioSource.get();
  // A clip still sounding is left alone, so quick pauses and resumptions in contact do not restart
  // it.
  if (!clip || !source || source->isPlaying()) return;
  source->clip = clip;
  source->loop = false;
  source->Play();
}

void Template34Layer::FindActiveTool() {
  // Cleared first, so a tool that was let go does not stay active when no other is held.
  activeTool.reset();
  for (const auto& handle : allTools) {
    Template34Tool* tool = handle.get();
    if (!tool || !tool->active) continue;
    activeTool = handle;
    toolOffset = tool->areaOffset;
    return;
  }
}

void Template34Layer::PauseScrubbing() {
  if (auto* source = audioSource.get()) source->Stop();
  if (auto* item = playObj.get()) item->PauseSlotAnimation(Event::INTERACTIVE);
}

void Template34Layer::Complete() {
  // Both callers test this flag before scrubbing, which is what keeps GiveCoins from paying twice;
  // GiveCoins has no guard of its own.
  isLayerCompleted = true;
  GiveCoins();
}

void Template34Layer::OnFrame() {
  // The engine's pointer hooks tell when the pointer comes and goes; while it stays, this frame step
  // stands for the hook of every frame over the layer.
  if (hovered_) PointerOver();

  if (!isLayerCompleted && !allTools.empty()) {
    FindActiveTool();
    if (Template34Tool* tool = activeTool.get()) {
      const engine::Vector3 tip = tool->transform().TransformPoint(engine::Vector3(toolOffset.x, toolOffset.y, 0));
      const engine::Vector2 tip2(tip.x, tip.y);
      engine::BoxCollider2D* mine = boxCollider.get();
      engine::BoxCollider2D* theirs = tool->boxCollider.get();
      if (mine && theirs && mine->IsTouching(*theirs)) {
        bool done = !AnimateLayer();
        // A tool whose tip moved more than 0.01 units since the last frame gets a second step in
        // the same frame. A step that already finished the layer is not repeated.
        if (!done && engine::Vector2::Distance(tip2, lastToolPos) > 0.01f) done = !AnimateLayer();
        if (done) Complete();
      } else {
        PauseScrubbing();
      }
      // Stored with or without contact, so the next distance covers one frame of movement and not
      // the whole way since the last touch.
      lastToolPos = tip2;
      return;
    }
  } else if (!isLayerCompleted) {
    return;  // scrubbed with the finger
  }
  // Reached when the layer is done or when the scene has tools but none is held.
  PauseScrubbing();
}

void Template34Layer::PointerOver() {
  const bool held = engine::Engine::Current().input().GetMouseButton(0);
  // The test for an empty tool list comes first, so in a scene with tools the finger alone cannot
  // advance the layer. The hold particle below has no such condition and also plays on a finished
  // layer.
  if (allTools.empty() && held && !isLayerCompleted && !AnimateLayer()) Complete();
  if (held)
    if (auto* item = playObj.get()) item->PlayParticle(Event::HOLD);
}

void Template34Layer::OnColliderHoverEnd() {
  hovered_ = false;
  PauseScrubbing();
}

void Template34Layer::GiveCoins() {
  const engine::Vector3 at = transform().position();
  if (auto* coins = CoinSystem::instance.get()) coins->AddCoins(coinsValue, at);
  if (auto* levels = LevelUpSystem::instance.get()) levels->AddExp(expValue, at);
  if (correctSound)
    if (engine::Camera* camera = engine::Camera::main()) {
      // A copy of the camera's position, so the shift in z moves the sound and not the camera.
      engine::Vector3 p = camera->transform().position();
      p.z -= 1;
      engine::AudioSource::PlayClipAtPoint(correctSound, p, 1);
    }
  if (Template* active = Template::activeInstance.get()) active->IncreaseStatusBarOnCorrectAction();
}

}  // namespace Vantor
