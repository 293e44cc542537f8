#pragma once

#include <string>

#include "core/sdk_debug.h"
#include "engine/date_time.h"

namespace Kestrova::Utils::Debug::Console {

// One SDK log line: the service, the message and the local time at which it was logged.
struct SDKLog {
  SDKLog(SDKDebug::ServiceName _service_name, std::string _message, engine::DateTime _date)
      : service_name(_service_name), message(std::move(_message)), date(_date) {}

  SDKDebug::ServiceName service_name;
  std::string message;
  engine::DateTime date;

  // The console's form: message, line break, date "yyyy-MM-dd HH:mm:ss.fff", line break.
  std::string ConsoleText() const;
};

}  // namespace Kestrova::Utils::Debug::Console
