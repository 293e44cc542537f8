#pragma once

#include <string>

#include "engine/date_time.h"
#include "engine/log.h"

namespace Kestrova::Utils::Debug::Console {

// One captured engine message, with the scene that was active and the local time when it arrived.
struct DebugLog {
  // The console's severity numbers (they index the rows' colours).
  static constexpr int kError = 0;
  static constexpr int kAssert = 1;
  static constexpr int kWarning = 2;
  static constexpr int kLog = 3;
  static constexpr int kException = 4;

  // Fills the scene name and the time from the current engine (empty and the epoch without one).
  DebugLog(std::string _logString, std::string _stackTrace, int _type);

  static int SeverityOf(engine::LogType type);

  std::string sceneName;
  engine::DateTime time;
  std::string logString;
  std::string stackTrace;
  int type = kLog;
};

}  // namespace Kestrova::Utils::Debug::Console
