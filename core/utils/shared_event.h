#pragma once

#include <mutex>

#include "core/utils/event.h"

namespace Kestrova::Utils {

// An event whose listeners may be added and removed from any thread, also while it is raised.
// Raising calls the listeners outside the lock.
template <class... Args>
using SharedEvent = BasicEvent<std::mutex, Args...>;

}  // namespace Kestrova::Utils
