#include "engine/log.h"

#include <cstdio>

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
  bool echo;
  {
    std::lock_guard lock(mutex_);
    echo = echo_;
    targets.reserve(listeners_.size());
    for (const Entry& e : listeners_) targets.push_back(e.listener);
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

bool Logger::echoToStderr() const {
  std::lock_guard lock(mutex_);
  return echo_;
}

}  // namespace engine
