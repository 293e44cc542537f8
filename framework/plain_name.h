#pragma once

#include <string>

namespace Vantor {

// A name used as one element of a path the game builds (a record type or key, a copied image, a
// folder): not empty, no separator, not "." or "..", no NUL.
inline bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace Vantor
