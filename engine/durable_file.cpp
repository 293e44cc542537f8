/*
 * Replaces files so that a reader finds either the old content or the new, and reads, appends and
 * tidies up around that. Write fills a temporary file in the target's folder, flushes it, renames
 * it over the target and then flushes the folder. The temporary's name carries the process id,
 * which RemoveStaleTemporaries later uses to tell leftovers from files still being written. The
 * set of live temporaries and the test hook are shared by the whole process, each behind its own
 * mutex. Failed system calls come back as a Status holding the errno value and a message.
 */
#include "engine/durable_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>

#include "engine/engine_startup.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// These accessors hold function-local statics, which are built on first use, so code that runs
// during static initialisation can call them too.
std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(const fs::path&)>& MidWriteHook() {
  static std::function<void(const fs::path&)> hook;
  return hook;
}

// The temporary files this process is writing now (their names, with the folder).
std::mutex& LiveMutex() {
  static std::mutex mutex;
  return mutex;
}
std::set<std::string>& LiveTemporaries() {
  static std::set<std::string> live;
  return live;
}

std::string NameOf(const fs::path& path) { return path.filename().string(); }

// The error is passed as a value because building the message may change errno.
DurableFile::Status Failure(int error, const std::string& what, const fs::path& path) {
  return {error, what + " " + NameOf(path) + ": " + std::strerror(error)};
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes early so that the caller sees an error reported by close. The member is cleared first;
  // otherwise the destructor would close the same number again, which may by then belong to
  // another file.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

// 0, or the errno of the failed write.
int WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
    // other 6.
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

// Makes a rename in the folder durable. A folder that cannot be opened or flushed (some file
// systems refuse) does not undo the write, which is already whole.
void SyncFolder(const fs::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const fs::path target = folder.empty() ? fs::path(".") : folder;
  const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

fs::path TemporaryFor(const fs::path& path) {
  static std::atomic<unsigned long> counter{0};
  // Sharing the target's folder keeps the later rename within one directory. For save.json,
  // process 412 and counter 3 the name is .save.json.412.3.tmp; WriterOf parses this layout, so
  // the two must change together.
  return path.parent_path() / ("." + NameOf(path) + "." + std::to_string(::getpid()) + "." +
                               std::to_string(counter.fetch_add(1)) + ".tmp");
}

// Registers a temporary file as written by this process for its lifetime.
class LiveTemporary {
 public:
  explicit LiveTemporary(const fs::path& path) : key_(path.string()) {
    std::lock_guard<std::mutex> lock(LiveMutex());
    LiveTemporaries().insert(key_);
  }
  ~LiveTemporary() {
    std::lock_guard<std::mutex> lock(LiveMutex());
    LiveTemporaries().erase(key_);
  }
  LiveTemporary(const LiveTemporary&) = delete;
  LiveTemporary& operator=(const LiveTemporary&) = delete;

 private:
  std::string key_;
};

bool AllDigits(std::string_view text) {
  if (text.empty() || text.size() > 19) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The writer's process id of a temporary name, or -1.
long WriterOf(const std::string& name) {
  static constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= kSuffix.size() || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return -1;
  const std::string_view stem(name.data(), name.size() - kSuffix.size());
  const std::size_t counterDot = stem.rfind('.');
  if (counterDot == std::string_view::npos || !AllDigits(stem.substr(counterDot + 1))) return -1;
  const std::string_view rest = stem.substr(0, counterDot);
  const std::size_t pidDot = rest.rfind('.');
  // The name is taken apart from the right because the file name may contain dots itself:
  // .save.json.412.3 loses the counter 3, then yields 412. Something must stand before the id, so
  // .412.3.tmp is not accepted.
  if (pidDot == std::string_view::npos || pidDot == 0 || !AllDigits(rest.substr(pidDot + 1))) return -1;
  const long pid = std::stol(std::string(rest.substr(pidDot + 1)));
  // Zero is refused because kill would take it as the caller's own process group, not as one
  // process.
  return pid > 0 ? pid : -1;
}

bool WriterIsGone(long pid, const fs::path& temp) {
  if (pid == static_cast<long>(::getpid())) {
    // Our own id: either a file this process writes now, or one of an earlier process that had
    // the same id.
    std::lock_guard<std::mutex> lock(LiveMutex());
    return LiveTemporaries().count(temp.string()) == 0;
  }
  // Signal 0 delivers nothing and just tests for the process. A refusal for lack of permission
  // means that it exists, so ESRCH alone counts as gone.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

void DurableFile::SetMidWriteHookForTests(std::function<void(const fs::path& temp)> hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  MidWriteHook() = std::move(hook);
}

ENGINE_ON_STARTUP_RESET([] { DurableFile::SetMidWriteHookForTests({}); });

DurableFile::Status DurableFile::Write(const fs::path& path, std::string_view bytes) {
  if (path.filename().empty()) return {EINVAL, "cannot write to a path without a file name"};
  fs::path temp;
  std::optional<LiveTemporary> live;
  int opened = -1;
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = TemporaryFor(path);
    // Registered before the file exists, so a cleanup in another thread cannot take it for a
    // leftover. On a retry, emplace drops the previous name first.
    live.emplace(temp);
    opened = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    // A name already taken (a leftover, or something planted there) is never reused.
    if (opened >= 0 || errno != EEXIST) break;
  }
  if (opened < 0) return Failure(errno, "cannot create a temporary file for", path);
  Descriptor fd(opened);
  // Callers pass errno as an argument, so it is read before unlink can overwrite it.
  auto fail = [&](int error, const char* what) {
    ::unlink(temp.c_str());
    return Failure(error, what, path);
  };
  // The mode given to open is narrowed by the umask, never widened; make it exact.
  if (::fchmod(fd.get(), kFileMode) != 0) return fail(errno, "cannot protect");

  // Split so that the test hook runs while the file is half written: 5 bytes go out as 2, then 3.
  const std::size_t half = bytes.size() / 2;
  if (const int error = WriteAll(fd.get(), bytes.data(), half)) return fail(error, "cannot write");
  {
    std::function<void(const fs::path&)> hook;
    {
      std::lock_guard<std::mutex> lock(HookMutex());
      // Copied under the lock but called outside it, so a hook may itself set another hook without
      // a deadlock.
      hook = MidWriteHook();
    }
    if (hook) {
      try {
        hook(temp);
      } catch (const std::exception& e) {
        ::unlink(temp.c_str());
        return {EIO, "cannot write " + NameOf(path) + ": " + e.what()};
      }
    }
  }
  if (const int error = WriteAll(fd.get(), bytes.data() + half, bytes.size() - half)) return fail(error, "cannot write");
  // Must come before the rename; otherwise a crash could leave the target's name on data that
  // never reached the disk.
  if (::fsync(fd.get()) != 0) return fail(errno, "cannot flush");
  if (fd.Close() != 0) return fail(errno, "cannot flush");
  // Up to this point the old target is untouched, so the failures above leave it as it was.
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno, "cannot replace");
  SyncFolder(path.parent_path());
  return {};
}

DurableFile::Status DurableFile::Read(const fs::path& path, std::string& out, std::size_t limit) {
  out.clear();
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, and O_NOFOLLOW fails if
  // the last path component is a link. The type is checked on the open descriptor, so the check
  // and the reading concern the same file.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return Failure(errno, "cannot open", path);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Failure(errno, "cannot read", path);
  if (S_ISDIR(info.st_mode)) return Failure(EISDIR, "cannot read", path);
  if (!S_ISREG(info.st_mode)) return Failure(ENODEV, "cannot read", path);
  if (static_cast<std::size_t>(info.st_size) > limit) return Failure(EFBIG, "cannot read", path);
  out.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      out.clear();
      return Failure(error, "cannot read", path);
    }
    if (got == 0) break;
    // The size was checked above, but the file may grow while it is read. Exactly limit bytes are
    // still accepted.
    if (out.size() + static_cast<std::size_t>(got) > limit) {
      out.clear();
      return Failure(EFBIG, "cannot read", path);
    }
    out.append(buffer, static_cast<std::size_t>(got));
  }
  return {};
}

