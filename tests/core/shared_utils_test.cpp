/*
 * Checks the shared helpers for versions, bundle ids, languages, numbers, dates and frame times.
 * Number and date parsing depends on state kept between calls: the current culture is tried first,
 * then the culture that last succeeded, which MathUtils and SystemUtils each hold in a static
 * pointer. The tests count logged failures to see which of these steps ran. Date and frame tests
 * set the engine clock or frame length first, because the results depend on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/generator_constants.h"
#include "core/utils/platform_utils.h"
#include "core_fixture.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/game_settings.h"

using Kestrova::MathUtils;
using Kestrova::SystemUtils;
using Kestrova::Utils::TimeUtils;

class SharedUtilsTest : public CoreTest {};

TEST_F(SharedUtilsTest, VersionCodes) {
  // Each part is worth a thousand times the one after it, so "1.2.3" is 1 * 1000000 + 2 * 1000 + 3
  // = 1002003 and "2.10" is 2 * 1000 + 10 = 2010. Spaces around a part are accepted, but an empty
  // part or a letter gives -1. "2147.483.648" would be 2147483648, one more than a 32-bit int
  // holds, and gives -1 too.
  struct Case {
    const char* text;
    int code;
  } cases[] = {{"1.2.3", 1002003}, {"2.10", 2010}, {" 3 . 4", 3004}, {"1..2", -1},
               {"1.2a.3", -1},     {"", -1},        {"2147.483.648", -1}};
  for (const auto& c : cases) EXPECT_EQ(SystemUtils::ConvertVersionStringToCode(c.text), c.code) << c.text;
  // The four rejected texts leave three lines of this kind and one of the other, so each failure
  // is logged once.
  EXPECT_EQ(CountLogged("string parameter couldn't be converted into an int"), 3);
  EXPECT_EQ(CountLogged("CHECKED and CAUGHT: "), 1);
  EXPECT_EQ(SystemUtils::ConvertVersionCodeToString(1002003), "1_2_3");
  // The parts come back without zero padding: 034 becomes 34 and 005 becomes 5.
  EXPECT_EQ(SystemUtils::ConvertVersionCodeToString(12034005), "12_34_5");
}

TEST_F(SharedUtilsTest, BundleIdCutsOnlyALeadingAirPrefix) {
  EXPECT_EQ(SystemUtils::GetBundleID(std::string("air.com.kestrova.game")), "com.kestrova.game");
  EXPECT_EQ(SystemUtils::GetBundleID(std::string("com.air.game")), "com.air.game");
  // The form without an argument applies the same cut to the application's own identifier.
  engine->application().identifier = "air.com.x";
  EXPECT_EQ(SystemUtils::GetBundleID(), "com.x");
}

TEST_F(SharedUtilsTest, LanguageCodes) {
  auto code = [&](engine::SystemLanguage language) {
    engine->application().systemLanguage = language;
    return SystemUtils::GetSystemLanguageISOCode();
  };
  EXPECT_EQ(code(engine::SystemLanguage::Afrikaans), "af");
  EXPECT_EQ(code(engine::SystemLanguage::German), "de");
  EXPECT_EQ(code(engine::SystemLanguage::SerboCroatian), "sr");
  EXPECT_EQ(code(engine::SystemLanguage::Vietnamese), "vi");
  // Simplified Chinese gets no code of its own here and falls back to "en", just as an unknown
  // language does.
  EXPECT_EQ(code(engine::SystemLanguage::ChineseSimplified), "en");
  EXPECT_EQ(code(engine::SystemLanguage::Unknown), "en");
}

TEST_F(SharedUtilsTest, NumbersWithOneSeparatorReadEitherAsDecimalPoint) {
  // Both cultures must give the same results, although a comma groups digits in en-US and marks
  // decimals in de-DE. With a single separator "1,234" is therefore 1.234 and not 1234.
  for (const char* culture : {"en-US", "de-DE"}) {
    ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture(culture));
    EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1,5", 0), 1.5) << culture;
    EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1.5", 0), 1.5) << culture;
    EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1,234", 0), 1.234) << culture;
    EXPECT_FLOAT_EQ(MathUtils::ParseFloat(" -2,5e1 ", 0), -25.0f) << culture;
    EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("abc", 7), 7) << culture;
  }
  // One line for "abc" under each of the two cultures.
  EXPECT_EQ(CountLogged("ParseDouble parse failed with error: "), 2);
  // Texts with a single separator leave no remembered culture behind.
  EXPECT_EQ(MathUtils::culture_info, nullptr);
}

TEST_F(SharedUtilsTest, BothSeparatorsSearchTheCulturesAndRememberTheWinner) {
  ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture("en-US"));
  // en-US cannot read a comma after a point as the decimal mark, so this goes through the search,
  // which leaves the winning culture in culture_info.
  EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1.234,5", 0), 1234.5);
  ASSERT_NE(MathUtils::culture_info, nullptr);
  const int failuresAfterSearch = CountLogged("ParseDouble parse failed");
  EXPECT_GE(failuresAfterSearch, 1);
  // The remembered culture answers at the second attempt: one failure (the device culture) more.
  EXPECT_FLOAT_EQ(MathUtils::ParseFloat("2.000,25", 0), 2000.25f);
  EXPECT_EQ(CountLogged("ParseDouble parse failed") + CountLogged("ParseFloat parse failed"), failuresAfterSearch + 1);
  // The device culture's own form still comes first.
  EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1,234.5", 0), 1234.5);
}

// A damaged stored value read every frame: the search over every culture runs once and leaves one
// line; later reads give the default at once and silently.
TEST_F(SharedUtilsTest, ATextNoCultureReadsLogsOneLineAndIsNotSearchedAgain) {
  ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture("en-US"));
  // The x makes the text unreadable in any culture, while the two separators still send it into
  // the full search.
  EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1.2x,3", 7), 7);
  EXPECT_EQ(CountLogged("ParseDouble parse failed"), 1);
  EXPECT_EQ(CountLogged("\"1.2x,3\""), 1) << "the line names the text";
  // The default changes from 7 to 8 to show that the failure is what is remembered; each call
  // still returns the default it was given.
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1.2x,3", 8), 8);
  EXPECT_EQ(CountLogged("parse failed"), 1);
  EXPECT_EQ(MathUtils::culture_info, nullptr);
  // Floats keep their own record; a readable text still parses.
  EXPECT_FLOAT_EQ(MathUtils::ParseFloat("1.2x,3", 2.0f), 2.0f);
  EXPECT_EQ(CountLogged("ParseFloat parse failed"), 1);
  EXPECT_DOUBLE_EQ(MathUtils::ParseDouble("1,234.5", 0), 1234.5);
}

TEST_F(SharedUtilsTest, NotANumber) {
  // The float parser swaps a parsed NaN for the default, while the double parser passes it
  // through, so a caller of ParseDouble must be ready for NaN.
  EXPECT_FLOAT_EQ(MathUtils::ParseFloat("NaN", 3.0f), 3.0f);
  EXPECT_TRUE(std::isnan(MathUtils::ParseDouble("NaN", 3.0)));
}

TEST_F(SharedUtilsTest, NullableConversions) {
  // German formatting uses a decimal comma, which shows that the text follows the current culture.
  // An empty optional becomes an empty string or zero, depending on the target type.
  ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture("de-DE"));
  EXPECT_EQ(SystemUtils::ConvertDoubleNullableToString(1.5), "1,5");
  EXPECT_EQ(SystemUtils::ConvertDoubleNullableToString(std::nullopt), "");
  EXPECT_EQ(SystemUtils::ConvertDoubleNullableToDouble(std::nullopt), 0.0);
  EXPECT_EQ(SystemUtils::ConvertIntegerNullableToString(-12), "-12");
  EXPECT_EQ(SystemUtils::ConvertIntegerNullableToString(std::nullopt), "");
  EXPECT_EQ(SystemUtils::ConvertIntegerNullableToInteger(std::nullopt), 0);
}

class DateTest : public SharedUtilsTest {
 protected:
  // Fixes now at noon on 25 October 2026 with no local offset; the terms past, soon and far ahead
  // in the date tests are measured from this moment. The base SetUp has to come first because it
  // provides the engine.
  void SetUp() override {
    SharedUtilsTest::SetUp();
    engine->clock().SetLocalOffset(0);
    engine->clock().SetUtcNow(engine::DateTime::FromParts(2026, 10, 25, 12, 0, 0, 0, engine::DateTime::Kind::Utc));
    ASSERT_TRUE(engine::CultureInfo::SetCurrentCulture("en-US"));
  }
  // Lies far from the dates passed in, so a result equal to it can only be the default.
  const engine::DateTime fallback = engine::DateTime::FromParts(2000, 1, 1);
};

// A date too far ahead is suspected of having day and month swapped. 4 November becomes 11 April,
// which is past and accepted with its time of day kept, while 12 December 2027 swaps into itself
// and stays too far ahead.
TEST_F(DateTest, FutureDatesAreCheckedAgainstTheDayMonthExchange) {
  // Within a week ahead, or in the past: as it is.
  const auto soon = engine::DateTime::FromParts(2026, 10, 30, 8, 0, 0);
  EXPECT_EQ(SystemUtils::GetValidatedDate(soon, fallback), soon);
  const auto past = engine::DateTime::FromParts(2019, 12, 30);
  EXPECT_EQ(SystemUtils::GetValidatedDate(past, fallback), past);
  // Ten days ahead, exchanged lies in the past: the exchanged date.
  EXPECT_EQ(SystemUtils::GetValidatedDate(engine::DateTime::FromParts(2026, 11, 4, 9, 30, 15), fallback),
            engine::DateTime::FromParts(2026, 4, 11, 9, 30, 15));
  // Ten days ahead with a day above 12: the default and one line.
  EXPECT_EQ(SystemUtils::GetValidatedDate(engine::DateTime::FromParts(2026, 11, 15), fallback), fallback);
  // Day 15 cannot serve as a month, so the exchange itself fails, and that failure is what gets
  // logged.
  EXPECT_EQ(CountLogged("GetValidatedDate failed to retrieve alternative date with error: "), 1);
  // Both far ahead: the default.
  EXPECT_EQ(SystemUtils::GetValidatedDate(engine::DateTime::FromParts(2027, 12, 12), fallback), fallback);
}

TEST_F(DateTest, DatesOfAnotherCultureAreFoundAndRemembered) {
  EXPECT_EQ(SystemUtils::DateTimeParse("10/20/2026 14:05:06", fallback),
            engine::DateTime::FromParts(2026, 10, 20, 14, 5, 6));
  // en-US read the text directly, so no search ran and nothing was remembered.
  EXPECT_EQ(SystemUtils::current_culture, nullptr);
  EXPECT_EQ(SystemUtils::DateTimeParse("20.10.2026", fallback), engine::DateTime::FromParts(2026, 10, 20));
  ASSERT_NE(SystemUtils::current_culture, nullptr);
  const int failures = CountLogged("DateTime parse failed with error: ");
  EXPECT_EQ(SystemUtils::DateTimeParse("21.10.2026", fallback), engine::DateTime::FromParts(2026, 10, 21));
  // The device culture is tried first and fails once; the remembered culture then reads the text
  // without another search.
  EXPECT_EQ(CountLogged("DateTime parse failed with error: "), failures + 1);
  EXPECT_EQ(SystemUtils::DateTimeParse("not a date", fallback), fallback);
  // The one-argument form defaults to now.
  EXPECT_EQ(SystemUtils::DateTimeParse("still not a date"), engine->clock().Now());
}

TEST_F(SharedUtilsTest, FrameTimeCaps) {
  Frames(1, 0.0f);
  // A frame of zero length reports the smallest positive float instead of 0, so the result stays
  // above zero.
  EXPECT_EQ(TimeUtils::capped_unscaled_delta_time(), std::numeric_limits<float>::denorm_min());
  EXPECT_GT(TimeUtils::unscaled_delta_time(), 0.0f);
  // A long frame: the engine's maximum frame time caps one, the configured cap (5 s unless a
  // configuration set one) the other.
  Frames(1, 8.0f);
  EXPECT_EQ(TimeUtils::capped_unscaled_delta_time(), engine->time().maximumDeltaTime);
  EXPECT_EQ(TimeUtils::unscaled_delta_time(), TimeUtils::DEFAULT_UNSCALED_DELTA_TIME_CAP);
  // With the engine's limit raised to 10 s, an 8 s frame passes through uncut.
  engine->time().maximumDeltaTime = 10.0f;
  Frames(1, 8.0f);
  EXPECT_EQ(TimeUtils::capped_unscaled_delta_time(), 8.0f);
  TimeUtils::SetConfiguredUnscaledDeltaTimeCap(2.0f);
  // No new frame has run: the 8 s frame is cut to the new 2 s cap when the value is read.
  EXPECT_EQ(TimeUtils::GetUnscaledDeltaTime(), 2.0f);
  engine->time().maximumDeltaTime = 0.25f;
  Frames(1, 1.0f);
  EXPECT_EQ(TimeUtils::capped_unscaled_delta_time(), 0.25f);
}

TEST_F(SharedUtilsTest, Constants) {
  // The argument does not decide the result in this build: "ios" still gives "android".
  EXPECT_EQ(Kestrova::Utils::PlatformUtils::GetCurrentPlatformName("ios"), "android");
  EXPECT_STREQ(Kestrova::GeneratorConstants::PRODUCTION_APP_ID, "1468");
  EXPECT_STREQ(Kestrova::GeneratorConstants::APP_ID, "698");
  // The name is looked up in the game settings when called, so an override set at run time takes
  // effect.
  engine->gameSettings().SetOverride("shared_data_name", "com.kestrova.shared");
  EXPECT_EQ(Kestrova::GeneratorConstants::SHARED_DATA_NAME(), "com.kestrova.shared");
}
