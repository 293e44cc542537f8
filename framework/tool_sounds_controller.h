#pragma once

#include <memory>
#include <vector>

#include "animation/draw_layer.h"
#include "animation/erase_layer.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/overlap_listener_2d.h"
#include "engine/pointer/begin_drag_handler.h"
#include "engine/pointer/end_drag_handler.h"
#include "framework/play_obj.h"

namespace Vantor {

class Tool;

// Plays the sounds of using the tool beside it: the tool's own use sound while it is dragged, each
// layer's use sound while the tool works on it, and a looping hold sound from drag begin to drag end.
// The use sounds stop one second after the tool leaves a layer, if by then it touches none.
class ToolSoundsController : public engine::Component,
                             public engine::BeginDragHandler,
                             public engine::EndDragHandler,
                             public engine::OverlapListener2D {
  ENGINE_CLASS(ToolSoundsController, engine::Component)

 public:
  std::shared_ptr<engine::AudioClip> useSound;
  std::shared_ptr<PlayObj::ApixSound> toolHoldSound = std::make_shared<PlayObj::ApixSound>();
  engine::Handle<engine::AudioSource> audioSource;  // plays the use sound and the hold sound
  engine::Handle<Tool> tool;
  engine::Handle<engine::BoxCollider2D> boxCollider;

  // Every live layer, in the order they were created; the layers keep these lists themselves.
  static std::vector<engine::Handle<DrawLayer>> drawLayers;
  static std::vector<engine::Handle<EraseLayer>> eraseLayers;

  static void Describe(engine::ComponentBuilder<ToolSoundsController>& d) {
    d.Field("useSound", &ToolSoundsController::useSound)
        .Field("toolHoldSound", &ToolSoundsController::toolHoldSound)
        .Field("audioSource", &ToolSoundsController::audioSource)
        .Method("PlayUseSound", &ToolSoundsController::PlayUseSound)
        .Method("StopUseSound", &ToolSoundsController::StopUseSound);
  }

  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;
  void OnOverlapBegin(engine::Collider2D& other) override;
  void OnOverlapEnd(engine::Collider2D& other) override;

  // While the tool is dragged: the tool's use sound, and the sounds of the layers it touches.
  void PlayUseSound();
  // Stops the use sounds, unless the dragged tool still touches a layer.
  void StopUseSound();

  static void Register(DrawLayer& layer);
  static void Unregister(DrawLayer& layer);
  static void Register(EraseLayer& layer);
  static void Unregister(EraseLayer& layer);
  static void ResetForTests() {
    drawLayers.clear();
    eraseLayers.clear();
  }

 protected:
  void OnFirstFrame() override;

 private:
  bool Dragged() const;
  bool Touches(const engine::Handle<engine::BoxCollider2D>& other) const;
  void StartToolUseSound();
  void StopToolUseSound();
};

}  // namespace Vantor
