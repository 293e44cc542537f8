/*
 * Runs a timed slicing round. LaunchingRoutine copies the scene's models and launches the copies,
 * listing each in objects_in_stage until its removal callback takes it out. OnFrame advances
 * game_timer, which ends both the launching loop and, once objects_in_stage is empty, the round.
 * It also follows the swipe, keeping a trail of points and casting rays between them to cut
 * objects the trail's collider passed over. Where lives are in play, each cut is checked for a
 * wrong object, and running out of lives reloads the scene.
 */
#include "templates/play/template41.h"

#include <algorithm>

#include "animation/particle_preset_controller.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/random_source.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "framework/object_sub_type.h"
#include "framework/vantor_input.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template41);

void Template41::Describe(engine::ComponentBuilder<Template41>& d) {
  d.Field("particles", &Template41::particles)
      .Field("lives", &Template41::lives)
      .Field("game_intensity", &Template41::game_intensity)
      .Field("game_time", &Template41::game_time)
      .Field("lives_left", &Template41::lives_left)
      .Field("showProgressBar", &Template41::showProgressBar)
      .Field("sparkleInterval", &Template41::sparkleInterval);
}

void Template41::OnFirstFrame() {
  Template::OnFirstFrame();
  engine::Engine& engine = engine::Engine::Current();
  if (auto* main = engine::Camera::main()) camera = main->HandleAs<engine::Camera>();
  allLayers.clear();
  for (auto* layer : engine.FindComponentsOfType<Template41Layer>())
    allLayers.push_back(layer->HandleAs<Template41Layer>());
  // No lower bound: from intensity 13 on the waves follow frame after frame.
  add_object_interval = ADD_INTERVAL_MIN - static_cast<float>(game_intensity) * ADD_INTERVAL_STEP;
  if (auto* bar = engine.FindComponentOfType<SpriteProgressBar>()) timerBar = bar->HandleAs<SpriteProgressBar>();
  // Decided once from the starting value: a scene that begins with zero lives has no life limit,
  // and its cuts are not checked.
  restricted_by_lives = lives_left > 0;
  if (auto* controller = engine.FindComponentOfType<engine::slicing::SlicingController>()) {
    slicingController = controller->HandleAs<engine::slicing::SlicingController>();
    if (auto* trail = controller->object().GetComponentInChildren<engine::TrailRenderer>(true)) {
      engine::Object& holder = trail->object();
      // Template41Layer::OnOverlapBegin reacts only to a circle collider, so the trail needs this
      // small trigger to cut what it touches.
      if (!holder.GetComponent<engine::CircleCollider2D>()) {
        auto* circle = holder.AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(0.1f);
        circle->SetTrigger(true);
        circle->SetOffset(engine::Vector2(0, 0));
      }
    }
  }
  launching_ = StartRoutine(LaunchingRoutine());
}

engine::Routine Template41::LaunchingRoutine() {
  engine::Handle<Template41> self = HandleAs<Template41>();
  while (game_time > game_timer) {
    const auto models = allLayers;
    for (const auto& model : models) {
      if (!model) continue;
      // Integer division: up to intensity 8 the bound is at most 2 and one copy is thrown per
      // model, while intensity 12 gives a bound of 4 and a random count.
      const int bound = game_intensity / 3;
      const int count = bound <= 2 ? 1 : engine::Engine::Current().random().Range(1, bound);
      for (int i = 0; i < count; ++i) {
        if (!model) break;
        engine::Handle<engine::Object> copy = engine::Instantiate(model->object());
        Template41Layer* layer = copy ? copy->GetComponent<Template41Layer>() : nullptr;
        if (!layer) continue;
        engine::Handle<Template41Layer> thrown = layer->HandleAs<Template41Layer>();
        objects_in_stage.push_back(thrown);
        Template41Layer* raw = layer;
        // The raw pointer is only compared, never dereferenced, and the handle to the template
        // covers a template that is gone before its copies.
        layer->OnDestroyed += [self, raw] {
          if (Template41* t = self.get())
            std::erase_if(t->objects_in_stage,
                          [raw](const engine::Handle<Template41Layer>& h) { return !h || h.get() == raw; });
        };
        if (restricted_by_lives)
          layer->OnSliced += [self, thrown](const SliceableTemplate::Pieces*) {
            if (Template41* t = self.get())
              if (Template41Layer* l = thrown.get()) t->CheckIfObjectIsWrong(*l);
          };
        // The copy's OnFirstFrame makes its body kinematic and puts it at its start position, so
        // Launch must come after it or the throw would be undone.
        co_await engine::WaitFrame{};
        if (Template41Layer* l = thrown.get()) l->Launch();
      }
      // The pause follows each model, not each wave: at intensity 5 it is 2.5 - 1.0 = 1.5 seconds,
      // so three models take about 4.5.
      co_await engine::WaitSeconds{add_object_interval};
    }
    // This wait makes the loop yield on each pass even when there are no models; without it the
    // loop would spin and game_timer could not advance.
    co_await engine::WaitFrame{};
  }
}

