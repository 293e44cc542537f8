#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/pointer/pointer_up_handler.h"
#include "engine/routine.h"
#include "framework/play_obj.h"

namespace Vantor {

class Template34Tool;

// One scrub layer of the scrubbing template, beside a play object whose INTERACTIVE slot holds the
// animation that makes it go away. The animation runs while a held scrubbing tool touches the layer
// (or, in a scene without tools, while the finger is held on it), pauses when the contact ends and
// resumes when it comes back. Once it has run through, the layer is done and pays once.
class Template34Layer : public engine::Component,
                        public engine::ColliderPointerListener,
                        public engine::PointerUpHandler {
  ENGINE_CLASS(Template34Layer, engine::Component)

 public:
  // The physics layer the scrub objects are put on.
  static constexpr int SCRUB_LAYER = 8;

  int coinsValue = 0;
  int expValue = 0;
  std::shared_ptr<engine::AudioClip> correctSound;
  std::shared_ptr<engine::AudioClip> eraseSound;

  // Run time.
  std::vector<engine::Handle<Template34Tool>> allTools;
  engine::Handle<Template34Tool> activeTool;
  engine::Vector2 toolOffset{0, 0};
  engine::Vector2 lastToolPos{0, 0};
  bool isLayerCompleted = false;
  bool started = false;
  bool invertedAnim = false;
  engine::Handle<engine::BoxCollider2D> boxCollider;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<PlayObj> playObj;

  static void Describe(engine::ComponentBuilder<Template34Layer>& d) {
    d.Field("coinsValue", &Template34Layer::coinsValue)
        .Field("expValue", &Template34Layer::expValue)
        .Field("correctSound", &Template34Layer::correctSound)
        .Field("eraseSound", &Template34Layer::eraseSound)
        .Method("GiveCoins", &Template34Layer::GiveCoins);
  }

  // One step of the scrub animation: true while the layer still has to be scrubbed, false once the
  // animation has run through.
  bool AnimateLayer();
  // Coins and experience at the layer, the correct sound, the status bars of a correct action.
  void GiveCoins();
  // Plays the clip once on the layer's source unless that source already plays.
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
  // The first held tool becomes `activeTool` (none when no tool is held).
  void FindActiveTool();
  // Poses the scrub animation at its start: plays it, and stops it again at the end of the frame.
  engine::Routine InitLayer();

  void OnColliderHoverBegin() override { hovered_ = true; }
  void OnColliderHoverEnd() override;
  void OnColliderReleased() override { PauseScrubbing(); }
  void OnPointerUp(engine::PointerEventData&) override { PauseScrubbing(); }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // The finger held on the layer in a scene without tools, and the hold particles; every frame the
  // pointer is over the layer.
  void PointerOver();
  // The sound stopped and the scrub animation paused.
  void PauseScrubbing();
  void Complete();

  bool hovered_ = false;
};

}  // namespace Vantor
