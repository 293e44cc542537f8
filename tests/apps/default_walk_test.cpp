#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/temp_folder.h"
#include "support/folder_files.h"
#include "support/game_data_copy.h"

namespace {

// The game as scripts/run.sh starts it, on its own walk and a first session: the walk's rewarded ad
// in the dress-up scene is shown, and Back ends the run with status 0. The configuration servers fail
// at once, as unreachable ones do on a quiet machine, so the ads are set up at the same step of the
// walk however loaded the machine is.
TEST(DefaultWalkTest, AFirstRunShowsTheDressUpItemsRewardedAdAndEnds) {
  TempFolder folder;
  const char* source = std::getenv("GAME_SOURCE_DIR");
  const test_support::GameDataWithFailingConfigServers data(std::filesystem::path(source ? source : ".") / "game");
  const std::filesystem::path log = folder.path() / "log.txt";
  std::vector<std::string> args = {GAME_EXECUTABLE, "--data", data.path().string(), "--app-folder",
                                   (folder.path() / "app").string()};
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (std::freopen(log.c_str(), "w", stderr) == nullptr) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string text = test_support::ReadFile(log);
  EXPECT_NE(text.find("AdServices.ShowAd, service: "), std::string::npos);
  EXPECT_NE(text.find("Loaded scene 'Dressup'"), std::string::npos);
  EXPECT_EQ(text.find("Stopped after 2400 frames"), std::string::npos) << "Back ended the run before the limit";
}

}  // namespace
