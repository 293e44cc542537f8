#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/handle.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/pointer/pointer_up_handler.h"
#include "engine/render/renderer.h"
#include "framework/tool.h"

namespace Vantor {

// The scrubbing tool of the scrubbing template: pressed, it plays its click and hold sounds and its
// skeleton's "on", follows the pointer while held and flies home, 0.3 world units a frame, when let
// go. It keeps the base tool's drag and end-drag handling and has no lock.
class Template34Tool : public Tool, public engine::PointerUpHandler {
  ENGINE_CLASS(Template34Tool, Tool)

 public:
  // How far a released tool moves toward its start each frame (per frame, not per second).
  static constexpr float HOMING_STEP = 0.3f;

  std::shared_ptr<engine::AudioClip> clickSound;
  float clickSoundVolume = 1;
  std::shared_ptr<engine::AudioClip> holdSound;
  float holdSoundVolume = 1;
  engine::Handle<engine::AudioSource> audioSource;
  bool movable = true;

  // Run time.
  engine::Handle<engine::BoxCollider2D> boxCollider;
  engine::Handle<engine::Renderer> meshRenderer;

  static void Describe(engine::ComponentBuilder<Template34Tool>& d) {
    d.Field("clickSound", &Template34Tool::clickSound)
        .Field("clickSoundVolume", &Template34Tool::clickSoundVolume)
        .Field("holdSound", &Template34Tool::holdSound)
        .Field("holdSoundVolume", &Template34Tool::holdSoundVolume)
        .Field("audioSource", &Template34Tool::audioSource)
        .Field("movable", &Template34Tool::movable);
  }

  void OnBeginDrag(engine::PointerEventData& event) override;
  // The press: the tool is held from here until the pointer that pressed it is lifted.
  void OnColliderPressed() override;
  // A scrubbing tool has no lock: a release over it asks nothing.
  void OnColliderReleased() override {}
  // The release of the press, wherever the pointer is lifted.
  void OnPointerUp(engine::PointerEventData& event) override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void SwitchSkeletonTo(const std::string& name);
};

}  // namespace Vantor
