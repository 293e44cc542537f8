/*
 * Runs a daily reward scene whose streak is kept in saved data. CheckSkip works out the streak day
 * and either skips the scene or leaves it to play, and OnFirstFrame relies on that decision having
 * been made. CheckIfRewardsIsCollected then sets the card markers and wires the card of the day. A
 * tap on that card or on the button goes through OnCollectReward to CollectMoney, which pays,
 * marks the bonus as collected and saves the streak. OnFrame ends the scene once sounds and
 * animations are over.
 */
#include "templates/play/template32.h"

#include <optional>
#include <string>

#include "animation/scripted_animations/animation_settings.h"
#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "core/saved_data.h"
#include "engine/clock.h"
#include "engine/component_registry.h"
#include "engine/culture_info.h"
#include "engine/date_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/number_parser.h"
#include "engine/object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/text/text_mesh.h"
#include "engine/transform.h"
#include "framework/audio_player.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template32);

using Kestrova::SavedData;
using Kestrova::ScriptedAnimations::AnimationSettings;
using Kestrova::ScriptedAnimations::ScriptedAnimation;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;

namespace {

PlayObj* PlayObjOf(const std::string& name) {
  engine::Object* obj = engine::Object::Find(name);
  return obj ? obj->GetComponent<PlayObj>() : nullptr;
}

std::string Card(int day) { return "rw" + std::to_string(day); }

// An empty result keeps unreadable text apart from a real 0.
std::optional<int> ParseNumber(const std::string& text) {
  int value = 0;
  if (!engine::NumberParser::TryParseInt(text, engine::CultureInfo::CurrentCulture(), value)) return std::nullopt;
  return value;
}

// The stored day value of `key`; none when it is missing or, logged, when it is not a number.
std::optional<int> StoredDay(const std::string& key) {
  const std::optional<std::string> text = SavedData::GetString(key, std::nullopt);
  if (!text) return std::nullopt;
  const std::optional<int> value = ParseNumber(*text);
  if (!value)
    engine::Engine::Current().log().Warning("Template32.CheckSkip: the stored \"" + key +
                                            "\" is not a number; it counts as missing: " + text->substr(0, 64));
  return value;
}

// Asks whether the clip exists before loading it, so a missing one gives null, which CollectMoney
// takes as no sound.
std::shared_ptr<engine::AudioClip> ClipResource(const std::string& name) {
  auto& resources = engine::Engine::Current().resources();
  return resources.Exists<engine::AudioClip>(name) ? resources.Load<engine::AudioClip>(name) : nullptr;
}

}  // namespace

int Template32::Today() {
  // The integer division drops the time of day, so the value changes at midnight UTC, not local
  // midnight: any moment of 1970-01-02 UTC gives 1.
  const std::int64_t ticks = engine::Engine::Current().clock().UtcNow().Ticks() - engine::DateTime::kUnixEpochTicks;
  return static_cast<int>(ticks / engine::DateTime::kTicksPerDay);
}

// ---- Creation: the streak, and the skip of a day already collected ----

void Template32::CheckSkip() {
  const int today = Today();
  if (SavedData::HasKey(kDaysInARowKey)) {
    if (const std::optional<int> days = StoredDay(kDaysInARowKey)) {
      daysInRow = *days;
      nextDay = StoredDay(kNextDayKey).value_or(0);
    }
  }
  // 0 stands for no usable record. Setting nextDay to today sends a first visit through the branch
  // below, which makes it day 1.
  if (nextDay == 0) {
    daysInRow = 0;
    nextDay = today;
  }
  // With a stored streak of 3 and a next day of 20000, a visit on day 20000 gives streak 4 and
  // next day 20001. On day 19999 the reward has already been taken and the scene is skipped; on
  // day 20001 a day was missed and the streak restarts at 1.
  if (nextDay == today) {
    if (daysInRow < kCards) ++daysInRow;
    nextDay = today + 1;
  } else if (today < nextDay) {
    CheckIfRewardsIsCollected();
    activeInstance = HandleAs<Template>();
    if (GameManager* manager = GameManager::instance.get()) manager->ForceOverlayAlpha(1);
    SetObjectsActive(false);
    state = STAT_SKIP;
  } else {
    daysInRow = 1;
    nextDay = today + 1;
  }
}

void Template32::OnCreate() {
  Template::OnCreate();
  for (auto* sprite : engine::Engine::Current().FindComponentsOfType<engine::SpriteRenderer>())
    if (sprite->object().name() == "gameplay_obj") sprite->object().SetActive(false);
}

void Template32::OnFirstFrame() {
  if (state == STAT_SKIP) return;
  Template::OnFirstFrame();
  collectSound = ClipResource("Vantor_Cheering");
  if (PlayObj* collect = PlayObjOf("btn_collect")) {
    btnCollect = collect->HandleAs<PlayObj>();
    collect->object().AddComponent<engine::BoxCollider2D>();
    collect->onClick = [this] { OnCollectReward(); };
  }
  if (PlayObj* home = PlayObjOf("btn_home")) {
    btnHome = home->HandleAs<PlayObj>();
    home->SetVisible(false);
  }
  CheckIfRewardsIsCollected();
}

