#pragma once

#include <string>

#include "core/utils/event.h"

namespace Kestrova::Subscription::Config {

// Ties one of the core's A/B tests to the club: once the core has put this user in the named test
// and its A/B testing is enabled, the club reports "ab_testing_init" once per installation (the
// SavedData int under the given key records it) and listeners learn that the assignment is known.
// Static; main thread.
class SubscriptionABTesting {
 public:
  static int AB_TEST_ID;
  static std::string AB_TEST_INIT_EVENT_SAVE_ID;
  // Each state change of the core's A/B testing: true when it is enabled.
  static Utils::Event<bool> OnInitialized;

  // The core's assigned variant.
  static int ABVariant();

  // Load-time registration: listens to the core's A/B testing state.
  static void AutoInit();
  static void Setup(int abTestID, const std::string& uniqueLocalSaveID);
  static bool IsInitialized();
  static bool TestEnabled();
  static void OnABTestingStateChanged(int state);

  static void ResetForTests();

 private:
  static void TrackSubscriptionABTestOnce();

  static int listener_id_;
};

}  // namespace Kestrova::Subscription::Config
