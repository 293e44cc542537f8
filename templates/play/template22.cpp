/*
 * Runs a scene that is watched rather than played. The first frame puts the scene into the timer
 * state and wires both buttons to the same handler. OnFrame counts down, then either shows the
 * next button and waits, or moves on to waiting for the sounds.
 */
#include "templates/play/template22.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "framework/audio_player.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template22);

namespace {

PlayObj* PlayObjOf(const char* name) {
  engine::Object* obj = engine::Object::Find(name);
  return obj ? obj->GetComponent<PlayObj>() : nullptr;
}

}  // namespace

void Template22::OnFirstFrame() {
  Template::OnFirstFrame();
  // Set after the base's first frame, so that this state is the one OnFrame starts from.
  state = STAT_WAIT_FOR_TIMER_END;
  if (PlayObj* next = PlayObjOf("btn_next")) {
    nextButton = next->HandleAs<PlayObj>();
    next->SetVisible(false);
    next->onClick = [this] { OnNextButtonCLick(); };
  }
  if (PlayObj* skip = PlayObjOf("btn_skip")) {
    skipButton = skip->HandleAs<PlayObj>();
    skip->onClick = [this] { OnNextButtonCLick(); };
    if (!skip->object().GetComponent<engine::Collider2D>()) skip->object().AddComponent<engine::BoxCollider2D>();
  }
}

void Template22::OnFrame() {
  Template::OnFrame();
  if (state == STAT_WAIT_FOR_TIMER_END) {
    // With the default timer of 0 this wait is over in the first frame that gets here.
    sceneTimer -= engine::Engine::Current().time().deltaTime;
    if (sceneTimer <= 0) {
      if (!nextButton) {
        state = STAT_WAIT_FOR_SOUND_END;
      } else if (PlayObj* next = nextButton.get(); next && !next->visible) {
        next->SetVisible(true);
        state = STAT_WAITING_NEXT;
      }
    }
  }
  // Tested separately rather than as an else, so a timer that runs out in silence ends the scene
  // in that same frame.
  if (state == STAT_WAIT_FOR_SOUND_END && CheckIfSoundsEnded()) PlayEndAnimationsAndSounds();
}

bool Template22::CheckIfSoundsEnded() const { return !AudioPlayer::IsAudioPlaying(); }

void Template22::PlayEndAnimationsAndSounds() {
  // A second way out taken while play already ends (a skip and a next in one frame) raises nothing more.
  if (state != STAT_TIMEOUT && state != STAT_COMPLETED) IncreaseStatusBarOnCorrectAction();
  Template::PlayEndAnimationsAndSounds();
}

}  // namespace Vantor
