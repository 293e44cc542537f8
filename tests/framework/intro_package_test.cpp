/*
 * Creates one object per test by its registered name in the global class registry and checks it
 * through its interface. The first test captures the console and compares the single row that the
 * version object prints. The second puts different build lists into the scene manager and compares
 * the result that the integration test draws from each.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"
#include "engine/scene_manager.h"
#include "framework/kestrova_intro_anima2d_package_versions.h"
#include "framework/kestrova_intro_test.h"
#include "package_row_fixture.h"
#include "support/versions_console.h"

namespace {

using Kestrova::IntegrationTest;
using Result = IntegrationTest::Result;

using IntroPackageTest = PackageRowTest;

TEST_F(IntroPackageTest, TheRowOfVersionsReachesTheConsole) {
  auto rows = engine::ClassRegistry::Global().Create<IOnPackageVersionAdd>("Vantor.KestrovaIntroAnima2DPackageVersions");
  ASSERT_NE(rows, nullptr);
  // Set up before OnPackageVersionAdd runs, so that it is there to receive the row.
  VersionsConsole console;
  rows->OnPackageVersionAdd();
  EXPECT_EQ(console.rows(), (std::vector<std::string>{"Kestrova Intro Anima2D: 2.0.5 September 01, 2023\n"}));
}

TEST_F(IntroPackageTest, TheSelfTestWantsTheIntroFirstInTheBuild) {
  auto test = engine::ClassRegistry::Global().Create<IntegrationTest>("Kestrova.KestrovaIntroTest");
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test->name, "Kestrova Intro Anima2D");
  // Being in the list is not enough: {"Map", "Kestrova_Intro"} holds the intro second and fails.
  const struct {
    std::vector<std::string> build;
    Result expected;
  } cases[] = {
      {{"Kestrova_Intro", "Map"}, Result::Succeeded},
      {{"Map", "Kestrova_Intro"}, Result::Failed},
      {{"Intro", "Map"}, Result::Failed},
      {{}, Result::Failed},
  };
  for (const auto& c : cases) {
    engine->scenes().SetBuildList(c.build);
    // An empty list has no element 0 to print.
    EXPECT_EQ(test->CheckIfPackagesWereAdded(), c.expected) << (c.build.empty() ? "(empty)" : c.build[0]);
  }

  // The game's own build starts with the intro.
  std::ifstream in(std::string(std::getenv("GAME_SOURCE_DIR")) + "/game/build_list.json");
  // `parse` throws on a missing or malformed file and `at` on a missing key, so either one fails
  // the test.
  const auto shipped = nlohmann::json::parse(in);
  engine->scenes().SetBuildList(shipped.at("scenes").get<std::vector<std::string>>());
  EXPECT_EQ(test->CheckIfPackagesWereAdded(), Result::Succeeded);
}

}  // namespace
