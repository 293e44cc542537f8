/*
 * Checks how a run is assigned to an A/B test and one of its variants. Publish puts a parsed
 * configuration into AppConfig and Draws fixes the random numbers; Init leaves a first run
 * initializing until AssignTest makes the draw, and on a later run it restores the saved choice.
 * The result is kept both in static fields and in SavedData, so ResetForTests alone imitates a
 * restart that still finds the saved choice.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "config_fixture.h"
#include "core/config/app_config_data.h"

namespace {

using Kestrova::ABTesting;
using Kestrova::AppConfig;

class ABTestingTest : public ConfigTest {
 protected:
  // Publishes a configuration with these tests and country, as an applied one would.
  static void Publish(const std::string& tests, const std::string& country = "DE") {
    const auto data = Kestrova::AppConfigData::Parse(R"({"info": {"country": ")" + country +
                                                     R"("}, "settings": {"ab_tests": {"tests": )" + tests + "}}}");
    AppConfig::info = data.info;
    AppConfig::settings = data.settings;
  }
  // Each assignment draws these numbers in turn.
  void Draws(std::vector<double> values) {
    // The outer function starts a fresh queue from the full list each time it is called, and the
    // returned one hands out its numbers front to back. The queue is shared, so copies of the
    // returned function go on with the same sequence. Taking from an empty queue is undefined, so
    // a test must list as many numbers as its assignment draws.
    ABTesting::SetRandomForTests([values] {
      auto queue = std::make_shared<std::deque<double>>(values.begin(), values.end());
      return [queue] {
        const double v = queue->front();
        queue->pop_front();
        return v;
      };
    });
  }
  // For country DE the shares stack up in list order: test 7 owns 0 up to 0.3, test 8 owns 0.3 up
  // to 0.8, and the rest gets no test.
  static constexpr const char* kTwoTests = R"([
      {"test_id": 7, "percentage": 0.3, "enabled_countries": "ALL",
       "variants": [{"variant_id": 1, "parameters": "a"}, {"variant_id": 2, "parameters": "b"}]},
      {"test_id": 8, "percentage": 0.5, "enabled_countries": "DE;FR",
       "variants": [{"variant_id": 3, "parameters": "c"}]}])";
};

TEST_F(ABTestingTest, SharesAreTakenInListOrderAndTheChoiceIsStored) {
  struct Case {
    double r;
    double variant_draw;
    int test;
    int variant;
  };
  // The upper bound of a share is exclusive, so 0.3 already falls to test 8 and 0.8 to none. The
  // second draw picks the variant: 0.75 over two variants gives the second one, id 2.
  for (const Case& c : {Case{0.0, 0.0, 7, 1}, Case{0.29, 0.75, 7, 2}, Case{0.3, 0.1, 8, 3}, Case{0.79, 0.9, 8, 3},
                        Case{0.8, 0.0, 0, 0}, Case{0.99, 0.0, 0, 0}}) {
    SCOPED_TRACE(c.r);
    ABTesting::ResetForTests();
    Kestrova::SavedData::Clear();
    Kestrova::SavedData::first_run = true;
    Publish(kTwoTests);
    Draws({c.r, c.variant_draw});
    ABTesting::Init();
    ASSERT_EQ(ABTesting::state(), ABTesting::STATE_INITIALIZING);
    ABTesting::AssignTest();
    EXPECT_EQ(ABTesting::test_id, c.test);
    EXPECT_EQ(ABTesting::variant_id, c.variant);
    EXPECT_EQ(ABTesting::state(), c.test != 0 ? ABTesting::STATE_ENABLED : ABTesting::STATE_DISABLED);
    EXPECT_EQ(Kestrova::SavedData::GetInt("ab_test_id", -1), c.test != 0 ? c.test : -1);
    EXPECT_EQ(Kestrova::SavedData::GetInt("ab_test_variant_id", -1), c.test != 0 ? c.variant : -1);
    if (c.test != 0) {
      EXPECT_EQ(Kestrova::SavedData::GetString("ab_test_variant_parameters", ""), *ABTesting::variant_parameters);
    }
  }
}

TEST_F(ABTestingTest, CountryListsMatchExactly) {
  struct Case {
    const char* list;
    const char* country;
    bool match;
  };
  // The comparison is by exact list entry: only capital ALL is a wildcard, all matches just a
  // country spelled that way, and the blank in "DE; FR" makes the entry differ from FR.
  for (const Case& c : {Case{"ALL", "US", true}, Case{"all", "US", false}, Case{"all", "all", true},
                        Case{"DE;FR", "FR", true}, Case{"DE; FR", "FR", false}, Case{"de", "DE", false},
                        Case{"DE;FR", "XX", false}}) {
    SCOPED_TRACE(std::string(c.list) + " / " + c.country);
    Publish("[]", c.country);
    EXPECT_EQ(ABTesting::CountriesStringHasCurrentCountry(c.list), c.match);
  }
}

TEST_F(ABTestingTest, ATestWithoutVariantsIsSkippedWithALogLine) {
  Kestrova::SavedData::first_run = true;
  Publish(R"([{"test_id": 5, "percentage": 0.6, "enabled_countries": "ALL", "variants": []},
              {"test_id": 6, "percentage": 0.6, "enabled_countries": "ALL", "variants": [{"variant_id": 9}]}])");
  // 0.1 would land in test 5 if its 0.6 were counted; with that share left out, test 6 owns 0 up
  // to 0.6 and is chosen.
  Draws({0.1, 0.0});
  ABTesting::Init();
  EXPECT_NO_THROW(ABTesting::AssignTest());
  EXPECT_EQ(ABTesting::test_id, 6) << "the empty test takes no share";
  EXPECT_EQ(CountLogged("ABTesting: test 5 has no variants, skipped"), 1);
}

TEST_F(ABTestingTest, OnlyTheFirstRunAssignsAndLaterRunsRestoreTheSavedTest) {
  Kestrova::SavedData::first_run = true;
  Publish(kTwoTests);
  // 0.95 lies beyond both shares, so no variant is drawn and one number is enough.
  Draws({0.95});
  ABTesting::Init();
  ABTesting::AssignTest();
  ASSERT_EQ(ABTesting::state(), ABTesting::STATE_DISABLED);
  // 0.0 would choose test 7 if a second assignment took place, so an id of 0 afterwards proves
  // that none did.
  Draws({0.0, 0.0});
  ABTesting::AssignTest();  // a later configuration of the same run
  EXPECT_EQ(ABTesting::test_id, 0);

  // A later run without a saved test stays without one.
  ABTesting::ResetForTests();
  Kestrova::SavedData::first_run = false;
  ABTesting::Init();
  Draws({0.0, 0.0});
  ABTesting::AssignTest();
  EXPECT_EQ(ABTesting::state(), ABTesting::STATE_DISABLED);

  // A later run with a saved test publishes it.
  ABTesting::ResetForTests();
  Kestrova::SavedData::SetInt("ab_test_id", 8);
  Kestrova::SavedData::SetInt("ab_test_variant_id", 3);
  Kestrova::SavedData::SetString("ab_test_variant_parameters", "c");
  std::vector<int> states;
  std::vector<std::string> heard;  // what a listener reads when the enabled state is raised
  ABTesting::OnStateChanged.Add([&](int s) {
    states.push_back(s);
    heard.push_back(std::to_string(ABTesting::test_id) + "/" + std::to_string(ABTesting::variant_id) + "/" +
                    ABTesting::variant_parameters.value_or("none"));
  });
  ABTesting::Init();
  EXPECT_EQ(states, std::vector<int>{ABTesting::STATE_ENABLED});
  EXPECT_EQ(heard, std::vector<std::string>{"8/3/c"}) << "the saved variant is loaded before the state is raised";
  EXPECT_EQ(ABTesting::variant_id, 3);
  EXPECT_EQ(ABTesting::variant_parameters, "c");
}

TEST_F(ABTestingTest, TheEmbeddedCopyOnlyOffersTestsOpenToAllCountries) {
  WriteEmbedded(Document("embedded", "adq", R"(, "ab_tests": {"tests": [
      {"test_id": 1, "percentage": 0.5, "enabled_countries": "DE", "variants": [{"variant_id": 1}]},
      {"test_id": 2, "percentage": 0.5, "enabled_countries": "ALL", "variants": [{"variant_id": 2}]}]})"));
  Kestrova::SavedData::first_run = true;
  ABTesting::Init();
  // With test 1 counted, 0.2 would fall into its half; without it, test 2 starts at 0 and takes
  // the draw.
  Draws({0.2, 0.0});
  AppConfig::FailedToLoad();  // no mirrors, no cache: the embedded copy
  ASSERT_TRUE(AppConfig::using_embeded_config);
  EXPECT_EQ(ABTesting::test_id, 2) << "the document's own country DE does not count";
  EXPECT_EQ(AppConfig::info->country, "XX");
}

}  // namespace