void Template41::CheckIfObjectIsWrong(Template41Layer& layer) {
  if (reloading_) return;
  const PlayObj* item = layer.playObj.get();
  if (item && item->subtype == ObjectSubType::TYPE_WRONG_OBJECT && lives_left > 0) {
    if (!lives.empty())
      if (PlayObj* icon = lives[0].get()) engine::Remove(&icon->object());
    // The remaining icons move down one place and the vector keeps its size. With three lives and
    // three icons, last is 2, so slots 0 and 1 take the icons of 1 and 2; with no icons it is -1
    // and nothing moves.
    const int last = std::min<int>(lives_left, static_cast<int>(lives.size())) - 1;
    for (int i = 0; i < last; ++i) lives[i] = lives[i + 1];
    lives_left -= 1;
    StartRoutine(Shake(0.6f, 0.1f));
  }
  if (lives_left == 0) {
    // Once, also for two wrong cuts in one frame: the load happens at the end of the frame.
    reloading_ = true;
    auto& scenes = engine::Engine::Current().scenes();
    scenes.LoadScene(scenes.activeScene().buildIndex());
  }
}

engine::Routine Template41::Shake(float duration, float magnitude) {
  engine::Camera* cam = camera.get();
  if (!cam) co_return;
  engine::Handle<engine::Object> target = cam->objectHandle();
  const engine::Vector3 original = target->transform().localPosition();
  auto& random = engine::Engine::Current().random();
  float elapsed = 0;
  while (elapsed < duration) {
    if (!target) co_return;
    // Absolute offsets, not offsets from the remembered x and y.
    target->transform().SetLocalPosition(
        engine::Vector3(random.Range(-1.0f, 1.0f) * magnitude, random.Range(-1.0f, 1.0f) * magnitude, original.z));
    elapsed += engine::GetTime().deltaTime;
    co_await engine::WaitFrame{};
    // The camera returns to its original place after each shaken frame, so the shake ends there
    // too.
    if (target) target->transform().SetLocalPosition(original);
  }
}

void Template41::OnFrame() {
  Template::OnFrame();
  const float dt = engine::GetTime().deltaTime;
  game_timer += dt;
  if (showProgressBar)
    if (SpriteProgressBar* bar = timerBar.get()) bar->SetValue(game_time > 0 ? game_timer / game_time : 1.0f);
  std::erase_if(objects_in_stage, [](const engine::Handle<Template41Layer>& h) { return !h; });
  if (game_timer >= game_time && objects_in_stage.empty() && state == STAT_ENABLED) {
    PlayEndAnimationsAndSounds();
    // A wave may still be waiting between two models; stopping it keeps further copies out of the
    // ended round.
    StopRoutine(launching_);
    return;
  }
  if (nextSparkle <= 0) {
    if (auto* fx = particles.get()) {
      if (engine::Camera* cam = camera.get()) {
        const engine::Vector3 pointer = VantorInput::Position();
        const engine::Vector3 world = cam->ScreenToWorldPoint(engine::Vector3(pointer.x, pointer.y, 0));
        fx->transform().SetPosition(engine::Vector3(world.x, world.y, fx->transform().position().z));
      }
      const engine::Input& input = engine::GetInput();
      if (input.GetMouseButton(0) || input.touchCount() > 0) fx->PlaySlot(PlayObj::Event::INTERACTIVE);
    }
    nextSparkle = sparkleInterval;
  }
  nextSparkle -= dt;
  if (auto* controller = slicingController.get(); controller && !controller->inputPoints.empty()) {
    UpdateVirtualTrailRendererPoints(controller->inputPoints.front().position, 0.2f);
    CheckForUndetectedSlice();
  }
}

void Template41::UpdateVirtualTrailRendererPoints(const engine::slicing::SliceVector2& position, float timer) {
  using engine::slicing::SliceVector2;
  // The distance is measured from the previous call's position, not from the last stored point, so
  // a movement of 0.05 or less per call adds nothing.
  if (!virtualTrail.lastPosition || SliceVector2::Distance(*virtualTrail.lastPosition, position) > 0.05f)
    virtualTrail.trailPoints.emplace_back(position, timer);
  if (virtualTrail.trailPoints.size() > 1)
    std::erase_if(virtualTrail.trailPoints, [](engine::slicing::TrailPoint& p) { return !p.Update(); });
  virtualTrail.lastPosition = position;
}

void Template41::CheckForUndetectedSlice() {
  auto& physics = engine::Engine::Current().GetModule<engine::PhysicsWorld2D>();
  const auto& points = virtualTrail.trailPoints;
  // Every layer but "Ignore Raycast" (2).
  constexpr int kDefaultRaycastLayers = ~(1 << 2);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const engine::Vector2 a = points[i].position();
    const engine::Vector2 b = points[i + 1].position();
    const float distance = engine::Vector2::Distance(a, b);
    // Equal points have no direction and would divide by zero below. From (0, 0) to (3, 4) the
    // distance is 5 and the direction (0.6, 0.8).
    if (distance <= 0) continue;
    const auto hit = physics.Raycast(a, (b - a) * (1.0f / distance), distance, kDefaultRaycastLayers);
    if (!hit || !hit->collider) continue;
    // A segment is cast again on later frames while its points last; PerformSlicing ignores an
    // object already cut.
    if (auto* layer = hit->collider->object().GetComponent<Template41Layer>()) layer->PerformSlicing();
  }
}

void Template41::OnColliderReleased() {
  if (auto* fx = particles.get()) fx->StopSlot(PlayObj::Event::INTERACTIVE);
}

}  // namespace Vantor
