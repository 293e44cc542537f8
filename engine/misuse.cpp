/*
 * Writes a refusal as one error line, choosing the output at each call, so it works with or
 * without an engine.
 */
#include "engine/misuse.h"

#include <iostream>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

void LogMisuse(const std::string& refused, const std::string& wayOut) {
  const std::string line = refused + ": " + wayOut;
  if (Engine::HasCurrent())
    Engine::Current().log().Error(line);
  else
    std::cerr << line << "\n";
}

}  // namespace engine
