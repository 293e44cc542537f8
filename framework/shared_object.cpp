/*
 * Finds a value by linear scan and returns a copy of it.
 */
#include "framework/shared_object.h"

namespace Vantor {

SOValue SharedObject::Get(const std::string& keyword) const {
  for (const auto& value : values)
    if (value.key == keyword) return value;
  return SOValue{};
}

}  // namespace Vantor
