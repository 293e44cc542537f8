#pragma once

namespace Kestrova::Indicators {

// The player's persistent toggles.
enum class IndicatorType : int { Music = 0, Sounds = 1, Vibration = 2 };

// "Music", "Sounds", "Vibration".
const char* IndicatorTypeName(IndicatorType type);

}  // namespace Kestrova::Indicators
