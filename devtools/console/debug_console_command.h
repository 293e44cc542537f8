#pragma once

#include <functional>
#include <string>

namespace Kestrova::Utils::Debug::Console {

// A command typed into the open console: its word, its help text and what it runs. The callback
// gets the whole entered text, first word included.
struct DebugConsoleCommand {
  using CommandCallback = std::function<void(const std::string& _full_command)>;

  std::string command;
  std::string description;
  CommandCallback commandCallback;
};

}  // namespace Kestrova::Utils::Debug::Console
