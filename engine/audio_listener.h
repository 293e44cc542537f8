#pragma once

namespace engine {

// The listener every sound goes through: a global volume, a pause flag (paused sources keep their
// place) and a mute flag (sources play on, heard at volume 0).
struct AudioListener {
  float volume = 1.0f;
  bool pause = false;
  bool mute = false;
};

}  // namespace engine
