#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/handle.h"
#include "engine/physics/box_collider_2d.h"
#include "framework/movable_tool.h"

namespace Vantor {

// The cutting tool of the cut-into-slices template: dragged with one finger (multi-touch off), a
// click on taking it and a hold sound while it is dragged.
class Template42Tool : public MovableTool {
  ENGINE_CLASS(Template42Tool, MovableTool)

 public:
  engine::Handle<engine::BoxCollider2D> boxCollider;
  std::shared_ptr<engine::AudioClip> clickSound;
  float clickSoundVolume = 1;
  std::shared_ptr<engine::AudioClip> holdSound;
  engine::Handle<engine::AudioSource> audioSource;

  static void Describe(engine::ComponentBuilder<Template42Tool>& d) {
    d.Field("clickSound", &Template42Tool::clickSound)
        .Field("clickSoundVolume", &Template42Tool::clickSoundVolume)
        .Field("holdSound", &Template42Tool::holdSound)
        .Field("audioSource", &Template42Tool::audioSource);
  }

  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
