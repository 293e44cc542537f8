/*
 * Collects package versions as text, turning one list per call into one row of the shared vector.
 */
#include "devtools/debug_console.h"

#include "engine/engine_startup.h"

namespace Kestrova::Utils::Debug::Console {

std::vector<std::string> DebugConsole::version_rows;

ENGINE_ON_STARTUP_RESET(&DebugConsole::ResetForTests);

void DebugConsole::AddSDKVersion(const std::vector<PackageVersion>* _package_versions) {
  if (!_package_versions) return;
  std::string row;
  // Versions "a" and "b" give "a\nb\n"; an empty list still adds an empty row.
  for (const auto& version : *_package_versions) row += version.ToString() + "\n";
  version_rows.push_back(std::move(row));
}

}  // namespace Kestrova::Utils::Debug::Console
