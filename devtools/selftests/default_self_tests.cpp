#include "devtools/selftests/default_self_tests.h"

namespace Kestrova::Utils::Debug::Console {

std::vector<std::unique_ptr<IntegrationTest>> CreateGeneralTests() { return {}; }

}  // namespace Kestrova::Utils::Debug::Console
