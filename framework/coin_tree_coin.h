#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"
#include "engine/date_time.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/pointer/collider_pointer_listener.h"
#include "engine/render/sprite_renderer.h"

namespace Vantor {

class PlayObj;

// A collectable coin that regrows over real time. The time of its last collection is stored under
// "LastTime" + the name of its own sprite, as the decimal text of the packed local date; a coin without
// a stored time is ripe at once.
class CoinTreeCoin : public engine::Component, public engine::ColliderPointerListener {
  ENGINE_CLASS(CoinTreeCoin, engine::Component)

 public:
  static constexpr const char* TIME_KEY_PREFIX = "LastTime";

  // Scene data.
  float waitToComplete = 0;  // minutes
  int coinsToAdd = 0;
  std::shared_ptr<engine::AudioClip> clickSound;
  float clickSoundVolume = 1;
  engine::Handle<engine::SpriteRenderer> progressbarSprite;

  bool completed = false;
  engine::Handle<engine::Object> progressBarObj;
  float startingSpriteSize = 0;
  engine::DateTime timeToWaitFrom;
  engine::Vector3 startingScale{0, 0, 0};
  engine::Vector3 startingPosition{0, 0, 0};
  engine::Handle<PlayObj> playObj;

  static void Describe(engine::ComponentBuilder<CoinTreeCoin>& d) {
    d.Field("waitToComplete", &CoinTreeCoin::waitToComplete)
        .Field("coinsToAdd", &CoinTreeCoin::coinsToAdd)
        .Field("clickSound", &CoinTreeCoin::clickSound)
        .Field("clickSoundVolume", &CoinTreeCoin::clickSoundVolume)
        .Field("progressbarSprite", &CoinTreeCoin::progressbarSprite);
  }

  // Takes the sprite renderer of the first child of `bar` as the fill sprite.
  void SetProgressBar(engine::Object& bar);
  void EnableColliders(bool enable);

  // The stored form of a local date-time, and back (a missing or bad text reads as year 1).
  static std::string TimeText(const engine::DateTime& local);
  static engine::DateTime ParseTimeText(const std::string& text);
  // "LastTime" + the name of the coin's own sprite.
  std::string StorageKey() const;

  void OnColliderPressed() override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  double MinutesWaited() const;
  bool HasClickAnimation();
  // The play object's click animation ran to its end.
  bool ClickAnimationEnded();
};

}  // namespace Vantor
