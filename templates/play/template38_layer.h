#pragma once

#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider_2d.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine.h"
#include "framework/play_obj.h"

namespace Vantor {

class Template38;

// One mole of the whack-a-mole game. It hides `movementDistance` below where the scene placed it
// (along its own up direction), rises when the template shows it, stays up `display_time` seconds
// and sinks again. A tap while it is up pays its coins and experience once and sends it down at
// `tapped_speed`.
class Template38Layer : public engine::Component, public engine::ColliderPointerListener {
  ENGINE_CLASS(Template38Layer, engine::Component)

 public:
  engine::Handle<Template38> template38;
  std::shared_ptr<engine::AudioClip> correct_sound;
  std::shared_ptr<engine::AudioClip> wrong_sound;
  float tapped_speed = 5;
  engine::Handle<PlayObj> playObj;
  float movementDistance = 0;
  float movementSpeed = 0;
  // Progress of a move (0 to 1) to the fraction of the way covered.
  engine::AnimationCurve speedCurve;
  float display_time = 0;
  bool clicked = false;
  engine::Handle<engine::MeshRenderer> mesh;
  engine::Handle<engine::SpriteRenderer> sprite;
  engine::Handle<engine::Collider2D> collider;
  float currentSpeed = 0;
  engine::Vector3 initialPosition{0, 0, 0};
  engine::Vector3 finalPosition{0, 0, 0};
  int coinsValue = 1;
  int expValue = 1;
  // Progress of the running move; one value for all the mole's moves.
  float mole_time_mark = 0;
  bool visible = false;
  // Shown and hidden by switching its renderers (true) or by its START and END animations (false).
  bool customShowingUpMethod = false;
  std::function<void()> ShowUpMethod;

  static void Describe(engine::ComponentBuilder<Template38Layer>& d) {
    d.Field("template38", &Template38Layer::template38)
        .Field("correct_sound", &Template38Layer::correct_sound)
        .Field("wrong_sound", &Template38Layer::wrong_sound)
        .Field("tapped_speed", &Template38Layer::tapped_speed)
        .Field("playObj", &Template38Layer::playObj)
        .Field("movementDistance", &Template38Layer::movementDistance)
        .Field("movementSpeed", &Template38Layer::movementSpeed)
        .Field("speedCurve", &Template38Layer::speedCurve)
        .Field("display_time", &Template38Layer::display_time)
        .Field("mesh", &Template38Layer::mesh)
        .Field("sprite", &Template38Layer::sprite)
        .Field("collider", &Template38Layer::collider)
        .Field("customShowingUpMethod", &Template38Layer::customShowingUpMethod);
  }

  void OnColliderPressed() override;
  // Takes the mole's places and hides it, once: at its first frame, or earlier when the template
  // shows it before that.
  void Prepare();
  void SetVisible(bool on);
  void ShowUp();
  void AnimatedShowUp();
  void CustomShowUp();
  engine::Routine AnimatedShowingUpRoutine();
  engine::Routine CustomShowingUpRoutine();
  void PlayStartEndAnimation(bool start);
  bool IsVisible() const { return visible; }
  // One move from `start` to `end` along the curve; `endAction` runs when it has arrived.
  engine::Routine LerpPosition(engine::Vector3 start, engine::Vector3 end, std::function<void()> endAction);
  void GiveCoins();

  // The logical position (the play object's, else the transform's) and setting it.
  engine::Vector3 Position() const;
  void MoveTo(const engine::Vector3& at);

 protected:
  void OnFirstFrame() override;

 private:
  engine::Routine ShowingUpRoutine(bool custom);
  // The end of a move down: hidden again.
  void Hide();
  PlayObj* Obj() const;

  bool prepared_ = false;
};

}  // namespace Vantor
