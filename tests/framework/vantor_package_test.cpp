/*
 * Checks that the framework's version row reaches the console and that its self-test reports the
 * classes it looks for. Both are created by qualified name through the global class registry, the
 * way a caller without their headers would get them. The self-test looks its class names up in
 * that same registry, so what a test registers there decides the outcome.
 */
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/i_on_package_version_add.h"
#include "core/integration_test.h"
#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"
#include "framework/vantor_package_versions.h"
#include "framework/vantor_test.h"
#include "package_row_fixture.h"
#include "support/versions_console.h"

namespace {

using Kestrova::IntegrationTestResult;
using Kestrova::VantorTest;
using Result = IntegrationTestResult::Result;

class VantorPackageTest : public PackageRowTest {
 protected:
  // Classes of the framework that join it later stand in here by name for this test only.
  static void StandInFor(const std::string& name) {
    // A class that is already registered keeps its real entry; a second one under the same name
    // would compete with it.
    if (VantorTest::HasType(name)) return;
    engine::ClassRegistry::Entry entry;
    entry.qualified_name = name;
    // The short name is what follows the last dot, "GameManager" for "Vantor.GameManager", or the
    // whole name when there is no dot.
    entry.short_name = name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
    engine::ClassRegistry::Global().Add(std::move(entry));
  }
  // Reduces the results to text and outcome, in their order, so that a whole list can be compared
  // with ==.
  static std::vector<std::pair<std::string, Result>> Lines(const std::vector<IntegrationTestResult>& results) {
    std::vector<std::pair<std::string, Result>> out;
    for (const auto& r : results) out.emplace_back(r.text, r.result);
    return out;
  }
};

TEST_F(VantorPackageTest, TheRowOfVersionsReachesTheConsole) {
  const auto providers = engine::ClassRegistry::Global().ImplementersOf<IOnPackageVersionAdd>();
  EXPECT_NE(std::find(providers.begin(), providers.end(), "Vantor.VantorPackageVersions"), providers.end());
  auto rows = engine::ClassRegistry::Global().Create<IOnPackageVersionAdd>("Vantor.VantorPackageVersions");
  ASSERT_NE(rows, nullptr);
  // The console has to exist before the rows are added, since it is what collects them.
  VersionsConsole console;
  rows->OnPackageVersionAdd();
  EXPECT_EQ(console.rows(), (std::vector<std::string>{"Kestrova Vantor: 2.0.7 December 12, 2023\n"}));
}

TEST_F(VantorPackageTest, TheSelfTestFindsEveryClassItNames) {
  // The classes the framework already has are found under their namespace-qualified names.
  for (const char* name : {"Vantor.Template", "Vantor.GameManager", "Vantor.PlayObj", "Vantor.TemplateBase"})
    EXPECT_TRUE(VantorTest::HasType(name)) << name;
  for (const auto& name : VantorTest().package_types) StandInFor(name);

  auto test = engine::ClassRegistry::Global().Create<Kestrova::IntegrationTest>("Kestrova.VantorTest");
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(Lines(test->TestIntegration()), (std::vector<std::pair<std::string, Result>>{
                                                 {"Vantor", Result::Succeeded},
                                                 {"Packages were added", Result::Succeeded},
                                                 {"Scripting symbols were added", Result::Succeeded},
                                                 {"Configs were loaded", Result::Succeeded},
                                                 {"Packages were initialised", Result::Succeeded},
                                             }));
  EXPECT_EQ(Lines(test->GetScriptingSymbolsResults()),
            (std::vector<std::pair<std::string, Result>>{{"GEN_VANTOR_PACKAGE", Result::Succeeded}}));

  VantorTest missing;
  missing.package_types.insert(missing.package_types.begin() + 2, "Vantor.NoSuchClass");
  const auto lines = Lines(missing.TestIntegration());
  EXPECT_EQ(lines[0], std::make_pair(std::string("Vantor"), Result::Failed));
  EXPECT_EQ(lines[1], std::make_pair(std::string("Packages were not added"), Result::Failed));
}

}  // namespace
