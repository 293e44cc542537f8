/*
 * Checks the host's command line, the form in which a launch URL is logged, and the loading of
 * touch scripts. The two table tests work alike: an empty reason means the input is accepted,
 * otherwise loading has to fail with an error that holds the reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/host_arguments.h"
#include "apps/touch_script.h"
#include "engine/temp_folder.h"

namespace {

bool ParseArgs(std::vector<const char*> args, HostArguments& out, std::string& error) {
  // Fills the place of argv[0], so the options start at index 1 as in a real call.
  args.insert(args.begin(), "game");
  return out.Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(HostArguments, BadArgumentsAreRefusedWithTheirReason) {
  struct Case {
    std::vector<const char*> args;
    const char* reason;  // empty: accepted
  };
  // Some values parse as numbers and are still refused: "nan" is not above 0, and 1e-300 is above
  // 0 as a double but becomes 0 as a float.
  const std::vector<Case> cases = {
      {{"--frames", "abc"}, "--frames needs a whole number"},
      {{"--frames", "12x"}, "--frames needs a whole number"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--dt", "0"}, "--dt needs a frame time above 0"},
      {{"--dt", "-0.5"}, "--dt needs a frame time above 0"},
      {{"--dt", "nan"}, "--dt needs a frame time above 0"},
      {{"--dt", "1e-300"}, "--dt needs a frame time above 0"},
      {{"--seconds", "inf"}, "--seconds needs seconds"},
      {{"--at-frame", "0"}, "--at-frame needs a frame number"},
      {{"--frames"}, "missing value after --frames"},
      {{"--fps", "60"}, "unknown option --fps"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--frames", "30", "--dt", "0.02", "--seconds", "2.5", "--at-frame", "3"}, ""},
  };
  for (const Case& c : cases) {
    HostArguments args;
    std::string error;
    const bool ok = ParseArgs(c.args, args, error);
    EXPECT_EQ(ok, std::string(c.reason).empty()) << c.args[0] << " " << error;
    if (!ok) {
      // Searching backwards from position 0 can match only at the start, so the message has to
      // begin with the reason.
      EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }
  }
  HostArguments args;
  std::string error;
  ASSERT_TRUE(ParseArgs({"--frames", "30", "--dt", "0.02"}, args, error));
  EXPECT_EQ(args.frames, 30);
  EXPECT_FLOAT_EQ(args.dt, 0.02f);
}

// User name, password, port, query and fragment are all dropped. Text that is no URL is replaced
// by a fixed phrase instead of being repeated in the log.
TEST(HostArguments, TheLaunchUrlIsLoggedAsSchemeHostAndPathOnly) {
  EXPECT_EQ(HostArguments::LoggableUrl("https://user:pw@game.example.org:8443/open/level?code=SECRET#t=TOKEN"),
            "https://game.example.org/open/level");
  EXPECT_EQ(HostArguments::LoggableUrl("kestrova://open/map?gift=ABC123"), "kestrova://open/map");
  EXPECT_EQ(HostArguments::LoggableUrl("not a url"), "(not a URL)");
}

TEST(TouchScriptLines, NonFiniteTimesAndPositionsAreRefusedByLine) {
  TempFolder folder;
  struct Case {
    const char* line;
    const char* reason;  // empty: accepted
  };
  // 1e999 is beyond a double and counts as no time at all, while "inf" is read and then refused as
  // a time. 1e99 fits a double but not a float.
  for (const Case& c : {Case{"0.5 10 20 down", ""}, Case{"1 back", ""}, Case{"nan 10 20 down", "the time"},
                        Case{"inf back", "the time"}, Case{"-1 10 20 up", "the time"}, Case{"1e999 back", "no time"},
                        Case{"1 nan 20 down", "expected"}, Case{"1 10 1e99 down", "expected"}}) {
    const auto file = folder.Write("t.txt", std::string("# reaches Map\n") + c.line + "\n");
    TouchScript script;
    std::string error;
    const bool ok = script.Load(file.string(), error);
    EXPECT_EQ(ok, std::string(c.reason).empty()) << c.line << ": " << error;
    if (!ok) {
      EXPECT_NE(error.find(":2: "), std::string::npos) << error;
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
}

}  // namespace
