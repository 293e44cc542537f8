#pragma once

#include <string>
#include <vector>

#include "animation/particle_preset_controller.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "framework/play_obj.h"

namespace Vantor {

// What the runner templates (the lane runner, the side runner) do alike: the screen edges their copies
// enter and leave by, the parts of a data object a copy takes, their "Live" objects and the direct
// reload of the scene.
class RunnerParts {
 public:
  // The world point of a screen point, at depth z (the screen point itself without a main camera).
  static engine::Vector3 WorldOfScreen(float x, float y, float z);
  // The screen y of a world point (the world y without a main camera).
  static float ScreenYOf(const engine::Vector3& world);
  // The object's renderer that is not a sprite renderer, if any.
  static engine::Renderer* MeshRendererOf(const engine::Object& object);

  template <class T>
  static void FindIfUnset(const engine::Object& object, engine::Handle<T>& handle) {
    if (handle) return;
    if (T* found = object.GetComponent<T>()) handle = found->template HandleAs<T>();
  }

  // The play object's logical position once it has taken it, else the scene object's; and its setter.
  static engine::Vector3 LogicalPosition(const PlayObj* obj, const engine::Transform& t);
  static void SetLogicalPosition(PlayObj* obj, engine::Transform& t, const engine::Vector3& at);

  // The screen coordinate along its travel where a copy of `size` pixels enters: x for sideways travel
  // (beyond the left edge when `side` is +1, the right edge otherwise), else y (beyond the top when
  // `side` is −1, the bottom otherwise).
  static float EntryScreenCoordinate(bool horizontal, int side, const engine::Vector2& size);
  // Whether a copy at world point `at` has left the screen past the edge opposite its entry (sideways:
  // by 1.5 × its width beyond the edge of whole screen units; up or down: by 1.3 × its height).
  static bool PastExit(const engine::Vector3& at, bool horizontal, int side, const engine::Vector2& size);

  // The six sound records of `from`, shared with `to`.
  static void ShareSounds(const PlayObj& from, PlayObj& to);
  // A skeletal animation on `copy` with the skeleton of `source`, loaded, looping and in the source's
  // current animation when the skeleton data is there.
  static engine::Handle<engine::SkeletonAnimation> CopySkeleton(const engine::SkeletonAnimation* source,
                                                                engine::Object& copy);
  // A particle preset controller on `copy` whose slots hold new instances of the source's wrappers, ten
  // times as fast and following the copy.
  static engine::Handle<Kestrova::Particles::ParticlePresetController> CopyParticleSlots(
      const Kestrova::Particles::ParticlePresetController& source, engine::Object& copy);

  // Ascending world z.
  static int SortByZ(const engine::Object& a, const engine::Object& b);
  // The scene objects tagged "Live", greatest world z first; `liveImgID` becomes the imgID of the first
  // one's play object when there is one.
  static std::vector<engine::Handle<engine::Object>> CollectLives(int& liveImgID);
  // Loads the active scene again by its name directly (past the game manager's scene road) and lets
  // the game manager's overlay fade out over it. Only the first call of a visit reloads: `asked` is set.
  static void RestartActiveScene(bool& asked);
};

}  // namespace Vantor
