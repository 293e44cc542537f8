#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/temp_folder.h"
#include "support/game_data_copy.h"

namespace {

namespace fs = std::filesystem;

// The game program built beside the test programs.
fs::path GameProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / "apps" / "game"; }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs the headless game from the source folder on the game data in `gameFolder` for `seconds` of
// game time on a fresh player folder and returns its log (stderr) line by line.
std::vector<std::string> RunGame(const fs::path& gameFolder, const fs::path& appFolder, double seconds) {
  const std::string command = Quoted(GameProgram().string()) + " --data " + Quoted(gameFolder.string()) +
                              " --app-folder " + Quoted(appFolder.string()) + " --seconds " + std::to_string(seconds) +
                              " 2>&1";
  std::vector<std::string> lines;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return lines;
  std::string line;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  ::pclose(pipe);
  return lines;
}

int IndexOf(const std::vector<std::string>& lines, const std::regex& pattern) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (std::regex_search(lines[i], pattern)) return static_cast<int>(i);
  return -1;
}

// The default headless game, as shipped: within its first seconds the embedded configuration is
// applied, the scripted player answers the consent notice, the ad orchestrator leaves its loading
// state, and the native tools of the first scene are initialised.
TEST(GameBootTest, TheShippedGameReachesTheAdNetworksAndTheNativeToolsWithinSeconds) {
  ASSERT_TRUE(fs::exists("game/build_list.json")) << "run from the source folder";
  ASSERT_TRUE(fs::exists(GameProgram())) << GameProgram() << " is built with the tests";
  // The configuration requests fail at once, so the embedded configuration comes within the first
  // frames however loaded the machine is.
  const test_support::GameDataWithFailingConfigServers game(fs::path("game"));
  TempFolder app;
  const std::vector<std::string> log = RunGame(game.path(), app.path(), 12.0);
  std::string all;
  for (const auto& line : log) all += line + "\n";

  const int tools = IndexOf(log, std::regex("^\\[Log\\] OvikTools initialised; native events go to OvikTools$"));
  EXPECT_GE(tools, 0) << all;
  const int config = IndexOf(log, std::regex("^\\[Log\\] Config loaded from: embedded$"));
  const int consent = IndexOf(log, std::regex("^\\[Log\\] SFBXWrapper OnReadyOnSuccess$"));
  const int loading =
      IndexOf(log, std::regex("^\\[Log\\] AdServices state: STATE_DISABLED \\(0\\) -> STATE_LOADING_CONFIG \\(1\\)$"));
  const int setUp = IndexOf(log, std::regex("^\\[Log\\] Initializing AdServices with age over "));
  const int left = IndexOf(log, std::regex("^\\[Log\\] AdServices state: STATE_LOADING_CONFIG \\(1\\) -> STATE_"));
  ASSERT_GE(config, 0) << all;
  ASSERT_GE(consent, 0) << all;
  ASSERT_GE(loading, 0) << all;
  ASSERT_GE(left, 0) << "the ad orchestrator stays in its loading state\n" << all;
  EXPECT_LT(loading, config);
  EXPECT_LT(config, consent);
  EXPECT_LT(consent, setUp);
  EXPECT_LT(setUp, left);
  EXPECT_GE(IndexOf(log, std::regex("^\\[Log\\] Stopped after 720 frames$")), left) << all;
}

}  // namespace
