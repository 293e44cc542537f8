/*
 * Runs asynchronous writes, appends, reads and record round trips against real files in the
 * fixture's folder. A test queues operations whose callbacks fill local variables, pumps RunUntil
 * until those variables are set, and then compares the results with the file on disk. The
 * callbacks capture locals by reference, so the wait has to come before the test reads them or
 * returns. Interrupted writes are provoked by a hook that fires part-way through: it throws in one
 * test and ends a forked child process in another.
 */
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/file_wrapper_fixture.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace {

using Kestrova::FileTaskCode;
using Kestrova::FileWrapper;

struct Progress {
  std::string player;
  int coins = 0;
  std::vector<int> scenes;
  // The names given here are the keys of the stored text, so the hand-written JSON in the tests
  // below has to use the same ones, such as "coins".
  static void Describe(engine::RecordBuilder<Progress>& d) {
    d.Field("player", &Progress::player).Field("coins", &Progress::coins).Field("scenes", &Progress::scenes);
  }
};

// What one callback reported. `code` stays empty until the callback has run, so it doubles as the
// sign that the operation is finished.
struct Recorded {
  std::optional<FileTaskCode> code;
  std::string text;
  std::thread::id thread;
};

// The three operations are queued without waiting in between, so the recorded order shows that
// work on one path runs in the order of the calls. The read must see "second", not "first" or a
// missing file.
TEST_F(FileWrapperTest, WriteThenReadOfOnePathSeesTheWrittenTextOnTheMainThread) {
  const std::string path = PathOf("config.json");
  std::vector<std::string> order;
  Recorded write, read;
  FileWrapper::WriteFileAsync(path, "first", [&](FileTaskCode code) { order.push_back("write1"); });
  FileWrapper::WriteFileAsync(path, "second", [&](FileTaskCode code) {
    order.push_back("write2");
    // The thread is noted inside the callback and compared with the test's own thread later;
    // taking it outside would prove nothing.
    write = {code, "", std::this_thread::get_id()};
  });
  FileWrapper::ReadFileAsync(path, [&](FileTaskCode code, const std::string& text) {
    order.push_back("read");
    read = {code, text, std::this_thread::get_id()};
  });

  // Waiting for the read alone is enough: it was queued last, and the order check then proves that
  // both write callbacks came earlier.
  ASSERT_TRUE(RunUntil([&] { return read.code.has_value(); }));
  EXPECT_EQ(order, (std::vector<std::string>{"write1", "write2", "read"}));
  EXPECT_EQ(write.code, FileTaskCode::Success);
  EXPECT_EQ(read.code, FileTaskCode::Success);
  EXPECT_EQ(read.text, "second");
  EXPECT_EQ(read.thread, std::this_thread::get_id());
  EXPECT_EQ(write.thread, std::this_thread::get_id());
  EXPECT_EQ(ReadText(path), "second");
  // Only the target is left: no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(FileWrapperTest, MissingFilesEmptyPathsAndFileSystemErrors) {
  // An empty path answers inside the call.
  std::optional<FileTaskCode> empty_write, empty_append, empty_read;
  // A text other than the expected one, so that finding "" afterwards proves the callback was
  // given an empty text.
  std::string empty_read_text = "untouched";
  FileWrapper::WriteFileAsync("", "x", [&](FileTaskCode code) { empty_write = code; });
  FileWrapper::AppendFileAsync("", "x", [&](FileTaskCode code) { empty_append = code; });
  FileWrapper::ReadFileAsync("", [&](FileTaskCode code, const std::string& text) {
    empty_read = code;
    empty_read_text = text;
  });
  // There is deliberately no RunUntil before these checks: the codes must be set by the time the
  // calls have returned.
  EXPECT_EQ(empty_write, FileTaskCode::FileNotFound);
  EXPECT_EQ(empty_append, FileTaskCode::FileNotFound);
  EXPECT_EQ(empty_read, FileTaskCode::FileNotFound);
  EXPECT_EQ(empty_read_text, "");

  Recorded missing, folder_read;
  std::optional<FileTaskCode> no_folder_write;
  FileWrapper::ReadFileAsync(PathOf("absent.txt"), [&](FileTaskCode code, const std::string& text) {
    missing = {code, text, {}};
  });
  // A folder exists but cannot be read as a file, so it gives Error where an absent file gives
  // FileNotFound.
  FileWrapper::ReadFileAsync(folder.string(), [&](FileTaskCode code, const std::string& text) {
    folder_read = {code, text, {}};
  });
  // Writing does not create missing parent folders. The result is Error, since FileNotFound is
  // kept for the empty path and for reads of absent files.
  FileWrapper::WriteFileAsync(PathOf("no/such/folder/x.txt"), "x", [&](FileTaskCode code) { no_folder_write = code; });
  ASSERT_TRUE(RunUntil([&] { return missing.code && folder_read.code && no_folder_write; }));
  EXPECT_EQ(missing.code, FileTaskCode::FileNotFound);
  EXPECT_EQ(missing.text, "");  // never the worker's "File not found"
  EXPECT_EQ(folder_read.code, FileTaskCode::Error);
  EXPECT_EQ(folder_read.text, "");  // never the error's text
  EXPECT_EQ(no_folder_write, FileTaskCode::Error);
}

TEST_F(FileWrapperTest, AppendCreatesAMissingFileAndThenAppends) {
  const std::string path = PathOf("log.txt");
  int done = 0;
  // The comparison adds 1 on success and 0 otherwise, so `done` reaches 2 only if both appends
  // that have a callback succeeded.
  FileWrapper::AppendFileAsync(path, "one\n", [&](FileTaskCode code) { done += code == FileTaskCode::Success; });
  // A null callback is allowed. Nothing reports this append, so only "two\n" standing between the
  // other lines of the file shows that it ran, and in its turn.
  FileWrapper::AppendFileAsync(path, "two\n", nullptr);
  FileWrapper::AppendFileAsync(path, "three\n", [&](FileTaskCode code) { done += code == FileTaskCode::Success; });
  ASSERT_TRUE(RunUntil([&] { return done == 2; }));
  EXPECT_EQ(ReadText(path), "one\ntwo\nthree\n");
}

TEST_F(FileWrapperTest, AFailureInTheMiddleOfAWriteLeavesTheOldFileWhole) {
  const std::string path = PathOf("saved.json");
  // The same file as `path`, addressed from the game folder instead of through PathOf.
  game.Write("files/saved.json", "old contents");
  // The exception is raised while the new text is being written; it has to come back as the code
  // Error and must not replace the old contents.
  Kestrova::FileOperations::SetMidWriteHookForTests([](const std::string&) { throw std::runtime_error("disk full"); });
  std::optional<FileTaskCode> code;
  FileWrapper::WriteFileAsync(path, "new contents that never land", [&](FileTaskCode c) { code = c; });
  ASSERT_TRUE(RunUntil([&] { return code.has_value(); }));
  EXPECT_EQ(code, FileTaskCode::Error);
  EXPECT_EQ(ReadText(path), "old contents");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // temp file removed
}

TEST_F(FileWrapperTest, ACrashInTheMiddleOfAWriteLeavesTheOldFileWhole) {
  const std::string path = PathOf("saved.json");
  game.Write("files/saved.json", "old contents");
  // The child process dies half-way through writing; the parent then looks at the file.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child calls Write directly rather than WriteFileAsync: fork copies only the calling
  // thread, so a worker thread started earlier would not exist here.
  if (child == 0) {
    // _Exit runs no destructors and no exit handlers, so no cleanup code can repair the file, just
    // as in a crash. The status 7 tells this exit from the plain one below.
    Kestrova::FileOperations::SetMidWriteHookForTests([](const std::string&) { std::_Exit(7); });
    Kestrova::FileData data(path, "new contents that never land", nullptr);
    Kestrova::FileOperations::Write(data);
    // Reached only if the hook never fired. The status 0 then fails the check for 7, and the child
    // does not go on running the parent's tests.
    std::_Exit(0);
  }
  int status = 0;
  // The file is looked at only after the child has ended. WEXITSTATUS has a meaning only for a
  // normal exit, hence the WIFEXITED check before it.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(ReadText(path), "old contents");
}

TEST_F(FileWrapperTest, SerializeTakesTheObjectsTextAtOnceAndDeserializeReadsItBack) {
  const std::string path = PathOf("progress.json");
  Progress progress{"ana", 40, {1, 2, 3}};
  std::optional<FileTaskCode> saved;
  FileWrapper::Serialize(path, progress, [&](FileTaskCode code) { saved = code; });
  progress.coins = 999;  // the game goes on changing it: the file keeps the value of the call
  progress.scenes.push_back(4);
  ASSERT_TRUE(RunUntil([&] { return saved.has_value(); }));
  EXPECT_EQ(saved, FileTaskCode::Success);

  // The outer optional tells whether the callback has run, the inner one whether a record could be
  // read. A single optional could not tell "still waiting" from "no record".
  std::optional<std::optional<Progress>> loaded;
  FileWrapper::Deserialize<Progress>(path, [&](std::optional<Progress> p) { loaded = std::move(p); });
  ASSERT_TRUE(RunUntil([&] { return loaded.has_value(); }));
  ASSERT_TRUE(loaded->has_value());
  EXPECT_EQ((*loaded)->player, "ana");
  EXPECT_EQ((*loaded)->coins, 40);
  EXPECT_EQ((*loaded)->scenes, (std::vector<int>{1, 2, 3}));
}

TEST_F(FileWrapperTest, DeserializeGivesNoneForMissingFilesAndTextThatIsNotTheRecord) {
  game.Write("files/garbage.json", "this is not json");
  // Valid JSON, but without a single field of Progress: it must give no record rather than one
  // filled with defaults.
  game.Write("files/other.json", R"({"level": 3})");
  game.Write("files/wrong_type.json", R"({"coins": "many"})");
  std::vector<std::string> names{"absent.json", "garbage.json", "other.json", "wrong_type.json"};
  // Sized before the calls and never grown, so each callback can write its own slot. The callbacks
  // take `i` by value because the loop variable changes before they run.
  std::vector<std::optional<std::optional<Progress>>> results(names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    FileWrapper::Deserialize<Progress>(PathOf(names[i]), [&results, i](std::optional<Progress> p) { results[i] = p; });
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& r : results)
      if (!r) return false;
    return true;
  }));
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_FALSE(results[i]->has_value()) << names[i];
}

TEST_F(FileWrapperTest, ASecondCopyRemovesItselfAndCallbackErrorsAreLogged) {
  auto first = engine::Object::Create("Files");
  first->AddComponent<FileWrapper>();
  auto second = engine::Object::Create("MoreFiles");
  second->AddComponent<FileWrapper>();
  // The handle of the whole object turns false, so the second copy takes its object with it and
  // not just the component.
  EXPECT_FALSE(second);
  ASSERT_TRUE(FileWrapper::instance);
  EXPECT_EQ(&FileWrapper::instance->object(), first.get());

  bool called = false;
  FileWrapper::WriteFileAsync(PathOf("x.txt"), "x", [&](FileTaskCode) {
    // Set before the throw, since nothing after the throw runs and the wait below depends on it.
    // The exception must end in the log instead of escaping through RunUntil.
    called = true;
    throw std::runtime_error("caller's bug");
  });
  ASSERT_TRUE(RunUntil([&] { return called; }));
  EXPECT_TRUE(LoggedContaining("FileWrapper::WriteFileAsync - callback failed: caller's bug"));
}

}  // namespace
