#pragma once

#include <functional>
#include <string>

#include "framework/shared_object.h"
#include "framework/so_reader.h"

namespace Vantor {

// Reads the part of AMF3 that the earlier version's local shared objects use: a flat list of named
// false, true, integer, double and string values. The files are outside input: a damaged file, an
// unsupported marker or a name reference outside the string table stops the reading, keeping the
// entries read before.
class SharedObjectParser {
 public:
  using LogLine = std::function<void(const std::string&)>;

  // Reads one ".sol" file into `so` (log lines to the engine log); returns `so`.
  static SharedObject& Parse(const std::string& filename, SharedObject& so);
  static SharedObject Parse(const std::string& filename);

  // The reading itself, over bytes already held.
  static void Read(SOReader& reader, SharedObject& so, const LogLine& log);
};

}  // namespace Vantor
