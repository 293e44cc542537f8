#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/handle.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/routine.h"
#include "engine/routine_runner.h"
#include "engine/slicing/slice_trail.h"
#include "engine/slicing/slicing_controller.h"
#include "framework/play_obj.h"
#include "framework/sprite_progress_bar.h"
#include "framework/template.h"
#include "templates/play/template41_layer.h"

namespace Kestrova::Particles {
class ParticlePresetController;
}

namespace Vantor {

// The thrown-object mini-game: copies of the scene's Template41Layer models are thrown up from below
// the screen in waves and the child slices them with a swipe. A wrong object costs a life; with no
// lives left the scene starts again. When the game time is up and every thrown copy is gone, the
// scene ends through the template base.
class Template41 : public Template, public engine::ColliderPointerListener {
  ENGINE_CLASS(Template41, Template)

 public:
  static constexpr float ADD_INTERVAL_STEP = 0.2f;
  static constexpr float ADD_INTERVAL_MIN = 2.5f;

  std::vector<engine::Handle<Template41Layer>> allLayers;
  engine::Handle<SpriteProgressBar> timerBar;
  engine::Handle<Kestrova::Particles::ParticlePresetController> particles;
  std::vector<engine::Handle<PlayObj>> lives;
  std::vector<engine::Handle<Template41Layer>> objects_in_stage;
  float add_object_interval = 0;
  int game_intensity = 0;
  float game_time = 0;
  float game_timer = 0;
  int lives_left = 0;
  bool restricted_by_lives = false;
  bool showProgressBar = false;
  engine::Handle<engine::Camera> camera;
  float sparkleInterval = 0.2f;
  float nextSparkle = 0;
  engine::slicing::SliceTrail virtualTrail;
  engine::Handle<engine::slicing::SlicingController> slicingController;

  static void Describe(engine::ComponentBuilder<Template41>& d);

  engine::Routine LaunchingRoutine();
  // A wrong object's cut takes a life while there are lives; at none the scene starts again (once).
  void CheckIfObjectIsWrong(Template41Layer& layer);
  engine::Routine Shake(float duration, float magnitude);
  void UpdateVirtualTrailRendererPoints(const engine::slicing::SliceVector2& position, float timer);
  void CheckForUndetectedSlice();

  void OnColliderReleased() override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::RoutineHandle launching_;
  bool reloading_ = false;
};

}  // namespace Vantor
