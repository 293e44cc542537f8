/*
 * Sends each message to one destination, chosen anew on every call, so installing or removing a
 * sink takes effect from the next message.
 */
#include "engine/render/render_log.h"

#include <iostream>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {
namespace {

// Function-local, so the sink exists even when another static's initialisation logs first.
RenderLog::Sink& CurrentSink() {
  static RenderLog::Sink sink;
  return sink;
}

}  // namespace

void RenderLog::Error(const std::string& message) {
  if (CurrentSink()) {
    CurrentSink()(message);
  } else if (Engine::HasCurrent()) {
    Engine::Current().log().Error(message);
  } else {
    std::cerr << "[render] " << message << '\n';
  }
}

void RenderLog::Refuse(const std::string& refused, const std::string& wayOut) { Error(refused + ": " + wayOut); }

void RenderLog::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void RenderLog::Reset() { CurrentSink() = nullptr; }

}  // namespace engine
