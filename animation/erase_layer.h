#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/handle.h"
#include "engine/physics/box_collider_2d.h"

// A layer of a scene that the player scrubs away with tools. So far it carries the fields the tool
// sounds read; erasing and coverage join it with the erasing layer itself.
class EraseLayer : public engine::Component {
  ENGINE_CLASS(EraseLayer, engine::Component)

 public:
  std::shared_ptr<engine::AudioClip> useSound;
  float useSoundsVolume = 1;
  bool isDone = false;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<engine::BoxCollider2D> boxCollider;

  static void Describe(engine::ComponentBuilder<EraseLayer>& d) {
    d.Field("useSound", &EraseLayer::useSound).Field("useSoundsVolume", &EraseLayer::useSoundsVolume);
  }

 protected:
  // Keeps the layer in the tool sounds' list of live layers.
  void OnCreate() override;
  void OnRemoved() override;
};
