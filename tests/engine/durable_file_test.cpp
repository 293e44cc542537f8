/*
 * Exercises the static DurableFile calls against real files in a temporary folder, checking
 * contents, permission bits and leftovers on disk as well as the returned status. Failures in the
 * middle of a write are produced through a static hook, which the fixture clears after each test.
 * Cases that may kill the process run in a forked child, and the parent judges them by the wait
 * status and by what remains on disk. Two tests also start an engine, whose start-up removes stale
 * temporaries and makes a file-size limit survivable.
 */
#include "engine/durable_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include "engine/engine.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using engine::DurableFile;

namespace {

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  // lstat looks at the name itself, so a symbolic link here would report its own mode and not its
  // target's.
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Searches subfolders too and returns bare names. Directory order is unspecified, so callers
// compare only empty, counted or one-element results.
std::vector<std::string> TemporariesIn(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (DurableFile::IsTemporaryName(entry.path().filename().string())) found.push_back(entry.path().filename().string());
  }
  return found;
}

// Runs `body` in a child process and returns its wait status.
template <class Body>
int InChild(Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The child works on a copy of the test's memory, so hooks set in the body never reach the
    // parent. _exit then skips destructors and exit handlers, which leaves the fixture's teardown
    // and the remaining tests to the parent alone.
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

class DurableFileTest : public ::testing::Test {
 protected:
  // The hook is static and outlives the fixture, so a throwing or killing one left in place would
  // hit the writes of the next test.
  void TearDown() override { DurableFile::SetMidWriteHookForTests({}); }
  TempFolder folder;
};

TEST_F(DurableFileTest, ReplacesWholeOwnerOnlyAndLeavesNoTemporary) {
  // The old file is made readable by everyone, so the 0600 check below proves that a replacement
  // does not inherit the old mode.
  const fs::path file = folder.Write("old.json", "old text");
  ::chmod(file.c_str(), 0644);
  ASSERT_TRUE(DurableFile::Write(file, "new text"));
  EXPECT_EQ(TempFolder::Read(file), "new text");
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_TRUE(TemporariesIn(folder.path()).empty());

  ::umask(0);  // a permissive umask must not widen anything
  const fs::path nested = folder.path() / "a" / "b";
  ASSERT_TRUE(DurableFile::CreateFolders(nested));
  ::umask(022);
  // One call created both levels, so the intermediate folder must be as private as the last one.
  EXPECT_EQ(ModeOf(folder.path() / "a"), 0700u);
  EXPECT_EQ(ModeOf(nested), 0700u);
  ASSERT_TRUE(DurableFile::Write(nested / "f", ""));
  EXPECT_EQ(ModeOf(nested / "f"), 0600u);
  EXPECT_TRUE(DurableFile::Append(nested / "log", "one "));
  EXPECT_TRUE(DurableFile::Append(nested / "log", "two"));
  EXPECT_EQ(TempFolder::Read(nested / "log"), "one two");
  EXPECT_EQ(ModeOf(nested / "log"), 0600u);
}

TEST_F(DurableFileTest, ALinkAtTheNameIsReplacedNeverFollowed) {
  const fs::path outside = folder.Write("outside/secret", "untouched");
  const fs::path kept = folder.path() / "kept.json";
  fs::create_symlink(outside, kept);
  std::string text;
  // ELOOP is what open reports for a final symbolic link under O_NOFOLLOW. Read and Append refuse
  // the link, while Write succeeds by replacing the name, and the target keeps its text either
  // way.
  EXPECT_EQ(DurableFile::Read(kept, text).error, ELOOP);
  EXPECT_EQ(DurableFile::Append(kept, "x").error, ELOOP);
  ASSERT_TRUE(DurableFile::Write(kept, "mine"));
  EXPECT_FALSE(fs::is_symlink(kept));
  EXPECT_EQ(TempFolder::Read(kept), "mine");
  EXPECT_EQ(TempFolder::Read(outside), "untouched");
}

TEST_F(DurableFileTest, ReadRefusesWhatIsNoFileOrTooLong) {
  fs::create_directories(folder.path() / "dir");
  const fs::path file = folder.Write("f", "0123456789");
  std::string text;
  EXPECT_EQ(DurableFile::Read(folder.path() / "dir", text).error, EISDIR);
  EXPECT_EQ(DurableFile::Read(folder.path() / "none", text).error, ENOENT);
  // The limit is inclusive: ten bytes are refused at 9 and accepted at 10. A refused read leaves
  // the output empty.
  EXPECT_EQ(DurableFile::Read(file, text, 9).error, EFBIG);
  EXPECT_TRUE(text.empty());
  ASSERT_TRUE(DurableFile::Read(file, text, 10));
  EXPECT_EQ(text, "0123456789");
  // Messages name the file, not the folders above it.
  EXPECT_EQ(DurableFile::Read(folder.path() / "none", text).message.find(folder.path().string()), std::string::npos);
}

TEST_F(DurableFileTest, AFailureMidWriteKeepsTheOldFile) {
  const fs::path file = folder.Write("f", "old");
  // The hook's exception must come back as a failed status that carries its text, not escape from
  // Write.
  DurableFile::SetMidWriteHookForTests([](const fs::path&) { throw std::runtime_error("disk full"); });
  const auto status = DurableFile::Write(file, "a longer new text");
  EXPECT_FALSE(status);
  EXPECT_NE(status.message.find("disk full"), std::string::npos);
  EXPECT_EQ(TempFolder::Read(file), "old");
  EXPECT_TRUE(TemporariesIn(folder.path()).empty());
  // A folder in the file's place cannot be replaced.
  fs::create_directories(folder.path() / "d" / "x");
  // With the hook cleared, the next failure can come only from the folder at the target name.
  DurableFile::SetMidWriteHookForTests({});
  EXPECT_FALSE(DurableFile::Write(folder.path() / "d", "text"));
  EXPECT_TRUE(TemporariesIn(folder.path()).empty());
}

// A writer killed mid-write leaves the old file and a temporary; the next start (the engine's)
// removes the temporaries of dead writers and keeps those of running ones.
TEST_F(DurableFileTest, TemporariesOfDeadWritersAreRemovedAtStart) {
  const fs::path persistent = folder.path() / "persistent";
  ASSERT_TRUE(DurableFile::CreateFolders(persistent / "sub"));
  const fs::path file = persistent / "sub" / "records.json";
  ASSERT_TRUE(DurableFile::Write(file, "old"));
  const int status = InChild([&] {
    // SIGKILL cannot be caught, so the child dies inside the hook without the clean-up that a
    // thrown exception gets.
    DurableFile::SetMidWriteHookForTests([](const fs::path&) { ::kill(::getpid(), SIGKILL); });
    DurableFile::Write(file, std::string(1 << 16, 'x'));
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(TempFolder::Read(file), "old");
  ASSERT_EQ(TemporariesIn(folder.path()).size(), 1u);

  // A running writer's temporary: a child that waits.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // This child writes nothing; its process id only has to exist while the engine starts.
  const pid_t running = ::fork();
  if (running == 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[0]);
  ::close(ready[1]);
  // The name carries the writer's process id, which tells a running owner from a dead one: for
  // process 4242 it is .records.json.4242.0.tmp.
  const std::string liveName = ".records.json." + std::to_string(running) + ".0.tmp";
  folder.Write("persistent/" + liveName, "being written");

  {
    engine::EngineOptions options;
    options.appFolder = folder.path();
    options.persistentDataPath = persistent;
    engine::Engine started(options);
  }
  EXPECT_EQ(TemporariesIn(folder.path()), std::vector<std::string>{liveName});
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
  // The waitpid above reaped the child. Until then even a killed process still holds its id, and
  // the file would not yet count as stale.
  EXPECT_EQ(DurableFile::RemoveStaleTemporaries(folder.path()), 1u);
  EXPECT_TRUE(TemporariesIn(folder.path()).empty());
}

// Once the engine has started, a file-size limit fails the write instead of killing the game.
TEST_F(DurableFileTest, AFileSizeLimitFailsTheWriteInsteadOfKillingTheGame) {
  const fs::path file = folder.path() / "big";
  const int status = InChild([&] {
    {
      // Crossing RLIMIT_FSIZE raises SIGXFSZ, which kills the process by default; with the signal
      // ignored, the write fails with EFBIG. The engine is gone before the limit is set, so its
      // effect on the process must outlast it.
      engine::EngineOptions options;
      options.appFolder = folder.path() / "app";
      engine::Engine started(options);
    }
    // Set in the child only, because an ordinary process cannot raise a hard limit again. The
    // write of 65536 bytes is far beyond 4096.
    rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const auto written = DurableFile::Write(file, std::string(1 << 16, 'x'));
    ::_exit(written.error == EFBIG ? 0 : 3);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(DurableFileTest, WhatIsNoFileIsMovedAsideOnce) {
  const fs::path dir = folder.path() / "saved.json";
  fs::create_directories(dir / "inner");
  const fs::path link = folder.path() / "link.json";
  fs::create_symlink("/etc/hostname", link);
  const fs::path file = folder.Write("file.json", "{}");

  const auto moved = DurableFile::MoveAsideIfNotAFile(dir);
  ASSERT_TRUE(moved);
  EXPECT_NE(moved->find("a folder"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir));
  EXPECT_TRUE(fs::is_directory(folder.path() / "saved.json.damaged" / "inner"));
  EXPECT_FALSE(DurableFile::MoveAsideIfNotAFile(dir));  // reported once: the name is free now

  // The link itself is renamed, so what ends up aside is still a link, whatever it points to.
  ASSERT_TRUE(DurableFile::MoveAsideIfNotAFile(link));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "link.json.damaged"));
  EXPECT_FALSE(DurableFile::MoveAsideIfNotAFile(file));

  fs::create_directories(dir);  // a second damaged one keeps the first
  ASSERT_TRUE(DurableFile::MoveAsideIfNotAFile(dir));
  // The plain .damaged name is still taken by the first folder, so the second one gets a number.
  EXPECT_TRUE(fs::is_directory(folder.path() / "saved.json.damaged.1"));
}

TEST(DurableFileNames, TemporaryNamesAreRecognised) {
  EXPECT_TRUE(DurableFile::IsTemporaryName(".saved_data.json.123.0.tmp"));
  EXPECT_TRUE(DurableFile::IsTemporaryName("app_config.json.77.12.tmp"));  // earlier builds
  // A temporary needs a base name, two numeric parts and a final .tmp. Among these, .a.12.tmp has
  // one number, a.b.c.tmp has letters, .12.3.tmp has no base and a.0.1.tmpx has the wrong ending.
  for (const char* other : {"saved_data_temp.json", "x.tmp", ".a.12.tmp", "a.b.c.tmp", ".12.3.tmp", "a.0.1.tmpx"}) {
    EXPECT_FALSE(DurableFile::IsTemporaryName(other)) << other;
  }
}

}  // namespace
