#pragma once

#include <memory>
#include <vector>

#include "core/integration_test.h"

namespace Kestrova::Utils::Debug::Console {

// The general self-tests every run starts with, in run order, named.
std::vector<std::unique_ptr<IntegrationTest>> CreateGeneralTests();

}  // namespace Kestrova::Utils::Debug::Console
