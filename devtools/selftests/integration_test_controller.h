#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/integration_test.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace Kestrova::Utils::Debug::Console {

class ContentIntegrationTest;
struct IntegrationTestDataRoot;

// Runs the general self-tests and the ones the build's list "Kestrova/integration_tests" names,
// again and again on a doubling timer (after 5 s, then 10, 20, ...) until one attempt has no
// Failed head row, and shows them on the console's "Integration tests" tab.
class IntegrationTestController : public engine::Component {
  ENGINE_CLASS(IntegrationTestController, engine::Component)

 public:
  static constexpr const char* kTestListResource = "Kestrova/integration_tests";
  static constexpr const char* kInvalidListText = "Integration test list missing or invalid";

  // The tab to fill; when unset, the console's own tab.
  engine::Handle<ContentIntegrationTest> content;
  std::vector<std::unique_ptr<IntegrationTest>> integration_tests;
  float timer = 5;
  float next_timer = 10;
  bool all_tests_passed = false;

  static void Describe(engine::ComponentBuilder<IntegrationTestController>& d);

  // Builds `integration_tests` from the general tests and the list.
  void GetTests();
  // One run of every test; shows the rows and the symbol block.
  void RunAttempt();

  // The list parsed from JSON text; throws std::runtime_error when it is not of the list's form.
  static std::shared_ptr<IntegrationTestDataRoot> ParseList(const std::string& _text);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  ContentIntegrationTest* Tab();
};

}  // namespace Kestrova::Utils::Debug::Console
