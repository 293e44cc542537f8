#pragma once

namespace Kestrova {

// The one place where every package's load-time registration runs, once, before the first scene
// (connectors join the ad orchestrator, listeners join the core's facades). The program calls Run
// right after creating the engine; this is also the only place of the core that names packages.
class LoadTimeRegistration {
 public:
  // Runs every registration the first time; later calls do nothing.
  static void Run();
  static bool ran() { return ran_; }
  // Lets the next Run register again (tests reset the statics the registrations fill).
  static void ResetForTests() { ran_ = false; }

 private:
  static bool ran_;
};

}  // namespace Kestrova