DurableFile::Status DurableFile::Copy(const fs::path& from, const fs::path& to) {
  std::string bytes;
  if (Status read = Read(from, bytes); !read) return read;
  return Write(to, bytes);
}

DurableFile::Status DurableFile::Append(const fs::path& path, std::string_view bytes) {
  // Adds to the file in place, without a temporary, so an error part-way leaves the bytes already
  // written. O_APPEND makes the system position each write at the current end.
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, kFileMode));
  if (fd.get() < 0) return Failure(errno, "cannot open", path);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Failure(errno, "cannot append to", path);
  if (!S_ISREG(info.st_mode)) return Failure(ENODEV, "cannot append to", path);
  if (const int error = WriteAll(fd.get(), bytes.data(), bytes.size())) return Failure(error, "cannot append to", path);
  if (fd.Close() != 0) return Failure(errno, "cannot append to", path);
  return {};
}

DurableFile::Status DurableFile::CreateFolders(const fs::path& folder) {
  if (folder.empty()) return {};
  fs::path built;
  for (const fs::path& part : folder) {
    built /= part;
    // The root and the dot parts name folders that are not to be created: for /a/b the loop skips
    // /, then makes /a and /a/b.
    if (part == built.root_path() || part == "." || part == "..") continue;
    if (::mkdir(built.c_str(), kFolderMode) == 0) continue;
    if (errno != EEXIST) return Failure(errno, "cannot create the folder", built);
    struct stat info {};
    // An existing entry is fine if it is a folder; stat follows links, so a link to a folder
    // passes as well.
    if (::stat(built.c_str(), &info) != 0) return Failure(errno, "cannot create the folder", built);
    if (!S_ISDIR(info.st_mode)) return Failure(ENOTDIR, "cannot create the folder", built);
  }
  return {};
}

