#include "core/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/engine_startup.h"

namespace Kestrova {

namespace {

namespace fs = std::filesystem;

std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(const std::string&)>& MidWriteHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

[[noreturn]] void ThrowErrno(const std::string& what, const std::string& path) {
  throw std::system_error(errno, std::generic_category(), what + " '" + path + "'");
}

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  void Close(const std::string& path) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ThrowErrno("cannot close", path);
  }

 private:
  int fd_;
};

void WriteAll(int fd, const char* bytes, std::size_t size, const std::string& path) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot write", path);
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

// A name beside the target that no other writer of this process or another one uses.
std::string TempPathFor(const std::string& path) {
  static std::atomic<unsigned long> counter{0};
  return path + "." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1)) + ".tmp";
}

// Makes the rename itself durable; a folder that cannot be opened is not an error of the write.
void SyncParentFolder(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) parent = ".";
  const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void FileOperations::SetMidWriteHookForTests(std::function<void(const std::string& temp_path)> hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  MidWriteHook() = std::move(hook);
}

ENGINE_ON_STARTUP_RESET([] { FileOperations::SetMidWriteHookForTests({}); });

void FileOperations::Read(FileData& data) {
  try {
    std::error_code ec;
    if (!fs::exists(data.path, ec)) {
      if (ec && ec != std::errc::no_such_file_or_directory) throw std::system_error(ec, "cannot read '" + data.path + "'");
      data.contents = "File not found";
      data.code = FileTaskCode::FileNotFound;
      return;
    }
    FileDescriptor fd(::open(data.path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) ThrowErrno("cannot open", data.path);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) ThrowErrno("cannot read", data.path);
    if (S_ISDIR(info.st_mode)) throw std::runtime_error("'" + data.path + "' is a folder");
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
      if (got < 0) {
        if (errno == EINTR) continue;
        ThrowErrno("cannot read", data.path);
      }
      if (got == 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    data.contents = std::move(text);
    data.code = FileTaskCode::Success;
  } catch (const std::exception& e) {
    data.contents = e.what();
    data.code = FileTaskCode::Error;
  } catch (...) {
    data.contents = "unknown error";
    data.code = FileTaskCode::Error;
  }
}

void FileOperations::Write(FileData& data) {
  const std::string temp = TempPathFor(data.path);
  try {
    {
      FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
      if (fd.get() < 0) ThrowErrno("cannot create", temp);
      const std::size_t half = data.contents.size() / 2;
      WriteAll(fd.get(), data.contents.data(), half, temp);
      {
        std::function<void(const std::string&)> hook;
        {
          std::lock_guard<std::mutex> lock(HookMutex());
          hook = MidWriteHook();
        }
        if (hook) hook(temp);
      }
      WriteAll(fd.get(), data.contents.data() + half, data.contents.size() - half, temp);
      if (::fsync(fd.get()) != 0) ThrowErrno("cannot flush", temp);
      fd.Close(temp);
    }
    if (::rename(temp.c_str(), data.path.c_str()) != 0) ThrowErrno("cannot replace", data.path);
    SyncParentFolder(data.path);
    data.code = FileTaskCode::Success;
  } catch (...) {
    ::unlink(temp.c_str());
    data.code = FileTaskCode::Error;
  }
}

void FileOperations::Append(FileData& data) {
  try {
    FileDescriptor fd(::open(data.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (fd.get() < 0) ThrowErrno("cannot open", data.path);
    WriteAll(fd.get(), data.contents.data(), data.contents.size(), data.path);
    fd.Close(data.path);
    data.code = FileTaskCode::Success;
  } catch (...) {
    data.code = FileTaskCode::Error;
  }
}

}  // namespace Kestrova
