/*
 * Gives the runner templates stateless helpers for moving and building copies.
 * EntryScreenCoordinate yields a screen coordinate that WorldOfScreen can turn into a world point,
 * while PastExit judges a world point directly. The copy helpers add new components to an object
 * the caller owns and return handles to them. The rest orders the "Live" objects and reloads the
 * scene, with the caller holding the state that must last between calls.
 */
#include "templates/play/runner_parts.h"

#include <algorithm>

#include "animation/particle_slot.h"
#include "animation/particles_controller.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "framework/game_manager.h"

namespace Vantor {

using Kestrova::Particles::ParticlePresetController;
using Kestrova::Particles::ParticleSlot;

engine::Vector3 RunnerParts::WorldOfScreen(float x, float y, float z) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return engine::Vector3(x, y, z);
  const engine::Vector3 w = camera->ScreenToWorldPoint(engine::Vector3(x, y, 0));
  // The camera supplies only x and y; the caller's depth replaces the converted z.
  return engine::Vector3(w.x, w.y, z);
}

float RunnerParts::ScreenYOf(const engine::Vector3& world) {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->WorldToScreenPoint(world).y : world.y;
}

engine::Renderer* RunnerParts::MeshRendererOf(const engine::Object& object) {
  for (auto* renderer : object.GetComponents<engine::Renderer>())
    if (!dynamic_cast<engine::SpriteRenderer*>(renderer)) return renderer;
  return nullptr;
}

engine::Vector3 RunnerParts::LogicalPosition(const PlayObj* obj, const engine::Transform& t) {
  // SetLogicalPosition tests the same condition, so a value written through it is read back from
  // the same place.
  return obj && obj->logicalTransformTaken() ? obj->position() : t.position();
}

void RunnerParts::SetLogicalPosition(PlayObj* obj, engine::Transform& t, const engine::Vector3& at) {
  if (obj && obj->logicalTransformTaken())
    obj->SetPosition(at);
  else
    t.SetPosition(at);
}

float RunnerParts::EntryScreenCoordinate(bool horizontal, int side, const engine::Vector2& size) {
  const engine::Screen& screen = engine::Engine::Current().screen();
  if (horizontal) {
    const float w = static_cast<float>(screen.width);
    return side == 1 ? -w - size.x - 10 : w + size.x + 10;
  }
  const float h = static_cast<float>(screen.height);
  // On a screen 800 high, a copy 100 high enters at 800 + 100 + 20 = 920 from the top or at -120
  // from the bottom.
  return side == -1 ? h + size.y + 0.2f * size.y : -(size.y + 0.2f * size.y);
}

bool RunnerParts::PastExit(const engine::Vector3& at, bool horizontal, int side, const engine::Vector2& size) {
  const engine::Screen& screen = engine::Engine::Current().screen();
  if (horizontal) {
    // The division is between integers and drops the remainder: a width of 1136 gives 11. A copy
    // 200 wide with side -1 is then out once x is below -11 - 3 = -14.
    const float edge = static_cast<float>(screen.width / 100);
    return side == -1 ? at.x < -edge - 1.5f * size.x / 100 : at.x > edge + 1.5f * size.x / 100;
  }
  const float h = static_cast<float>(screen.height);
  // Vertical travel ignores side and accepts either edge. The margin of 1.3 heights exceeds the
  // 1.2 used on entry, so a copy that has just entered is not already out: for height 100 on a
  // screen of 800, 930 against 920.
  const float top = WorldOfScreen(0, h + size.y + 0.3f * size.y, 0).y;
  const float bottom = WorldOfScreen(0, -0.3f * size.y - size.y, 0).y;
  return at.y > top || at.y < bottom;
}

void RunnerParts::ShareSounds(const PlayObj& from, PlayObj& to) {
  to.clickSound = from.clickSound;
  to.endSound = from.endSound;
  to.idleSound = from.idleSound;
  to.startSound = from.startSound;
  to.touchEndSound = from.touchEndSound;
  to.touchStartSound = from.touchStartSound;
}

engine::Handle<engine::SkeletonAnimation> RunnerParts::CopySkeleton(const engine::SkeletonAnimation* source,
                                                                    engine::Object& copy) {
  auto* skeleton = copy.AddComponent<engine::SkeletonAnimation>();
  engine::Handle<engine::SkeletonAnimation> made = skeleton->HandleAs<engine::SkeletonAnimation>();
  // Without a source, or without its data below, the caller still gets a handle to the new,
  // unloaded component.
  if (!source) return made;
  skeleton->skeletonDataAsset = source->skeletonDataAsset;
  if (!skeleton->skeletonDataAsset) return made;
  // The data asset must be set before this call, and the animation is named after it, once there
  // is a loaded skeleton to play it.
  skeleton->Initialize(true);
  skeleton->loop = true;
  skeleton->SetAnimationName(source->AnimationName());
  return made;
}

engine::Handle<ParticlePresetController> RunnerParts::CopyParticleSlots(const ParticlePresetController& source,
                                                                        engine::Object& copy) {
  auto* controller = copy.AddComponent<ParticlePresetController>();
  for (const ParticleSlot& slot : source.m_particleSlots) {
    // Stays empty when the source slot has no wrapper or its instance has no controller; the slot
    // is still added, so every event key of the source is kept.
    engine::Handle<ParticlesController> emitter;
    if (ParticlesController* wrapper = slot.particlesController()) {
      engine::Handle<engine::Object> instance = engine::Instantiate(wrapper->object());
      if (auto* particle = instance ? instance->GetComponent<ParticlesController>() : nullptr) {
        // Changes the new instance only; the source's wrapper keeps its speed.
        particle->speed *= 10;
        particle->tParent = copy.handle();
        emitter = particle->HandleAs<ParticlesController>();
      }
    }
    controller->AddSlot(ParticleSlot(slot.eventKey(), emitter));
  }
  return controller->HandleAs<ParticlePresetController>();
}

int RunnerParts::SortByZ(const engine::Object& a, const engine::Object& b) {
  const float za = a.transform().position().z, zb = b.transform().position().z;
  // Equal depths give 0, which leaves their order to the caller's sort.
  return za < zb ? -1 : (za > zb ? 1 : 0);
}

std::vector<engine::Handle<engine::Object>> RunnerParts::CollectLives(int& liveImgID) {
  std::vector<engine::Object*> found = engine::Object::FindObjectsWithTag("Live");
  std::stable_sort(found.begin(), found.end(),
                   [](const engine::Object* a, const engine::Object* b) { return SortByZ(*a, *b) < 0; });
  // Depths 1, 3, 2 are sorted to 1, 2, 3 and turned into 3, 2, 1. The reversal also turns round
  // the found order of objects at equal depth.
  std::reverse(found.begin(), found.end());
  std::vector<engine::Handle<engine::Object>> lives;
  for (engine::Object* life : found) lives.push_back(life->handle());
  // With no such object, or no play object on the first, liveImgID keeps the caller's value.
  if (!found.empty())
    if (const auto* first = found.front()->GetComponent<PlayObj>()) liveImgID = first->imgID;
  return lives;
}

void RunnerParts::RestartActiveScene(bool& asked) {
  if (asked) return;
  // Set before loading, so repeated calls with the same flag cannot queue a second load.
  asked = true;
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  scenes.LoadScene(scenes.activeScene().name());
  if (GameManager* manager = GameManager::instance.get()) manager->ForceFadeIn(false);
}

}  // namespace Vantor
