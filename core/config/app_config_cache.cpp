#include "core/config/app_config_cache.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/worker_pool.h"

namespace Kestrova {

namespace {

engine::WorkerPool& Writer() {
  static engine::WorkerPool pool(1);
  return pool;
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
  throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

void AppConfigCache::WritePrivately(const std::filesystem::path& file, const std::string& text) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::create_directories(file.parent_path());
  const std::filesystem::path temp =
      file.string() + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) Fail("cannot create", temp);
  // The mode given to open is narrowed by the umask, never widened; make it exact.
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = saved;
      Fail("cannot write", temp);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    Fail("cannot flush", temp);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    Fail("cannot replace", file);
  }
}

void AppConfigCache::WriteAsync(std::filesystem::path file, std::string text,
                                std::function<void(const std::string& message)> on_error) {
  Writer().Submit([file = std::move(file), text = std::move(text), on_error = std::move(on_error)] {
    try {
      WritePrivately(file, text);
    } catch (const std::exception& e) {
      if (on_error) on_error(e.what());
    }
  });
}

std::optional<std::string> AppConfigCache::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

void AppConfigCache::WaitIdle() { Writer().WaitIdle(); }

}  // namespace Kestrova
