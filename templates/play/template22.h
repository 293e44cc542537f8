#pragma once

#include "engine/handle.h"
#include "framework/play_obj.h"
#include "framework/template.h"

namespace Vantor {

// The watch-and-listen scene: its animations and sounds play for `sceneTimer` seconds; then a next
// button shows and waits for the player, or, without one, the scene ends once its sounds are over. A
// skip button ends it at any time. Watching to the end counts as one correct action.
class Template22 : public Template {
  ENGINE_CLASS(Template22, Template)

 public:
  static constexpr int STAT_WAIT_FOR_TIMER_END = 100;
  static constexpr int STAT_WAIT_FOR_SOUND_END = 101;

  // Run time.
  engine::Handle<PlayObj> nextButton;
  engine::Handle<PlayObj> skipButton;
  // Scene data: seconds before the scene may end; counts down.
  float sceneTimer = 0;

  static void Describe(engine::ComponentBuilder<Template22>& d) { d.Field("sceneTimer", &Template22::sceneTimer); }

  // No sound started with an end check still plays.
  bool CheckIfSoundsEnded() const;
  // The status bars of a correct action rise (once per end), then the base ends play.
  void PlayEndAnimationsAndSounds() override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Vantor
