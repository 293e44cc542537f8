#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Severity of one engine log message.
enum class LogType { Log, Warning, Error, Exception, Assert };

// Text of a log type as written in echoed lines ("Log", "Warning", ...).
const char* LogTypeName(LogType type);

// The engine log. Messages go to every listener, on the thread that wrote them, and optionally to
// stderr. Safe to use from any thread; listeners must be thread-safe themselves when workers log.
class Logger {
 public:
  using Listener =
      std::function<void(LogType type, const std::string& message, const std::string& stackTrace)>;

  Logger() = default;
  explicit Logger(bool echoToStderr) : echo_(echoToStderr) {}
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  void Write(LogType type, const std::string& message, const std::string& stackTrace = {});
  void Log(const std::string& message) { Write(LogType::Log, message); }
  void Warning(const std::string& message) { Write(LogType::Warning, message); }
  void Error(const std::string& message) { Write(LogType::Error, message); }
  void Exception(const std::string& message, const std::string& stackTrace = {}) {
    Write(LogType::Exception, message, stackTrace);
  }
  void Assert(const std::string& message) { Write(LogType::Assert, message); }

  // Returns an id for RemoveListener. A listener may add or remove listeners (itself included)
  // while it runs; the change applies to the next message.
  int AddListener(Listener listener);
  // Unknown ids are ignored.
  void RemoveListener(int id);
  std::size_t listenerCount() const;

  // Echo every message to stderr as "[Type] message" (one line, written at once).
  void SetEchoToStderr(bool echo);
  bool echoToStderr() const;

 private:
  struct Entry {
    int id;
    std::shared_ptr<const Listener> listener;
  };

  mutable std::mutex mutex_;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
  bool echo_ = false;
};

}  // namespace engine
