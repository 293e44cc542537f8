/*
 * Joins message and date into the console's text, leaving the date's form to ConsoleFormat.
 */
#include "devtools/console/sdk_log.h"

#include "devtools/console/console_format.h"

namespace Kestrova::Utils::Debug::Console {

std::string SDKLog::ConsoleText() const { return message + "\n" + ConsoleFormat::DateTimeText(date) + "\n"; }

}  // namespace Kestrova::Utils::Debug::Console
