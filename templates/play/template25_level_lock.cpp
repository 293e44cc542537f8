/*
 * Settles once, at the first frame, whether the badge stays, and from then on only answers
 * presses: the release handler reaches the link through the parent transform and leaves out
 * whichever part of the feedback is not there.
 */
#include "templates/play/template25_level_lock.h"

#include <string>

#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/text/text_mesh.h"
#include "engine/transform.h"
#include "framework/audio_player.h"
#include "framework/audio_player_sounds.h"
#include "framework/level_up_system.h"
#include "framework/play_obj.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template25LevelLock);

void Template25LevelLock::OnFirstFrame() {
  const LevelUpSystem* levels = LevelUpSystem::instance.get();
  // The limit itself counts as unlocked: with levelToLock 5 a player at level 4 keeps the badge
  // and one at level 5 loses it.
  if (!levels || levels->currentLevel >= levelToLock) {
    engine::Remove(&object());
    return;
  }
  if (auto* text = object().GetComponentInChildren<engine::TextMesh>(true)) text->text = std::to_string(levelToLock);
}

void Template25LevelLock::OnColliderReleased() {
  if (engine::Transform* parent = transform().parent())
    if (auto* animations = parent->object().GetComponent<Kestrova::ScriptedAnimations::ScriptedAnimationController>())
      animations->PlayAnimationSlot(PlayObj::Event::CLICK);
  if (const AudioPlayerSounds* sounds = AudioPlayerSounds::instance.get())
    AudioPlayer::PlayAudioClip(sounds->vantorWrong, nullptr, 1, false, false);
}

}  // namespace Vantor
