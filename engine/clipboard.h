#pragma once

#include <string>

#include "engine/engine_module.h"

namespace engine {

class Engine;

// The system clipboard's text, kept in memory for the run (one per engine; reach it with
// `engine.GetModule<Clipboard>()`). Main thread.
class Clipboard : public EngineModule {
 public:
  explicit Clipboard(Engine&) {}

  void SetText(const std::string& text) { text_ = text; }
  const std::string& GetText() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
