#pragma once

#include <functional>
#include <vector>

namespace Kestrova {

// The one place where every package's load-time registration runs, once, before the first scene
// (connectors join the ad orchestrator, listeners join the core's facades). The program calls Run
// right after creating the engine; this is also the only place of the core that names packages.
class LoadTimeRegistration {
 public:
  // Runs every registration the first time; later calls do nothing.
  static void Run();
  static bool ran() { return ran_; }
  // A package the core does not know adds its registration here, from a static initialiser
  // (`static const bool registered = LoadTimeRegistration::Add(&X::Init);`); Run calls these after
  // its own, in the order they were added.
  static bool Add(std::function<void()> registration);
  // Lets the next Run register again (tests reset the statics the registrations fill).
  static void ResetForTests() { ran_ = false; }

 private:
  static bool ran_;
};

}  // namespace Kestrova
