#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MainThreadDispatcher;

// Severity of one engine log message.
enum class LogType { Log, Warning, Error, Exception, Assert };

// Text of a log type as written in echoed lines ("Log", "Warning", ...).
const char* LogTypeName(LogType type);

// The engine log. Messages go to every listener, on the thread that wrote them, and optionally to
// stderr. Safe to use from any thread; listeners must be thread-safe themselves when workers log.
// Listeners that touch game state subscribe with AddMainThreadListener instead: their messages are
// queued through the main-thread dispatcher and delivered there, in the order they were written.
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
  // Returns an id for RemoveListener. The listener is called on the main thread, when the dispatcher
  // next runs its queue (the next frame), for every message written from any thread; a message it
  // writes itself reaches it a frame later. Once removed it gets no queued message either. Throws
  // std::logic_error when the log has no dispatcher.
  int AddMainThreadListener(Listener listener);
  // Unknown ids are ignored.
  void RemoveListener(int id);
  std::size_t listenerCount() const;

  // Echo every message to stderr as "[Type] message" (one line, written at once).
  void SetEchoToStderr(bool echo);
  bool echoToStderr() const;

  // The dispatcher that main-thread listeners are delivered through; it must outlive the log or be
  // unset (nullptr) first. Without one, messages for main-thread listeners are dropped.
  void SetDispatcher(MainThreadDispatcher* dispatcher);

 private:
  struct Entry {
    int id;
    std::shared_ptr<const Listener> listener;
    bool mainThread = false;
  };

  mutable std::mutex mutex_;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
  bool echo_ = false;
  MainThreadDispatcher* dispatcher_ = nullptr;
};

}  // namespace engine
