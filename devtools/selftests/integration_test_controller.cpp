/*
 * Fills a list of self-tests and runs them in attempts until one attempt has no failure. On the
 * first frame GetTests reads the JSON list and builds integration_tests, general tests first;
 * OnFrame then counts the timer down and calls RunAttempt once it drops below zero. An attempt
 * over an empty integration_tests would count as passed, so the tests must be in place before the
 * first one. The tab is optional: without one the tests still run and only the display is skipped.
 */
#include "devtools/selftests/integration_test_controller.h"

#include <cxxabi.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "core/utils/time_utils.h"
#include "devtools/console/console.h"
#include "devtools/console/debug_console.h"
#include "devtools/selftests/content_integration_test.h"
#include "devtools/selftests/default_self_tests.h"
#include "devtools/selftests/integration_test_data_root.h"
#include "engine/class_registry.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/text_asset.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(IntegrationTestController);

namespace {

using Result = IntegrationTestResult::Result;

// Stands in the run for a list that is missing, unreadable or names a class that is no self-test:
// always Failed, so the run never finishes with it.
class InvalidListTest : public IntegrationTest {
 public:
  std::vector<IntegrationTestResult> TestIntegration() override {
    return {{IntegrationTestController::kInvalidListText, Result::Failed}};
  }
};

// Falls back to the mangled name when demangling fails. __cxa_demangle allocates its result with
// malloc, so it is copied and then freed here; free accepts the null of a failed call.
std::string Demangled(const char* mangled) {
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return out;
}

}  // namespace

void IntegrationTestController::Describe(engine::ComponentBuilder<IntegrationTestController>& d) {
  d.Field("content", &IntegrationTestController::content);
}

std::shared_ptr<IntegrationTestDataRoot> IntegrationTestController::ParseList(const std::string& _text) {
  // With exceptions switched off a syntax error yields a discarded value, which is no object, so
  // bad JSON and a wrong top-level type end in the same throw.
  const nlohmann::json document = nlohmann::json::parse(_text, nullptr, false);
  if (!document.is_object()) throw std::runtime_error("the test list is not a JSON object");
  auto root = std::make_shared<IntegrationTestDataRoot>();
  const auto data = document.find("data");
  if (data == document.end()) return root;
  if (!data->is_array()) throw std::runtime_error("the test list's \"data\" is not an array");
  for (const auto& item : *data) {
    if (!item.is_object()) throw std::runtime_error("a test list entry is not an object");
    IntegrationTestDataRoot::Entry entry;
    // An absent key keeps the entry's default: {"test_class": "X"} parses with an empty argument
    // and enabled false, so GetTests passes over it.
    auto read_string = [&item](const char* key, std::string& out) {
      const auto field = item.find(key);
      if (field == item.end()) return;
      if (!field->is_string()) throw std::runtime_error(std::string("test list entry field ") + key + " is not text");
      out = field->get<std::string>();
    };
    read_string("argument", entry.argument);
    read_string("test_class", entry.test_class);
    if (const auto enabled = item.find("enabled"); enabled != item.end()) {
      if (!enabled->is_boolean()) throw std::runtime_error("test list entry field enabled is not true or false");
      entry.enabled = enabled->get<bool>();
    }
    root->data.push_back(std::move(entry));
  }
  return root;
}

void IntegrationTestController::GetTests() {
  integration_tests.clear();
  auto& log = engine::Engine::Current().log();
  auto& resources = engine::Engine::Current().resources();
  std::shared_ptr<IntegrationTestDataRoot> root;
  std::string problem;
  if (!resources.Exists<engine::TextAsset>(kTestListResource)) {
    log.Log("No test integration data file found!");
    problem = "missing";
  } else if (auto asset = resources.Load<engine::TextAsset>(kTestListResource); !asset) {
    problem = "unreadable";
  } else {
    try {
      root = ParseList(asset->text);
    } catch (const std::exception& e) {
      problem = e.what();
    }
  }
  if (!root) root = std::make_shared<IntegrationTestDataRoot>();

  const std::shared_ptr<const IntegrationTestDataRoot> shared = root;
  for (auto& test : CreateGeneralTests()) {
    test->integration_data = shared;
    integration_tests.push_back(std::move(test));
  }

  // Listed tests are held back until the whole list has been checked: one entry naming a
  // registered class that is no self-test drops them all, and InvalidListTest takes their place.
  std::vector<std::unique_ptr<IntegrationTest>> listed;
  const auto& registry = engine::ClassRegistry::Global();
  for (const auto& entry : root->data) {
    if (!problem.empty()) break;
    if (!entry.enabled || entry.test_class.empty()) continue;
    std::unique_ptr<IntegrationTest> test;
    if (registry.Find(entry.test_class)) {
      test = registry.Create<IntegrationTest>(entry.test_class);
      if (!test) {
        problem = "\"" + entry.test_class + "\" is not a self-test";
        break;
      }
    } else {
      // An unregistered class does not spoil the list; a plain IntegrationTest marked
      // class_not_found holds its place under the listed name.
      test = std::make_unique<IntegrationTest>();
      test->class_not_found = true;
      test->name = entry.test_class;
    }
    test->integration_data = shared;
    listed.push_back(std::move(test));
  }

  if (!problem.empty()) {
    log.Error(std::string("IntegrationTestController: ") + kInvalidListText + ": " + problem);
    auto invalid = std::make_unique<InvalidListTest>();
    invalid->integration_data = shared;
    integration_tests.push_back(std::move(invalid));
    return;
  }
  for (auto& test : listed) integration_tests.push_back(std::move(test));
}

