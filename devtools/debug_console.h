#pragma once

#include <string>
#include <vector>

#include "core/package_version.h"

namespace Kestrova::Utils::Debug::Console {

// The developer console's static entry points used by the packages. The window and its tabs come
// with the console itself; until then the rows wait here.
class DebugConsole {
 public:
  // The Versions tab's rows, in the order added (each shown with colour index 0).
  static std::vector<std::string> version_rows;

  // A missing list is ignored; otherwise every row's text followed by a line break, as one row.
  static void AddSDKVersion(const std::vector<PackageVersion>* _package_versions);

  static void ResetForTests() { version_rows.clear(); }
};

}  // namespace Kestrova::Utils::Debug::Console
