#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/temp_folder.h"
#include "support/folder_files.h"
#include "support/game_data_copy.h"

namespace {

// The frame after the walk's tap on the first scene's star (16.1 s at 1/60 s): its confetti is flying.
constexpr const char* kConfettiFrame = "975";

std::filesystem::path ShippedData() {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "game";
}

// Runs the game on its own walk over `data` in a fresh application folder, up to the confetti frame,
// and returns its exit code; the screenshot of that frame goes to `picture`.
int RunGame(const std::filesystem::path& data, const std::filesystem::path& appFolder,
            const std::filesystem::path& picture, const std::vector<std::string>& extra) {
  std::vector<std::string> args = {GAME_EXECUTABLE,    "--data",     data.string(),  "--app-folder",
                                   appFolder.string(), "--frames",   kConfettiFrame, "--screenshot",
                                   picture.string(),   "--at-frame", kConfettiFrame};
  args.insert(args.end(), extra.begin(), extra.end());
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The log is long; only the exit code and the picture matter here.
    if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using test_support::ReadFile;

TEST(GameSeedTest, TwoRunsWithTheSameSeedGiveTheSameConfettiFrameAndAnotherSeedAnother) {
  // The configuration servers fail at once, so both runs apply the embedded configuration at the same
  // frame however loaded the machine is.
  const test_support::GameDataWithFailingConfigServers data(ShippedData());
  TempFolder folder;
  const auto run = [&](const std::string& name, const std::vector<std::string>& extra) {
    const auto picture = folder.path() / (name + ".png");
    EXPECT_EQ(RunGame(data.path(), folder.path() / name, picture, extra), 0) << name;
    return ReadFile(picture);
  };
  const std::string first = run("seven", {"--seed", "7"});
  const std::string second = run("seven-again", {"--seed", "7"});
  const std::string other = run("eight", {"--seed", "8"});
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second) << "the same seed gives byte-identical pictures";
  EXPECT_FALSE(first == other) << "the confetti in the picture comes from the seeded random source";
}

TEST(GameSeedTest, ASeedThatIsNoWholeNumberIsRefused) {
  TempFolder folder;
  for (const char* bad : {"-1", "7x", "", "18446744073709551616"})
    EXPECT_EQ(RunGame(ShippedData(), folder.path() / "app", folder.path() / "x.png", {"--seed", bad}), 2) << bad;
}

}  // namespace
