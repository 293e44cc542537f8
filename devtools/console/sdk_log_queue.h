#pragma once

#include <cstddef>

#include "devtools/console/bounded_log_queue.h"
#include "devtools/console/sdk_log.h"

namespace Kestrova::Utils::Debug::Console {

// The SDK log lines not yet shown by the console's SDK Debugging Logs tab, newest first.
class SDKLogQueue : public BoundedLogQueue<SDKLog> {
 public:
  static constexpr std::size_t kDefaultCapacity = 1000;
  explicit SDKLogQueue(std::size_t capacity = kDefaultCapacity) : BoundedLogQueue<SDKLog>(capacity) {}
};

}  // namespace Kestrova::Utils::Debug::Console
