#pragma once

#include <functional>
#include <string>

namespace engine {

// Where the renderer reports misuse (reading a texture that is not readable, a missing shader, ...).
// Messages go to the installed sink, else to the current engine's log, else to standard error.
class RenderLog {
 public:
  using Sink = std::function<void(const std::string& message)>;

  static void Error(const std::string& message);
  // A refused call, in the engine's shape ("<refused>: <way out>", see engine/misuse.h).
  static void Refuse(const std::string& refused, const std::string& wayOut);
  static void SetSink(Sink sink);
  // Back to the engine's log (standard error without an engine).
  static void Reset();
};

}  // namespace engine
