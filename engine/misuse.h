#pragma once

#include <string>

namespace engine {

// A refusal of misuse the caller can recover from, in one shape: what was refused and the way out, on
// one error line of the current engine's log ("<refused>: <way out>"; stderr without an engine).
// Broken data still throws; this is for calls at the wrong time or with arguments the callee can
// ignore, where the call is meant to do nothing.
void LogMisuse(const std::string& refused, const std::string& wayOut);

}  // namespace engine

// When `condition` holds: logs the refusal and returns from the calling function, with the value
// given after the two texts, if any.
//   ENGINE_REFUSE_IF(!pairs, "SavedData.SetString: the store is not loaded yet, nothing stored",
//                    "call SavedData.Init first (the main object does at start-up)");
#define ENGINE_REFUSE_IF(condition, refused, wayOut, ...) \
  ENGINE_REFUSE_ON(::engine::LogMisuse, condition, refused, wayOut __VA_OPT__(, ) __VA_ARGS__)

// The same refusal reported by `report(refused, wayOut)`, for a layer with a log channel of its own
// (the renderer's: `RenderLog::Refuse`).
#define ENGINE_REFUSE_ON(report, condition, refused, wayOut, ...) \
  do {                                                            \
    if (condition) {                                              \
      report(refused, wayOut);                                    \
      return __VA_ARGS__;                                         \
    }                                                             \
  } while (false)
