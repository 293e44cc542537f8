#include "devtools/debug_console.h"

namespace Kestrova::Utils::Debug::Console {

std::vector<std::string> DebugConsole::version_rows;

void DebugConsole::AddSDKVersion(const std::vector<PackageVersion>* _package_versions) {
  if (!_package_versions) return;
  std::string row;
  for (const auto& version : *_package_versions) row += version.ToString() + "\n";
  version_rows.push_back(std::move(row));
}

}  // namespace Kestrova::Utils::Debug::Console
