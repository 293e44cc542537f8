#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/uri.h"

namespace Kestrova::DeepLinking {

class UriExtensions {
 public:
  // The query parameters of a link, undecoded: every "?" or "&" followed by a name (a letter, digit
  // or "_", then those or ".") and "=" with a value of at least one character up to the next "?" or
  // "&", over the path and query (not the fragment). None when a name is given twice.
  static std::optional<std::map<std::string, std::string>> ParseQueryString(const engine::Uri& uri);
};

}  // namespace Kestrova::DeepLinking
