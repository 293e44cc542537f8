#pragma once

namespace engine {

// The listener every sound goes through: a global volume and a pause flag.
struct AudioListener {
  float volume = 1.0f;
  bool pause = false;
};

}  // namespace engine
