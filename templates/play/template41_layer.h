#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/callback_list.h"
#include "engine/camera.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/overlap_listener_2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "framework/play_obj.h"
#include "templates/play/sliceable_template.h"

namespace Kestrova::Particles {
class ParticlePresetController;
}

namespace Vantor {

// One thrown object of the thrown-object template (the scene's models and their copies). It waits
// below the screen, is thrown up when launched, falls apart into two halves when the swipe cuts it
// (half-hiding copies of its picture) and pays coins and experience once; it is removed the frame
// after it falls below the bottom line.
class Template41Layer : public SliceableTemplate, public engine::OverlapListener2D {
  ENGINE_CLASS(Template41Layer, SliceableTemplate)

 public:
  enum State : int {
    STATE_LAUNCHED = 100,
    STATE_ACTIVE = 101,
    STATE_INACTIVE = 102,
    STATE_DESTROYED = 103,
    STATE_MISSED = 104,
  };
  // The shader of the half-hiding material: its float "_Left" 1 draws the left half of the picture,
  // 0 the right half.
  static constexpr const char* HALF_HIDDEN_SHADER = "Kestrova/HalfHiddenSprite";

  std::shared_ptr<engine::Material> halfHiddenMaterial;  // made with the shader above when empty
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Handle<Kestrova::Particles::ParticlePresetController> particles;
  std::shared_ptr<engine::AudioClip> swipe_sound;
  std::shared_ptr<engine::AudioClip> hit_sound;
  engine::Handle<engine::AudioSource> audioSource;
  int coinsValue = 0;
  int expValue = 0;
  engine::Handle<PlayObj> playObj;
  bool sliced = false;
  engine::CallbackList<> OnDestroyed;
  bool awarded = false;
  int layerState = 0;
  engine::Vector2 start_point{0, 0};
  engine::Handle<engine::Camera> camera;
  float initial_y_offset = 3;
  float bottom_line = 0;
  engine::Vector3 lowerLeft{0, 0, 0};
  engine::Vector3 lowerRight{0, 0, 0};
  engine::Vector2 previousPos{0, 0};
  engine::Vector2 direction{0, 0};
  float throwForceMultiplier = 1;
  float maxForceVectorMagnitude = 250;

  static void Describe(engine::ComponentBuilder<Template41Layer>& d);
  static void DescribeOwnMembers(engine::OwnMemberBuilder<Template41Layer>& m);

  void SetStartPosition();
  void Launch();
  void PerformSlicing();
  // A half: a new object with copies of the layer's components showing one half of the picture.
  engine::Object* Slice(bool hideLeft);
  // Adds to `target` a copy of each of the layer's components but the transform, the 2D colliders,
  // the audio source and the layer itself, with their public fields; then the enabled flags.
  static void Copy(Template41Layer& layer, engine::Object& target);
  engine::Rigidbody2D* CopyRigidbody2D(engine::Rigidbody2D* body, engine::Object& half);
  void GiveCoins();
  void PlaySound(const std::shared_ptr<engine::AudioClip>& audioClip);

  void OnOverlapBegin(engine::Collider2D& collider) override;

  // The torque of the last launch (for what the throw looks like).
  float launchTorque() const { return launchTorque_; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnRemoved() override;

 private:
  float launchTorque_ = 0;
};

}  // namespace Vantor
