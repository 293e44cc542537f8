#pragma once

#include <string>
#include <vector>

#include "framework/so_value.h"

namespace Vantor {

// The values read from the earlier version's shared objects, in reading order.
class SharedObject {
 public:
  std::vector<SOValue> values;

  // The first value under `keyword`, or an empty value (no key, type 0).
  SOValue Get(const std::string& keyword) const;
};

}  // namespace Vantor
