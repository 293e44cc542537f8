#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/handle.h"
#include "engine/physics/box_collider_2d.h"

// A picture of a painting scene that the player reveals with tools. So far it carries the fields tools
// and tool sounds read and records the calls it receives; strokes, coverage and completion join it
// with the drawing layer itself.
class DrawLayer : public engine::Component {
  ENGINE_CLASS(DrawLayer, engine::Component)

 public:
  int toolRelation = 0;  // a tool with the same `layerRelation` draws on it
  std::shared_ptr<engine::AudioClip> useSound;
  float useSoundVolume = 1;
  bool showOnStart = false;
  bool isDone = false;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<engine::BoxCollider2D> boxCollider;
  engine::Handle<engine::Camera> cam;               // the private stroke camera
  engine::Handle<engine::Camera> completionCamera;  // renders the layer for the coverage check

  // "PlayDrawEffect()", "StopDrawEffect()", "EraseWholeLayer()", oldest first. Stands for the drawing
  // layer's painting, not built yet, and goes when it lands.
  std::vector<std::string> recordedCalls;

  static void Describe(engine::ComponentBuilder<DrawLayer>& d) {
    d.Field("toolRelation", &DrawLayer::toolRelation)
        .Field("useSound", &DrawLayer::useSound)
        .Field("useSoundVolume", &DrawLayer::useSoundVolume)
        .Field("showOnStart", &DrawLayer::showOnStart)
        .Field("audioSource", &DrawLayer::audioSource)
        .Field("boxCollider", &DrawLayer::boxCollider)
        .Field("cam", &DrawLayer::cam)
        .Field("completionCamera", &DrawLayer::completionCamera);
  }

  void PlayDrawEffect() { recordedCalls.push_back("PlayDrawEffect()"); }
  void StopDrawEffect() { recordedCalls.push_back("StopDrawEffect()"); }
  void EraseWholeLayer() { recordedCalls.push_back("EraseWholeLayer()"); }

 protected:
  // Keeps the layer in the tool sounds' list of live layers.
  void OnCreate() override;
  void OnRemoved() override;
};
