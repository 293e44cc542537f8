/*
 * Dumps one catalogue game as text by visiting its record's fields in a single generic pass.
 */
#include "club/config/subscription_screen_raw_game_data.h"

#include <type_traits>

namespace Kestrova::Subscription::Config {

std::string SubscriptionScreenRawGameData::ToString() const {
  std::string text;
  ForEachField(*this, [&text](std::string_view key, const auto& value) {
    if (!text.empty()) text += '\n';
    text.append(key);
    text += ": ";
    // Appended directly, a bool would convert to a raw character with code 0 or 1.
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
      text += value ? "True" : "False";
    else
      text += value;
  });
  return text;
}

}  // namespace Kestrova::Subscription::Config
