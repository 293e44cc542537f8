#pragma once

#include <string>
#include <vector>

#include "devtools/selftests/integration_test_data_root.h"

namespace Kestrova::Utils::Debug::Console {

// The package scripting symbols this build was compiled with (the GEN_ definitions the build sets
// per package), in a fixed order.
const std::vector<std::string>& BuildScriptingSymbols();

// Whether the list has an entry with exactly this argument that is enabled.
bool ArgumentEnabled(const IntegrationTestDataRoot* _root, const std::string& _argument);
// The first entry with this argument; null when there is none.
const IntegrationTestDataRoot::Entry* FirstEntry(const IntegrationTestDataRoot* _root, const std::string& _argument);

}  // namespace Kestrova::Utils::Debug::Console
