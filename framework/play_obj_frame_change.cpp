// The frame change of the play object: a scene that saved a look ("change_frame_scene_id_" + scene
// id, written when the scene faded in) makes the object start on the skeleton animation of that look,
// or back on the first one once the configured minutes have passed.

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "core/saved_data.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/clock.h"
#include "engine/date_time.h"
#include "engine/engine.h"
#include "framework/play_obj.h"

namespace Vantor {

namespace {

// Seconds since 1970-01-01 UTC as the template stores them: through a float, rounded down.
double StoredStyleNow() {
  const auto& clock = engine::Engine::Current().clock();
  const double sinceEpoch = static_cast<double>(clock.UtcNow().Ticks() - engine::DateTime::kUnixEpochTicks) /
                            static_cast<double>(engine::DateTime::kTicksPerSecond);
  return static_cast<double>(std::floor(static_cast<float>(sinceEpoch)));
}

// The seconds after the first "," of "scene id,seconds"; none when they do not read.
std::optional<long long> StoredSeconds(const std::string& value) {
  const auto comma = value.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const char* first = value.data() + comma + 1;
  const char* last = value.data() + value.size();
  long long seconds = 0;
  const auto [ptr, error] = std::from_chars(first, last, seconds);
  if (error != std::errc() || ptr != last) return std::nullopt;
  return seconds;
}

}  // namespace

void PlayObj::InitChangeFrame() {
  const std::string key = "change_frame_scene_id_" + changeFrameOnScene;
  if (!Kestrova::SavedData::HasKey(key)) return;
  auto* skeleton = skeletonAnimation.get();
  if (!skeleton || !skeleton->valid()) return;

  int index = -1;
  if (goToFirstFrameAfterMinutes != 0) {
    const auto since = StoredSeconds(Kestrova::SavedData::GetString(key, ""));
    if (since && static_cast<double>(goToFirstFrameAfterMinutes) * 60 < StoredStyleNow() - static_cast<double>(*since))
      index = 0;
  }
  if (index < 0 && changeFrameIndex >= 1 && changeFrameIndex <= skeleton->animationCount()) index = changeFrameIndex - 1;
  if (index < 0) return;
  const auto* animation = skeleton->GetAnimation(index);
  if (!animation) return;
  skeleton->SetAnimation(0, animation->name, loopInitAnimation);
}

}  // namespace Vantor
