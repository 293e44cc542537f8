/*
 * Checks when membership in the club's A/B test is reported and how state changes of the general
 * A/B test are passed on. A test puts an id and a state into ABTesting, calls Setup with the
 * club's own id and a save key, and reads two recorders hooked to static events in SetUp. The
 * integer saved under the key carries the fact of a report from one call to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/config/subscription_ab_testing.h"
#include "club/config/subscription_firebase_analytics.h"
#include "core/ab_testing.h"
#include "core/config_fixture.h"
#include "core/saved_data.h"

namespace {

using Kestrova::ABTesting;
using Kestrova::SavedData;
using Kestrova::Subscription::Config::SubscriptionABTesting;
using Kestrova::Subscription::Config::SubscriptionFirebaseAnalytics;

class SubscriptionABTestingTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    SubscriptionABTesting::AutoInit();
    SubscriptionFirebaseAnalytics::TrackedEvent.Add([this](const std::string& name) { reports.push_back(name); });
    SubscriptionABTesting::OnInitialized.Add([this](bool enabled) { initialized.push_back(enabled); });
  }
  std::vector<std::string> reports;
  std::vector<bool> initialized;
};

TEST_F(SubscriptionABTestingTest, TheClubsTestIsReportedOncePerInstallation) {
  struct Case {
    const char* label;
    int club_test;
    int assigned;
    int state;
    bool reported;
  };
  const std::vector<Case> cases = {
      {"in the test", 7, 7, ABTesting::STATE_ENABLED, true},
      {"another test", 7, 3, ABTesting::STATE_ENABLED, false},
      {"no club test", -1, -1, ABTesting::STATE_ENABLED, false},
      {"not enabled yet", 7, 7, ABTesting::STATE_INITIALIZING, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reports.clear();
    // The 1 saved by the first case would still be there when the later cases expect 0.
    SavedData::DeleteKey("club_ab_reported");
    ABTesting::test_id = c.assigned;
    ABTesting::SetState(c.state);
    SubscriptionABTesting::Setup(c.club_test, "club_ab_reported");
    EXPECT_EQ(reports, c.reported ? std::vector<std::string>{"ab_testing_init"} : std::vector<std::string>{});
    EXPECT_EQ(SavedData::GetInt("club_ab_reported", 0), c.reported ? 1 : 0);
    SubscriptionABTesting::Setup(c.club_test, "club_ab_reported");
    ABTesting::SetState(ABTesting::STATE_DISABLED);
    ABTesting::SetState(ABTesting::STATE_ENABLED);
    // For "not enabled yet" the count goes from 0 to 1 here, because enabling triggers the report
    // that Setup held back. For "in the test" it stays at 1 through a second Setup and another
    // enabling.
    EXPECT_EQ(reports.size(), c.club_test != -1 && c.club_test == c.assigned ? 1u : 0u) << "at most once, once enabled";
  }
}

TEST_F(SubscriptionABTestingTest, StateChangesAreAnnouncedAndWithoutASaveKeyNothingIsReported) {
  ABTesting::test_id = 7;
  ABTesting::SetState(ABTesting::STATE_INITIALIZING);
  ABTesting::SetState(ABTesting::STATE_ENABLED);
  EXPECT_EQ(initialized, (std::vector<bool>{false, true}));
  // One message for each of the two state changes, as no key has been given yet.
  EXPECT_EQ(CountLogged("Subscription AB testing local save ID not set. Aborting..."), 2);
  SubscriptionABTesting::Setup(7, "  ");
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(SubscriptionABTesting::ABVariant(), ABTesting::variant_id);
}

}  // namespace
