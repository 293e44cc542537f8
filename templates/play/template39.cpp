/*
 * Runs a scene whose play button trades a rewarded video for coins. A click goes through
 * TryShowVideo and ShowVideo to ShowAd, which asks AdServices for the video and moves `state` to
 * STAT_SHOWING_AD. OnFrame then polls AdServices until the video is over and either pays or just
 * makes the button ready again. The inherited `state` ties the steps together: it blocks clicks
 * during a video and tells OnFrame when to poll.
 */
#include "templates/play/template39.h"

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "framework/audio_player.h"
#include "framework/audio_player_sounds.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "framework/warning_popup.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template39);

using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdServices;

void Template39::OnFirstFrame() {
  Template::OnFirstFrame();
  engine::Object* play = engine::Object::Find("btn_play");
  if (PlayObj* button = play ? play->GetComponent<PlayObj>() : nullptr) {
    btnPlay = button->HandleAs<PlayObj>();
    if (!play->GetComponent<engine::CircleCollider2D>()) play->AddComponent<engine::CircleCollider2D>();
    button->onClick = [this] { TryShowVideo(); };
  }
}

void Template39::TryShowVideo() {
  // A tap while a video shows would otherwise put the button back to ready and lose that video's reward.
  if (state != STAT_ENABLED) return;
  ShowVideo();
}

void Template39::ShowVideo() {
  // The music pauses only after a video has started, so a refused request leaves it playing and
  // needs no resume.
  if (!ShowAd()) {
    engine::Engine::Current().log().Log(kNoVideoLog);
    return;
  }
  PauseSoundtracks(true);
}

bool Template39::ShowAd() {
  // Only the end of this video may pay: a completion left by an earlier ad, or by the orchestrator's
  // give-up, must not be read as this one's.
  AdServices::ad_completed = false;
  if (AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER)) {
    state = STAT_SHOWING_AD;
    return true;
  }
  if (WarningPopup* warning = WarningPopup::InScene()) warning->ShowWarning(true);
  state = STAT_ENABLED;
  return false;
}

void Template39::OnFrame() {
  Template::OnFrame();
  if (state != STAT_SHOWING_AD || AdServices::state() == AdServices::STATE_SHOWING_AD) return;
  // The flag is read and cleared in one go, so one completion pays at most once.
  const bool completed = AdServices::ad_completed;
  AdServices::ad_completed = false;
  if (completed) {
    GiveReward();
  } else {
    PauseSoundtracks(false);
    state = STAT_ENABLED;
  }
}

void Template39::GiveReward() {
  // Without a coin system nothing is paid and no cheer plays, but the music and the button still
  // come back.
  if (CoinSystem* coins = CoinSystem::instance.get()) {
    coins->AddCoins(rewardSize, engine::Vector3(0, 0, 0));
    if (const AudioPlayerSounds* sounds = AudioPlayerSounds::instance.get())
      AudioPlayer::PlayAudioClip(sounds->vantorCheering, coins->audioSource.get(), 1, false, false);
  }
  PauseSoundtracks(false);
  PlayTemplateEffect(PlayObj::Event::CLICK);
  state = STAT_ENABLED;
}

void Template39::PauseSoundtracks(bool pause) {
  const GameManager* manager = GameManager::instance.get();
  if (!manager) return;
  for (const auto& handle : manager->soundtracks)
    if (engine::AudioSource* source = handle.get()) pause ? source->Pause() : source->UnPause();
}

}  // namespace Vantor
