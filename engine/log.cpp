#include "engine/log.h"

#include <cstdio>
#include <stdexcept>

#include "engine/main_thread_dispatcher.h"

namespace engine {

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
    case LogType::Assert: return "Assert";
  }
  return "Log";
}

void Logger::Write(LogType type, const std::string& message, const std::string& stackTrace) {
  std::vector<std::shared_ptr<const Listener>> targets;
  std::vector<std::weak_ptr<const Listener>> queued;
  bool echo;
  {
    std::lock_guard lock(mutex_);
    echo = echo_;
    targets.reserve(listeners_.size());
    for (const Entry& e : listeners_) {
      if (!e.mainThread) {
        targets.push_back(e.listener);
      } else if (dispatcher_) {
        queued.push_back(e.listener);
      }
    }
    // Posted under the lock so that messages keep their order across threads and SetDispatcher
    // waits for a post in progress. The dispatcher never calls back into the log holding its lock.
    // A listener removed before delivery is skipped: the queue holds it weakly.
    if (!queued.empty()) {
      dispatcher_->Post([queued = std::move(queued), type, message, stackTrace] {
        for (const auto& weak : queued) {
          auto listener = weak.lock();
          if (!listener) continue;
          // Reported straight to stderr: logging it would queue it to the same listener again.
          try {
            (*listener)(type, message, stackTrace);
          } catch (const std::exception& e) {
            std::fprintf(stderr, "[Exception] Logger: a main-thread listener failed: %s\n", e.what());
          } catch (...) {
            std::fprintf(stderr, "[Exception] Logger: a main-thread listener failed\n");
          }
        }
      });
    }
  }
  if (echo) {
    std::string line = "[";
    line += LogTypeName(type);
    line += "] ";
    line += message;
    if (!stackTrace.empty()) {
      line += '\n';
      line += stackTrace;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  // Called outside the lock so that listeners may log, add or remove listeners.
  for (const auto& listener : targets) (*listener)(type, message, stackTrace);
}

int Logger::AddListener(Listener listener) {
  std::lock_guard lock(mutex_);
  int id = nextId_++;
  listeners_.push_back({id, std::make_shared<const Listener>(std::move(listener))});
  return id;
}

int Logger::AddMainThreadListener(Listener listener) {
  std::lock_guard lock(mutex_);
  if (!dispatcher_) throw std::logic_error("Logger::AddMainThreadListener: the log has no main-thread dispatcher");
  int id = nextId_++;
  listeners_.push_back({id, std::make_shared<const Listener>(std::move(listener)), true});
  return id;
}

void Logger::RemoveListener(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

std::size_t Logger::listenerCount() const {
  std::lock_guard lock(mutex_);
  return listeners_.size();
}

void Logger::SetEchoToStderr(bool echo) {
  std::lock_guard lock(mutex_);
  echo_ = echo;
}

void Logger::SetDispatcher(MainThreadDispatcher* dispatcher) {
  std::lock_guard lock(mutex_);
  dispatcher_ = dispatcher;
}

bool Logger::echoToStderr() const {
  std::lock_guard lock(mutex_);
  return echo_;
}

}  // namespace engine
