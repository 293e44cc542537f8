#pragma once

#include <string>

namespace Kestrova::DeepLinking {

// The mark of a handler method: its route.
struct DLRouteAttribute {
  std::string route;
};

}  // namespace Kestrova::DeepLinking
