#pragma once

#include <functional>
#include <string>

namespace engine {

// Where the renderer reports misuse (reading a texture that is not readable, a missing shader, ...).
// Messages go to standard error unless a sink is installed; the engine's logger installs one.
class RenderLog {
 public:
  using Sink = std::function<void(const std::string& message)>;

  static void Error(const std::string& message);
  static void SetSink(Sink sink);
  // Back to the standard-error sink.
  static void Reset();
};

}  // namespace engine
