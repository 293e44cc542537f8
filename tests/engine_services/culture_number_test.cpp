/*
 * Checks how numbers are read and written under different cultures. The cultures supply the
 * separators and symbols, the parser turns text into numbers under a set of allowed styles, and
 * the formatter writes them back in round-trip, general or fixed form. Most checks are tables of
 * cases with the culture passed in explicitly. The current culture is process-wide state, so the
 * test that changes it resets it between steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/culture_info.h"
#include "engine/engine_fixture.h"
#include "engine/number_formatter.h"
#include "engine/number_parser.h"

namespace {

using engine::CultureInfo;
using engine::NumberFormatter;
using engine::NumberParser;
using engine::NumberStyles;

// Looks a culture up once and keeps it in a static map, so the returned reference stays valid for
// the rest of the run. An unknown name throws, which fails the calling test instead of handing
// back a null reference.
const CultureInfo& Culture(const char* name) {
  static std::map<std::string, std::shared_ptr<const CultureInfo>> cache;
  // operator[] inserts an empty pointer for a new name, and the reference lets the next line fill
  // that same slot. After a failed lookup the slot stays empty, so the next call tries again.
  auto& slot = cache[name];
  if (!slot) slot = CultureInfo::Find(name);
  if (!slot) throw std::runtime_error(std::string("no culture ") + name);
  return *slot;
}

// An engine of its own: the culture starts over with it.
using CultureTest = EngineTest;

TEST_F(CultureTest, CulturesCarryTheirSymbolsFromIcu) {
  const auto& de = Culture("de-DE");
  EXPECT_EQ(de.Name(), "de-DE");
  EXPECT_EQ(de.NumberFormat().decimal_separator, ",");
  EXPECT_EQ(de.NumberFormat().group_separator, ".");
  EXPECT_EQ(de.NumberFormat().currency_symbol, "\xE2\x82\xAC");
  // The underscore form of a name is accepted as well as the hyphen form.
  EXPECT_EQ(Culture("en_US").NumberFormat().decimal_separator, ".");
  EXPECT_EQ(Culture("en-US").NumberFormat().currency_symbol, "$");
  EXPECT_FALSE(de.DateTimeFormat().short_date_pattern.empty());
  EXPECT_EQ(de.DateTimeFormat().date_separator, ".");
  EXPECT_EQ(CultureInfo::Find("xx-NOWHERE"), nullptr);

  const auto& invariant = CultureInfo::InvariantCulture();
  EXPECT_TRUE(invariant.IsInvariant());
  EXPECT_EQ(invariant.NumberFormat().decimal_separator, ".");
  EXPECT_EQ(invariant.NumberFormat().group_separator, ",");
}

TEST_F(CultureTest, AllCulturesIsAFixedListStartingWithTheInvariantCulture) {
  const auto& all = CultureInfo::AllCultures();
  ASSERT_GT(all.size(), 100u);
  EXPECT_TRUE(all.front()->IsInvariant());
  bool has_german = false;
  for (const auto& culture : all) has_german = has_german || culture->Name() == "de-DE";
  EXPECT_TRUE(has_german);
  // The same list object comes back on a second call, so references into it can be kept.
  EXPECT_EQ(&CultureInfo::AllCultures(), &all);
}

TEST_F(CultureTest, CurrentCultureIsSettableAndResets) {
  EXPECT_TRUE(CultureInfo::SetCurrentCulture("de-DE"));
  EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "de-DE");
  EXPECT_FALSE(CultureInfo::SetCurrentCulture("xx-NOWHERE"));
  // A refused name leaves the culture that was set before in place.
  EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "de-DE");
  ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
  // The reset drops the culture set above, so the next read of the current culture goes back to
  // the environment, where LC_ALL now names French.
  CultureInfo::ResetForTests();
  EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "fr-FR") << "taken from the environment";
  ::setenv("LC_ALL", "C", 1);
  // The C locale names no language and gives the invariant culture.
  CultureInfo::ResetForTests();
  EXPECT_TRUE(CultureInfo::CurrentCulture().IsInvariant());
  ::unsetenv("LC_ALL");
}

struct DoubleCase {
  const char* culture;
  const char* text;
  double expected;
};

TEST_F(CultureTest, DoublesParseInTheirCulture) {
  // Each row is a culture, a text and the value it must give. The same characters change roles
  // between cultures: "1,234.5" in en-US and "1.234,5" in de-DE are both 1234.5.
  const DoubleCase cases[] = {
      {"en-US", "1.5", 1.5},
      {"en-US", "1,234.5", 1234.5},
      {"en-US", "  -0.25 ", -0.25},
      {"en-US", "1e3", 1000.0},
      {"en-US", "2.5E-2", 0.025},
      {"en-US", ".5", 0.5},
      {"de-DE", "1,5", 1.5},
      {"de-DE", "1.234,5", 1234.5},
      {"de-DE", "-1.000.000", -1000000.0},
      {"fr-FR", "1,5", 1.5},
      {"fr-FR", "1\xE2\x80\xAF" "234,5", 1234.5},  // narrow no-break space groups
      {"fr-FR", "1 234,5", 1234.5},                 // so does a plain space
      {"", "1,234.5", 1234.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.culture) + " '" + c.text + "'");
    double value = 0;
    std::string error;
    // A row whose culture text has no first character uses the invariant culture directly and
    // skips the lookup by name.
    const CultureInfo& culture = c.culture[0] ? Culture(c.culture) : CultureInfo::InvariantCulture();
    ASSERT_TRUE(NumberParser::TryParseDouble(c.text, culture, value, &error)) << error;
    EXPECT_DOUBLE_EQ(value, c.expected);
  }
}

// Group separators may stand anywhere among the whole digits ("1.234.5" is 12345 in de-DE), as the
// platform's parser allows; everything else left over rejects the text.
TEST_F(CultureTest, PartialAndForeignTextsAreRejected) {
  // The expected value is unused here, as each row must be refused. The reasons differ: letters
  // left over, a second decimal separator, a space inside the number, an exponent without digits,
  // or a group separator after the decimal one, as in "1,2.5" for de-DE.
  const DoubleCase cases[] = {
      {"en-US", "1.5abc", 0}, {"en-US", "abc", 0},  {"en-US", "", 0},     {"en-US", "1.5.5", 0},
      {"en-US", "12 34", 0},   {"en-US", "1e", 0},   {"en-US", "- 1", 0},  {"en-US", "1.5 x", 0},
      {"de-DE", "1.234,5,6", 0}, {"de-DE", "1,5,3", 0}, {"fr-FR", "1.5", 0}, {"de-DE", "1,2.5", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.culture) + " '" + c.text + "'");
    double value = 42;
    std::string error;
    EXPECT_FALSE(NumberParser::TryParseDouble(c.text, Culture(c.culture), value, &error));
    EXPECT_EQ(error, NumberParser::kFormatError);
  }
}

TEST_F(CultureTest, IntegersParseStrictlyWithRangeChecks) {
  int value = 0;
  std::string error;
  EXPECT_TRUE(NumberParser::TryParseInt(" -42 ", Culture("de-DE"), value));
  EXPECT_EQ(value, -42);
  EXPECT_TRUE(NumberParser::TryParseInt("2147483647", Culture("en-US"), value));
  EXPECT_TRUE(NumberParser::TryParseInt("-2147483648", Culture("en-US"), value));
  EXPECT_EQ(value, std::numeric_limits<int>::min());
  // One above the largest int. The text is a well-formed number, so the error is the overflow one
  // and not the format one.
  EXPECT_FALSE(NumberParser::TryParseInt("2147483648", Culture("en-US"), value, &error));
  EXPECT_EQ(error, NumberParser::kOverflowError);
  for (const char* text : {"1.5", "12a", "1,000", "", "+", "0x10"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(NumberParser::TryParseInt(text, Culture("en-US"), value, &error));
  }
  // Group separators are refused under the default integer style, as "1,000" shows above, and must
  // be allowed by passing the Number style.
  EXPECT_TRUE(NumberParser::TryParseInt("1.000", Culture("de-DE"), value, nullptr, NumberStyles::Number));
  EXPECT_EQ(value, 1000);
}

TEST_F(CultureTest, AnyStyleTakesCurrencyParenthesesAndTrailingSigns) {
  double value = 0;
  // Parentheses mean a negative amount, so "($1,234.50)" is read as -1234.5 once the currency sign
  // and the group separator are skipped.
  EXPECT_TRUE(NumberParser::TryParseDouble("($1,234.50)", Culture("en-US"), value, nullptr, NumberStyles::Any));
  EXPECT_DOUBLE_EQ(value, -1234.5);
  EXPECT_TRUE(NumberParser::TryParseDouble("5-", Culture("en-US"), value, nullptr, NumberStyles::Any));
  EXPECT_DOUBLE_EQ(value, -5);
  // Without the Any style a currency sign makes the text invalid.
  EXPECT_FALSE(NumberParser::TryParseDouble("$5", Culture("en-US"), value));
}

TEST_F(CultureTest, SpecialValuesAndOverflow) {
  double value = 0;
  EXPECT_TRUE(NumberParser::TryParseDouble("NaN", Culture("en-US"), value));
  EXPECT_TRUE(std::isnan(value));
  EXPECT_TRUE(NumberParser::TryParseDouble("-Infinity", CultureInfo::InvariantCulture(), value));
  EXPECT_EQ(value, -std::numeric_limits<double>::infinity());
  // A double that is too large is no failure: it parses to infinity, unlike an int, which reports
  // overflow.
  EXPECT_TRUE(NumberParser::TryParseDouble("1e400", Culture("en-US"), value));
  EXPECT_EQ(value, std::numeric_limits<double>::infinity());
  float f = 0;
  EXPECT_TRUE(NumberParser::TryParseFloat("0,1", Culture("de-DE"), f));
  EXPECT_EQ(f, 0.1f);
}

TEST_F(CultureTest, RoundTripTextIsShortestAndUsesTheCulturesSymbols) {
  struct Case {
    double value;
    const char* invariant;
  };
  // The exponent form starts at 1E+15 and below 0.0001, and the exponent has at least two digits.
  // 1e14 and 0.0001 are the last values on the plain side.
  const Case cases[] = {
      {0.1, "0.1"},           {1.0, "1"},        {-2.5, "-2.5"},       {1e20, "1E+20"},
      {1e15, "1E+15"},        {1e14, "100000000000000"},               {0.0001, "0.0001"},
      {0.00001, "1E-05"},     {1.5e-7, "1.5E-07"}, {123456.789, "123456.789"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},            {0.30000000000000004, "0.30000000000000004"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.invariant);
    const std::string text = NumberFormatter::RoundTrip(c.value, CultureInfo::InvariantCulture());
    EXPECT_EQ(text, c.invariant);
    double back = 0;
    ASSERT_TRUE(NumberParser::TryParseDouble(text, CultureInfo::InvariantCulture(), back));
    // Exact equality is intended: the text must hold enough digits to give back the same double.
    EXPECT_EQ(back, c.value);
  }
  EXPECT_EQ(NumberFormatter::RoundTrip(-1234.5, Culture("de-DE")), "-1234,5");
  // The float argument must be handled as a float. Widened to double first, 0.1f would need many
  // more digits to read back.
  EXPECT_EQ(NumberFormatter::RoundTrip(0.1f, CultureInfo::InvariantCulture()), "0.1");
  EXPECT_EQ(NumberFormatter::RoundTrip(std::nan(""), CultureInfo::InvariantCulture()), "NaN");
}

TEST_F(CultureTest, GeneralFormRoundsToItsPrecision) {
  struct Case {
    double value;
    const char* text;
  };
  // The value is rounded to 7 digits before the form is chosen. 12345678 becomes 1.234568E+07
  // because its exponent 7 reaches the precision, while 1234567 with exponent 6 stays plain.
  // 0.99999999 rounds up to 1, and negative zero loses its sign.
  const Case cases[] = {
      {0.25, "0.25"},
      {static_cast<double>(1.0f / 3.0f), "0.3333333"},  // a float's 7 digits, not its 8 round-trip ones
      {static_cast<double>(0.1f), "0.1"},
      {1234567.0, "1234567"},
      {12345678.0, "1.234568E+07"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {0.000001234, "1.234E-06"},
      {0.99999999, "1"},
      {-2.5, "-2.5"},
      {-0.00000001, "-1E-08"},
      {0.0, "0"},
      {-0.0, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberFormatter::General(c.value, 7, CultureInfo::InvariantCulture()), c.text);
  }
  EXPECT_EQ(NumberFormatter::General(0.25, 7, Culture("de-DE")), "0,25");
  EXPECT_EQ(NumberFormatter::General(1.0 / 3.0, 15, CultureInfo::InvariantCulture()), "0.333333333333333");
}

TEST(NumberFormatterTest, FixedPointKeepsFifteenSignificantDigitsAndNeverAnExponent) {
  struct Case {
    double value;
    const char* text;
  };
  // Two limits apply: 15 significant digits and the 20 fraction digits passed below.
  // 123456789012345678 keeps 123456789012346 and is filled up with zeros, while 4e-21 has nothing
  // left at the 20th fraction digit and gives 0, without a sign even when negative.
  const Case cases[] = {
      {0.5, "0.5"},
      {3.0, "3"},
      {1.0 / 3.0, "0.333333333333333"},  // 15 significant digits, not the 20 fraction digits allowed
      {0.1 + 0.2, "0.3"},
      {123456789012345678.0, "123456789012346000"},
      {1e20, "100000000000000000000"},
      {1.5e-20, "0.00000000000000000002"},  // rounded half away from zero at the 20th digit
      {4e-21, "0"},
      {-0.000000000000000000004, "0"},
      {-2.5, "-2.5"},
      {0.00001, "0.00001"},
      {9.9999999999999999e-21, "0.00000000000000000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberFormatter::Fixed(c.value, 20, CultureInfo::InvariantCulture()), c.text);
  }
  // Rounding to one fraction digit carries 0.96 up to 1.0, and the trailing zero is dropped.
  EXPECT_EQ(NumberFormatter::Fixed(0.96, 1, CultureInfo::InvariantCulture()), "1");
  EXPECT_EQ(NumberFormatter::Fixed(0.25, 20, Culture("de-DE")), "0,25");
}

}  // namespace
