/*
 * Checks how package rows are turned into text and how they reach the debug console.
 * PackageVersions::Init creates the registered IOnPackageVersionAdd providers and calls them, and
 * they hand their lists to DebugConsole::AddSDKVersion. The tests register providers of their own
 * and read the result back through VersionsConsole, which has to exist before rows are added. The
 * counter g_created is shared by the providers and the fixture.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "core/i_on_package_version_add.h"
#include "core/kestrova_base_package_versions.h"
#include "core/package_version.h"
#include "core/package_versions.h"
#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"
#include "engine/engine_fixture.h"
#include "support/versions_console.h"

namespace {

using Kestrova::Utils::Debug::Console::DebugConsole;

TEST(PackageVersionTest, RowTexts) {
  struct Case {
    PackageVersion row;
    std::string text;
  };
  const std::vector<Case> cases{
      {PackageVersion("Kestrova Base", "2.0.74", PackageVersion::Date{2024, 1, 2}), "Kestrova Base: 2.0.74 January 02, 2024"},
      {PackageVersion("Ads", "1.2", PackageVersion::Date{2023, 12, 31}), "Ads: 1.2 December 31, 2023"},
      {PackageVersion("Firebase SDK", "11.0.0"), "Firebase SDK: 11.0.0 "},  // no date: a trailing blank
  };
  for (const auto& c : cases) EXPECT_EQ(c.row.ToString(), c.text);

  // The result ends in " Package" even when the name already does, which leaves two blanks in the
  // first case. A run of capitals such as SDK is not split.
  EXPECT_EQ(PackageVersion("AdNetworkPackage", "1").GetFormattedName(), "Ad Network  Package");
  EXPECT_EQ(PackageVersion("OvikTools", "1").GetFormattedName(), "Ovik Tools Package");
  EXPECT_EQ(PackageVersion("SDK", "1").GetFormattedName(), "SDK Package");
}

// Providers of the test's own, registered for one test only.
int g_created = 0;

class CountingProvider : public IOnPackageVersionAdd {
 public:
  CountingProvider() { ++g_created; }
  void OnPackageVersionAdd() override {
    // Static, because AddSDKVersion gets a pointer: the list outlives the call and the provider.
    static const std::vector<PackageVersion> rows{PackageVersion("Games", "3.1", PackageVersion::Date{2024, 5, 9}),
                                                  PackageVersion("Games Catalogue", "1.0")};
    DebugConsole::AddSDKVersion(&rows);
  }
};

class FailingProvider : public IOnPackageVersionAdd {
 public:
  void OnPackageVersionAdd() override { throw std::runtime_error("rows not ready"); }
};

template <class T>
void AddForThisTest(const std::string& name) {
  engine::ClassRegistry::Entry entry;
  entry.qualified_name = name;
  // Without a dot, rfind gives npos and npos + 1 is 0, so the whole name is kept.
  entry.short_name = name.substr(name.rfind('.') + 1);
  // The cast to the interface comes before the one to void*, so the pointer can be turned back
  // into the interface type under which the factory is filed.
  entry.factories.emplace_back(std::type_index(typeid(IOnPackageVersionAdd)),
                               [] { return static_cast<void*>(static_cast<IOnPackageVersionAdd*>(new T())); });
  engine::ClassRegistry::Global().Add(std::move(entry));
}

class PackageVersionsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_created = 0;
  }
};

TEST_F(PackageVersionsTest, EveryProviderAddsItsRowsOnceAndAFailingOneDoesNotStopTheOthers) {
  AddForThisTest<FailingProvider>("Kestrova.Ads.AdsPackageVersions");  // sorts before the others
  AddForThisTest<CountingProvider>("Kestrova.Games.GamesPackageVersions");

  VersionsConsole console;
  PackageVersions::Init();
  EXPECT_EQ(g_created, 1);
  // The packages of the build add their rows too; the test's own come in name order among them.
  const std::vector<std::string> rows = console.rows();
  ASSERT_GE(rows.size(), 2u);
  // One call makes one console entry, with a line break after each of its rows.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Games: 3.1 May 09, 2024\nGames Catalogue: 1.0 \n"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Kestrova Base: 2.0.74 January 02, 2024\n"), rows.end());
  EXPECT_TRUE(LoggedContaining("PackageVersions.Init - Kestrova.Ads.AdsPackageVersions: rows not ready"));

  PackageVersions::Init();  // a second console start asks again
  EXPECT_EQ(g_created, 2);
  // The second Init appends the same entries again instead of replacing them.
  EXPECT_EQ(console.rows().size(), 2 * rows.size());
}

TEST_F(PackageVersionsTest, AMissingListIsIgnored) {
  const std::vector<PackageVersion> none;
  DebugConsole::AddSDKVersion(&none);  // no console yet: nowhere to go
  VersionsConsole console;
  DebugConsole::AddSDKVersion(nullptr);
  EXPECT_TRUE(console.rows().empty());
  // Unlike a null pointer, an empty list still makes an entry, with empty text.
  DebugConsole::AddSDKVersion(&none);
  EXPECT_EQ(console.rows(), (std::vector<std::string>{""}));
}

}  // namespace
