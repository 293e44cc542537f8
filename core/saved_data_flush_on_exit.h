#pragma once

#include "engine/engine.h"
#include "engine/engine_module.h"

namespace Kestrova {

// Keeps an engine alive until the saves queued on it have been written: the save tasks run on a
// worker and use the engine's log, settings and HTTP client, so an engine that goes away (the game
// quitting right after a change, a test ending) first waits for them. Nothing is lost at exit.
class SavedDataFlushOnExit : public engine::EngineModule {
 public:
  explicit SavedDataFlushOnExit(engine::Engine&) {}
  ~SavedDataFlushOnExit() override;
};

}  // namespace Kestrova
