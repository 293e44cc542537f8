#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "framework/play_obj.h"

namespace Vantor {

// A client of the cooking scene: comes in, shows its order on the card beside it (at its first
// child), reacts to the served dish and leaves.
class Template48Client : public engine::Component {
  ENGINE_CLASS(Template48Client, engine::Component)

 public:
  std::shared_ptr<PlayObj::ApixSound> perfectSound = std::make_shared<PlayObj::ApixSound>();
  std::shared_ptr<PlayObj::ApixSound> goodSound = std::make_shared<PlayObj::ApixSound>();
  std::shared_ptr<PlayObj::ApixSound> wrongSound = std::make_shared<PlayObj::ApixSound>();

  // Run time.
  engine::Vector2 orderCardArea{0, 0};  // where the order card is shown
  engine::Handle<PlayObj> playObj;
  engine::Handle<engine::AudioSource> audioSource;

  static void Describe(engine::ComponentBuilder<Template48Client>& d);

  // Plays the sound's clip once beside the main camera at full volume; nothing without a clip.
  void PlaySound(const std::shared_ptr<PlayObj::ApixSound>& sound);

 protected:
  void OnCreate() override;
};

}  // namespace Vantor
