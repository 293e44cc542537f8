#include "engine/render/render_log.h"

#include <iostream>
#include <utility>

namespace engine {
namespace {

RenderLog::Sink& CurrentSink() {
  static RenderLog::Sink sink;
  return sink;
}

}  // namespace

void RenderLog::Error(const std::string& message) {
  if (CurrentSink()) {
    CurrentSink()(message);
  } else {
    std::cerr << "[render] " << message << '\n';
  }
}

void RenderLog::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void RenderLog::Reset() { CurrentSink() = nullptr; }

}  // namespace engine
