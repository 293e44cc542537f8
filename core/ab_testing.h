#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/utils/event.h"

namespace Kestrova {

// Places a new player, during the first run only, into at most one A/B test of the remote
// configuration and one of its variants, keeps the choice in the saved data for all later runs and
// publishes it. Static; main thread.
class ABTesting {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_INITIALIZING = 1;
  static constexpr int STATE_ENABLED = 2;

  static constexpr const char* KEY_AB_TEST_ID = "ab_test_id";
  static constexpr const char* KEY_AB_TEST_VARIANT_ID = "ab_test_variant_id";
  static constexpr const char* KEY_AB_TEST_VARIANT_PARAMETERS = "ab_test_variant_parameters";

  // One assignment's generator: each call draws a number uniformly from [0, 1).
  using RandomDraw = std::function<double()>;

  // First run: waits for the configuration; later runs: the saved test, if any.
  static void Init();
  // Called each time a configuration was applied; assigns only while STATE_INITIALIZING. Never
  // throws: a failure is logged and leaves the player without a test.
  static void AssignTest();
  // "ALL" exactly, or a ";"-separated list holding the configuration's country exactly.
  static bool CountriesStringHasCurrentCountry(const std::string& countries);

  static int state() { return state_; }
  // Raises OnStateChanged only when the value changes.
  static void SetState(int value);
  static Utils::Event<int> OnStateChanged;

  static int test_id;
  static int variant_id;
  static std::optional<std::string> variant_parameters;

  // Replaces the generator each assignment creates (by default one seeded from the engine's
  // random source).
  static void SetRandomForTests(std::function<RandomDraw()> make);
  static void ResetForTests();

 private:
  static void Assign();
  static int state_;
  static std::function<RandomDraw()> make_random_;
};

}  // namespace Kestrova