void Template32::OnFrame() {
  Template::OnFrame();
  // The scene stays open until the reward is taken, however long that lasts, and then lets the
  // collect sound and effects finish.
  if (state == STAT_ENABLED && dailyBonusCollected && SoundsAndAnimationsEndedIn()) state = STAT_TIMEOUT;
}

// ---- Cards ----

void Template32::CheckIfRewardsIsCollected() {
  for (int day = 1; day <= kCards; ++day) {
    engine::Object* marker = engine::Object::Find(Card(day) + "/collected");
    // A card without a marker object is passed over entirely, so the card of the day needs one to
    // be wired as well. On streak day 4 the markers of cards 1 to 3 show, those of 4 to 7 are
    // hidden, and only card 4 goes on to the steps below.
    if (!marker) continue;
    if (day < daysInRow) {
      marker->SetActive(true);
      continue;
    }
    marker->SetActive(false);
    if (day != daysInRow) continue;
    PlayObj* card = PlayObjOf(Card(day));
    rewardCard = card ? card->HandleAs<PlayObj>() : engine::Handle<PlayObj>();
    if (!card) continue;
    AddIdleAnimation(*card);
    engine::Transform& t = card->transform();
    const engine::Vector3 at = t.position();
    t.SetPosition(engine::Vector3(at.x, at.y, at.z - 0.02f));
    // A play object that already keeps its own logical position gets the same shift, so that the
    // two positions stay in step.
    if (card->logicalTransformTaken()) {
      engine::Vector3 logical = card->position();
      logical.z -= 0.02f;
      card->SetPosition(logical);
    }
    card->object().AddComponent<engine::BoxCollider2D>();
    card->onClick = [this] { OnCollectReward(); };
    // The default click is filled in only where the card brings no clip of its own.
    if (!card->clickSound) card->clickSound = std::make_shared<PlayObj::ApixSound>();
    if (!card->clickSound->audioClip) card->clickSound->audioClip = ClipResource("Vantor_Click");
  }
}

void Template32::AddIdleAnimation(PlayObj& playObj) {
  // An existing controller is left alone, so a card with its own animations keeps them and a
  // second call adds nothing.
  if (playObj.object().GetComponent<ScriptedAnimationController>()) return;
  auto* controller = playObj.object().AddComponent<ScriptedAnimationController>();
  std::shared_ptr<ScriptedAnimation> pulsate =
      ScriptedAnimation::Create(ScriptedAnimation::QualifiedClassName("_pulsate"));
  if (!pulsate) return;
  auto settings = std::make_shared<AnimationSettings>("_pulsate", "idle_ani", 0.2f, 3.0f, 0.0f, 0.0f, false, false,
                                                      false, false, true, false, engine::Vector2(0.1f, 0.1f),
                                                      engine::Vector2(0, 0), engine::Vector2(0, 0));
  // The slot ties the animation to the IDLE event, which is raised by hand at the end; the
  // settings and the animation must be in place before that.
  settings->slot = PlayObj::Event::IDLE;
  pulsate->SetSettings(settings);
  controller->SetAnimation(pulsate);
  playObj.TriggerEvent(PlayObj::Event::IDLE);
}

// ---- Collecting ----

void Template32::OnCollectReward() {
  // The card and the button both lead here, and the flag set by CollectMoney stops the second of
  // them from paying again.
  if (state != STAT_ENABLED || dailyBonusCollected) return;
  CollectMoney();
  PlayTemplateEffect(PlayObj::Event::CLICK);
}

void Template32::CollectMoney() {
  const std::string card = Card(daysInRow);
  CoinSystem* coins = CoinSystem::instance.get();
  engine::Object* rewardText = engine::Object::Find(card + "/reward_text");
  PlayObj* paying = rewardCard.get();
  if (coins && rewardText && paying) {
    // The amount is read from the text shown on the card, so editing that text changes what is
    // paid.
    const auto* text = rewardText->GetComponent<engine::TextMesh>();
    const std::string amount = text ? text->text : std::string();
    if (const std::optional<int> value = ParseNumber(amount))
      coins->AddCoins(*value, paying->transform().position());
    else
      engine::Engine::Current().log().Warning("Template32.CollectMoney: the reward text of \"" + card +
                                              "\" is not a number; it pays nothing: " + amount.substr(0, 64));
  }
  if (collectSound) {
    auto* source = object().AddComponent<engine::AudioSource>();
    audioSource = source->HandleAs<engine::AudioSource>();
    AudioPlayer::PlayAudioClip(collectSound, source, 1, true, false);
  }
  dailyBonusCollected = true;
  // These are the values CheckSkip worked out, not fresh ones, so a scene left open past midnight
  // still records the day it was opened. Leaving without collecting writes nothing, and a return
  // on the same day arrives at the same streak day.
  SavedData::SetInt(kNextDayKey, nextDay);
  SavedData::SetInt(kDaysInARowKey, daysInRow);
  if (PlayObj* collect = btnCollect.get())
    if (auto* collider = collect->object().GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
}

}  // namespace Vantor
