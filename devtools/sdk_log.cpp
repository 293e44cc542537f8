/*
 * Formats a log entry for display: the message, then a zero-padded timestamp on its own line,
 * ending in a newline.
 */
#include "devtools/sdk_log.h"

#include <cstdio>

namespace Kestrova::Utils::Debug::Console {

std::string SDKLog::ConsoleText() const {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d", date.Year(), date.Month(), date.Day(),
                date.Hour(), date.Minute(), date.Second(), date.Millisecond());
  return message + "\n" + stamp + "\n";
}

}  // namespace Kestrova::Utils::Debug::Console