bool DurableFile::IsTemporaryName(const std::string& fileName) { return WriterOf(fileName) > 0; }

std::size_t DurableFile::RemoveStaleTemporaries(const fs::path& folder) {
  std::size_t removed = 0;
  std::error_code ec;
  // A folder that cannot be opened sets ec, so the loop does not run and the result is 0. An error
  // during the walk ends it with the count so far.
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::error_code statusError;
    // is_regular_file looks through links, hence the second test, which leaves links alone.
    if (!entry.is_regular_file(statusError) || entry.is_symlink(statusError)) continue;
    const std::string name = NameOf(entry.path());
    const long pid = WriterOf(name);
    if (pid <= 0 || !WriterIsGone(pid, entry.path())) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

std::optional<std::string> DurableFile::MoveAsideIfNotAFile(const fs::path& path) {
  struct stat info {};
  // lstat looks at a link itself, not at its target. A missing path and a regular file need no
  // move and give no message.
  if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
  const char* found = S_ISDIR(info.st_mode) ? "a folder" : S_ISLNK(info.st_mode) ? "a link" : "no regular file";
  fs::path aside = path;
  aside += ".damaged";
  // Looks for a free name so that an earlier one is kept: save.json.damaged, then
  // save.json.damaged.1, and so on.
  for (int n = 1; n < 100; ++n) {
    struct stat taken {};
    if (::lstat(aside.c_str(), &taken) != 0 && errno == ENOENT) break;
    aside = path;
    aside += ".damaged." + std::to_string(n);
  }
  const std::string name = NameOf(path);
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    return name + " is " + found + ", not a file, and cannot be moved aside: " + std::strerror(errno);
  }
  return name + " was " + found + ", not a file; moved aside as " + NameOf(aside);
}

}  // namespace engine
