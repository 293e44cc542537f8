/*
 * Reports a user's entry into an A/B test once, by following the core's testing state. Both Setup
 * and a state change try to report, since either can come last. The attempt goes through when a
 * save key is set, the test ids match, testing is enabled and the saved flag is still 0.
 */
#include "club/config/subscription_ab_testing.h"

#include <algorithm>
#include <cctype>

#include "club/config/subscription_firebase_analytics.h"
#include "core/ab_testing.h"
#include "core/saved_data.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"

namespace Kestrova::Subscription::Config {

int SubscriptionABTesting::AB_TEST_ID = -1;
std::string SubscriptionABTesting::AB_TEST_INIT_EVENT_SAVE_ID;
Utils::Event<bool> SubscriptionABTesting::OnInitialized{"SubscriptionABTesting.OnInitialized"};
int SubscriptionABTesting::listener_id_ = 0;

int SubscriptionABTesting::ABVariant() { return ABTesting::variant_id; }

void SubscriptionABTesting::AutoInit() {
  // Removing the listener stored by an earlier call keeps a repeated AutoInit from reporting each
  // state change twice.
  ABTesting::OnStateChanged.Remove(listener_id_);
  listener_id_ = ABTesting::OnStateChanged.Add([](int state) { OnABTestingStateChanged(state); });
}

void SubscriptionABTesting::Setup(int abTestID, const std::string& uniqueLocalSaveID) {
  AB_TEST_ID = abTestID;
  AB_TEST_INIT_EVENT_SAVE_ID = uniqueLocalSaveID;
  TrackSubscriptionABTestOnce();
}

bool SubscriptionABTesting::IsInitialized() { return ABTesting::state() == ABTesting::STATE_ENABLED; }

// -1 means that Setup has named no test, so it does not count as a match even if the core's id is
// -1 too.
bool SubscriptionABTesting::TestEnabled() { return AB_TEST_ID != -1 && AB_TEST_ID == ABTesting::test_id; }

void SubscriptionABTesting::OnABTestingStateChanged(int state) {
  OnInitialized.Invoke(state == ABTesting::STATE_ENABLED);
  TrackSubscriptionABTestOnce();
}

void SubscriptionABTesting::TrackSubscriptionABTestOnce() {
  const auto& key = AB_TEST_INIT_EVENT_SAVE_ID;
  // all_of is true for an empty range, so an empty key stops here just like a blank one.
  if (std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isspace(c); })) {
    engine::GetLog().Log("Subscription AB testing local save ID not set. Aborting...");
    return;
  }
  if (!TestEnabled() || !IsInitialized() || SavedData::GetInt(key, 0) != 0) return;
  SubscriptionFirebaseAnalytics::ABTestingInit();
  // Later calls find this 1 and return before the event, also after a restart.
  SavedData::SetInt(key, 1);
}

void SubscriptionABTesting::ResetForTests() {
  AB_TEST_ID = -1;
  AB_TEST_INIT_EVENT_SAVE_ID.clear();
  OnInitialized.Clear();
  listener_id_ = 0;
}

ENGINE_ON_STARTUP_RESET(&SubscriptionABTesting::ResetForTests);

}  // namespace Kestrova::Subscription::Config
