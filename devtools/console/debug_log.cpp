/*
 * Builds the record of one captured message, stamping it with the active scene's name and the
 * engine clock's time, and maps engine log types to the console's severity numbers.
 */
#include "devtools/console/debug_log.h"

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace Kestrova::Utils::Debug::Console {

DebugLog::DebugLog(std::string _logString, std::string _stackTrace, int _type)
    : logString(std::move(_logString)), stackTrace(std::move(_stackTrace)), type(_type) {
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine& engine = engine::Engine::Current();
  sceneName = engine.scenes().activeScene().name();
  time = engine.clock().Now();
}

int DebugLog::SeverityOf(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
      return kError;
    case engine::LogType::Assert:
      return kAssert;
    case engine::LogType::Warning:
      return kWarning;
    case engine::LogType::Exception:
      return kException;
    case engine::LogType::Log:
      // Log leaves the switch here, so it and a value outside the listed types both end as kLog.
      break;
  }
  return kLog;
}

}  // namespace Kestrova::Utils::Debug::Console
