/*
 * Runs a package's four checks in a fixed order and collects their answers as report lines under a
 * head line. Subclasses supply the answers by overriding the checks; the texts and the overall
 * result are decided here. The scripting symbols report is separate and does not affect the head
 * line.
 */
#include "core/integration_test.h"

#include <algorithm>

namespace Kestrova {

std::vector<IntegrationTestResult> IntegrationTest::TestIntegration() {
  // Cleared so that a repeated run does not list identifiers from the previous one.
  network_ids.clear();
  std::vector<IntegrationTestResult> results;
  results.emplace_back(name, Result::Succeeded);
  // No checks run for a missing class; the report is just the failed head and this line.
  if (class_not_found) {
    results.emplace_back("Could not find test class", Result::Failed);
    results[0].result = Result::Failed;
    return results;
  }

  bool failed = false;
  auto add = [&](Result answer, const std::string& on_failed, const std::string& on_succeeded) {
    // A Warning adds no line and does not fail the test.
    if (answer == Result::Warning) return;
    failed = failed || answer == Result::Failed;
    results.emplace_back(answer == Result::Failed ? on_failed : on_succeeded, answer);
  };
  add(CheckIfPackagesWereAdded(), "Packages were not added", "Packages were added");
  add(CheckIfScriptingSymbolsWereAdded(), "Scripting symbols were not added", "Scripting symbols were added");
  // The check runs before the texts are built, so identifiers that an override collects in
  // `network_ids` appear in them. With "a" and "b" a success reads "Configs were loaded\nNetwork
  // Ids:\na\nb".
  const Result configs = CheckIfConfigsWereLoaded();
  auto with_ids = [this](std::string text, const char* header) {
    if (network_ids.empty()) return text;
    text += header;
    for (const auto& id : network_ids) text += "\n" + id;
    return text;
  };
  add(configs, with_ids("Configs were not loaded", "\nInfo:"), with_ids("Configs were loaded", "\nNetwork Ids:"));
  add(CheckIfPackagesInitialised(), "Packages were not initialised", "Packages were initialised");

  // The head was added first as a placeholder, as its result is known only now.
  results[0].result = failed ? Result::Failed : Result::Succeeded;
  return results;
}

std::vector<IntegrationTestResult> IntegrationTest::GetScriptingSymbolsResults() const {
  std::vector<IntegrationTestResult> results;
  for (const auto& symbol : needed_scripting_symbols) {
    const bool defined =
        std::find(scripting_define_symbols.begin(), scripting_define_symbols.end(), symbol) != scripting_define_symbols.end();
    results.emplace_back(symbol, defined ? Result::Succeeded : Result::Failed);
  }
  return results;
}

}  // namespace Kestrova
