/*
 * Checks how IntegrationTest turns the answers of its four checks into rows of text and result.
 * ScriptedTest overrides the checks with fixed answers and also fills the symbol and id lists that
 * the base class uses for its rows. The tests run TestIntegration and compare the complete row
 * list, so the order and the absence of rows count as well.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/integration_test.h"

namespace {

using Kestrova::IntegrationTest;
using Kestrova::IntegrationTestResult;
using Result = IntegrationTestResult::Result;

// A self-test whose checks answer what the test sets.
class ScriptedTest : public IntegrationTest {
 public:
  // The answers are kept in the order added, symbols, configs, initialised, and each check picks
  // its own by index.
  ScriptedTest(Result added, Result symbols, Result configs, Result initialised, std::vector<std::string> ids = {})
      : answers_{added, symbols, configs, initialised}, ids_(std::move(ids)) {
    name = "Ads Package";
  }
  Result CheckIfPackagesWereAdded() override { return answers_[0]; }
  Result CheckIfScriptingSymbolsWereAdded() override {
    // Filled as a side effect of the check, so the defined symbols are unknown until
    // TestIntegration has run; the last test depends on this.
    scripting_define_symbols = {"ADS_ON"};
    return answers_[1];
  }
  Result CheckIfConfigsWereLoaded() override {
    // Assigns rather than appends, so ids left by an earlier run are replaced, even by an empty
    // list.
    network_ids = ids_;
    return answers_[2];
  }
  Result CheckIfPackagesInitialised() override { return answers_[3]; }

 private:
  std::vector<Result> answers_;
  std::vector<std::string> ids_;
};

// Reduces the rows to pairs in the same order, so that whole lists can be compared at once.
std::vector<std::pair<std::string, Result>> Lines(const std::vector<IntegrationTestResult>& results) {
  std::vector<std::pair<std::string, Result>> out;
  for (const auto& r : results) out.emplace_back(r.text, r.result);
  return out;
}

// A check that answers Warning gives no row. The heading row is Failed as soon as one check failed
// and Succeeded otherwise, warnings included. So W, S, S, W gives a succeeded heading and two
// rows, while W, W, W, F gives a failed heading and one row. Ids are listed under "Network Ids"
// when the configs loaded and under "Info" when they did not.
TEST(IntegrationTestBaseTest, ResultRowsFollowTheChecks) {
  using Rows = std::vector<std::pair<std::string, Result>>;
  struct Case {
    std::vector<Result> answers;
    std::vector<std::string> ids;
    Rows expected;
  };
  const Result S = Result::Succeeded, W = Result::Warning, F = Result::Failed;
  const std::vector<Case> cases{
      {{S, S, S, S},
       {},
       {{"Ads Package", S}, {"Packages were added", S}, {"Scripting symbols were added", S}, {"Configs were loaded", S},
        {"Packages were initialised", S}}},
      {{W, S, S, W}, {"net1", "net2"}, {{"Ads Package", S}, {"Scripting symbols were added", S}, {"Configs were loaded\nNetwork Ids:\nnet1\nnet2", S}}},
      {{S, F, F, W},
       {"n"},
       {{"Ads Package", F}, {"Packages were added", S}, {"Scripting symbols were not added", F}, {"Configs were not loaded\nInfo:\nn", F}}},
      {{W, W, W, F}, {}, {{"Ads Package", F}, {"Packages were not initialised", F}}},
  };
  for (const auto& c : cases) {
    ScriptedTest test(c.answers[0], c.answers[1], c.answers[2], c.answers[3], c.ids);
    // Must not appear in an expected row; in the cases without ids the config row has to stay
    // without a list.
    test.network_ids = {"left from an earlier run"};
    EXPECT_EQ(Lines(test.TestIntegration()), c.expected);
  }
}

TEST(IntegrationTestBaseTest, AMissingClassGivesExactlyTwoFailedLinesAndTheBaseSucceeds) {
  IntegrationTest missing;
  missing.name = "Kestrova.Ads.AdsIntegrationTest";
  // With this flag the result is the name and one message, both Failed, and no rows for the
  // checks.
  missing.class_not_found = true;
  EXPECT_EQ(Lines(missing.TestIntegration()),
            (std::vector<std::pair<std::string, Result>>{{"Kestrova.Ads.AdsIntegrationTest", Result::Failed},
                                                          {"Could not find test class", Result::Failed}}));

  IntegrationTest plain;
  plain.name = "Plain";
  const auto lines = plain.TestIntegration();
  // One heading and four checks: the base class answers Succeeded wherever a check is not
  // overridden.
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& line : lines) EXPECT_EQ(line.result, Result::Succeeded) << line.text;
}

TEST(IntegrationTestBaseTest, SymbolLinesTellWhichNeededSymbolsAreDefined) {
  ScriptedTest test(Result::Succeeded, Result::Succeeded, Result::Succeeded, Result::Succeeded);
  test.needed_scripting_symbols = {"ADS_ON", "ADS_DEBUG"};
  // Nothing has filled the defined symbols yet, so both needed symbols count as missing. After the
  // run only ADS_ON is defined, and ADS_DEBUG stays Failed.
  EXPECT_EQ(Lines(test.GetScriptingSymbolsResults()),
            (std::vector<std::pair<std::string, Result>>{{"ADS_ON", Result::Failed}, {"ADS_DEBUG", Result::Failed}}));
  test.TestIntegration();  // fills the defined symbols
  EXPECT_EQ(Lines(test.GetScriptingSymbolsResults()),
            (std::vector<std::pair<std::string, Result>>{{"ADS_ON", Result::Succeeded}, {"ADS_DEBUG", Result::Failed}}));
}

}  // namespace