// Looked up on each call, so a console that appears after the first frame is still found; null
// when neither handle leads to a tab.
ContentIntegrationTest* IntegrationTestController::Tab() {
  if (ContentIntegrationTest* tab = content.get()) return tab;
  DebugConsole* console = DebugConsole::instance.get();
  Console* window = console ? console->console.get() : nullptr;
  return window ? window->content_integration_tests.get() : nullptr;
}

void IntegrationTestController::OnFirstFrame() { GetTests(); }

void IntegrationTestController::OnFrame() {
  if (all_tests_passed) return;
  timer -= Utils::TimeUtils::capped_unscaled_delta_time();
  if (ContentIntegrationTest* tab = Tab()) tab->UpdateTimer(timer);
  if (timer >= 0) return;
  RunAttempt();
}

void IntegrationTestController::RunAttempt() {
  // Set up front and cleared by each failure below. The next wait is fixed before the tests run:
  // the first attempt leaves timer at 10 and next_timer at 20, the second 20 and 40.
  all_tests_passed = true;
  timer = next_timer;
  next_timer *= 2;
  ContentIntegrationTest* tab = Tab();
  std::vector<IntegrationTestResult> symbols{{"Scripting Define Symbols", Result::Succeeded}};
  for (std::size_t i = 0; i < integration_tests.size(); ++i) {
    IntegrationTest& test = *integration_tests[i];
    try {
      const std::vector<IntegrationTestResult> rows = test.TestIntegration();
      // Only the head row decides; a Failed row further down does not by itself cause another
      // attempt. No rows at all counts as a failure.
      if (rows.empty() || rows.front().result == Result::Failed) all_tests_passed = false;
      if (tab) tab->UpdateTestResult(rows, static_cast<int>(i));
      for (auto& row : test.GetScriptingSymbolsResults()) symbols.push_back(std::move(row));
    } catch (const std::exception& e) {
      // A throw fails only this test and the loop goes on. Its block becomes a Failed head plus
      // the exception's type and text, and its symbol rows are left out of this attempt.
      all_tests_passed = false;
      const std::string what = Demangled(typeid(e).name()) + ": " + e.what();
      if (tab)
        tab->UpdateTestResult({{test.name.empty() ? "Failed test" : test.name, Result::Failed}, {what, Result::Failed}},
                              static_cast<int>(i));
    } catch (...) {
      all_tests_passed = false;
      if (tab)
        tab->UpdateTestResult(
            {{test.name.empty() ? "Failed test" : test.name, Result::Failed}, {"unknown exception", Result::Failed}},
            static_cast<int>(i));
    }
  }
  // One Failed symbol row turns this block's head Failed, but all_tests_passed is left as it was,
  // so this block alone causes no further attempt.
  for (std::size_t i = 1; i < symbols.size(); ++i)
    if (symbols[i].result == Result::Failed) symbols[0].result = Result::Failed;
  if (tab) tab->UpdateTestResult(symbols, ContentIntegrationTest::kSymbolBlockKey);
  if (all_tests_passed) {
    // Replaces the wait set at the top of the attempt; OnFrame returns early from now on, so the
    // countdown stops here.
    timer = -1;
    if (tab) tab->UpdateTimer(-1);
  }
}

}  // namespace Kestrova::Utils::Debug::Console
