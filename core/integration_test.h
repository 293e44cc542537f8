#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/integration_test_result.h"

namespace Kestrova::Utils::Debug::Console {
struct IntegrationTestDataRoot;
}

namespace Kestrova {

// The base of every package's self-test. Subclasses override the checks they need (or
// TestIntegration as a whole); the base checks answer Succeeded. The runner sets `integration_data`
// (and, for a listed class that does not exist, `name` and `class_not_found`), then calls
// TestIntegration and GetScriptingSymbolsResults.
class IntegrationTest {
 public:
  using Result = IntegrationTestResult::Result;

  IntegrationTest() = default;
  virtual ~IntegrationTest() = default;

  std::string name;
  bool should_be_enabled = false;
  bool class_not_found = false;
  bool test_passed = false;
  std::vector<std::string> scripting_define_symbols;
  std::vector<std::string> needed_scripting_symbols;
  std::vector<std::string> network_ids;
  std::shared_ptr<const Utils::Debug::Console::IntegrationTestDataRoot> integration_data;

  // The head line (`name`, Failed when any check failed), then one line per check that did not
  // answer Warning.
  virtual std::vector<IntegrationTestResult> TestIntegration();
  virtual Result CheckIfPackagesWereAdded() { return Result::Succeeded; }
  virtual Result CheckIfScriptingSymbolsWereAdded() { return Result::Succeeded; }
  virtual Result CheckIfConfigsWereLoaded() { return Result::Succeeded; }
  virtual Result CheckIfPackagesInitialised() { return Result::Succeeded; }

  // One line per needed symbol: Succeeded when it is among the defined ones, else Failed.
  std::vector<IntegrationTestResult> GetScriptingSymbolsResults() const;
};

}  // namespace Kestrova
