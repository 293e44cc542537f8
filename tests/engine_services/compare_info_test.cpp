/*
 * Sorts the same names under two cultures and compares the resulting orders, then checks the
 * invariant culture on its own. English puts the o with diaeresis between e and z, Swedish after
 * z, and both put lower case before upper case when the letters are equal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/compare_info.h"
#include "engine/culture_info.h"

namespace {

using engine::CompareInfo;
using engine::CultureInfo;

TEST(CompareInfoTest, TextsSortByTheCulturesRulesNotByTheirBytes) {
  struct Case {
    const char* culture;
    std::vector<std::string> sorted;
  };
  // The literal is split after \xA9 because a hex escape takes in each hex digit that follows, and
  // the c of "cran" is one.
  const std::vector<std::string> names = {"zeta",
                                          "\xC3\xB6l",
                                          "beta",
                                          "Alpha",
                                          "\xC3\xA9"
                                          "cran",
                                          "alpha"};
  for (const Case& c : {
           Case{"en-US",
                {"alpha", "Alpha", "beta",
                 "\xC3\xA9"
                 "cran",
                 "\xC3\xB6l", "zeta"}},
           Case{"sv-SE",
                {"alpha", "Alpha", "beta",
                 "\xC3\xA9"
                 "cran",
                 "zeta", "\xC3\xB6l"}},
       }) {
    SCOPED_TRACE(c.culture);
    const auto culture = CultureInfo::Find(c.culture);
    ASSERT_TRUE(culture);
    const CompareInfo compare(*culture);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [&](const std::string& a, const std::string& b) { return compare.Compare(a, b) < 0; });
    EXPECT_EQ(sorted, c.sorted);
  }
  const CompareInfo root(CultureInfo::InvariantCulture());
  // The accented letter starts with byte 0xC3 and f is 0x66, so a byte comparison would give the
  // opposite answer.
  EXPECT_LT(root.Compare("\xC3\xA9"
                         "cran",
                         "f"),
            0)
      << "the root rules are not the bytes' order either";
  EXPECT_EQ(root.Compare("same", "same"), 0);
}

}  // namespace
