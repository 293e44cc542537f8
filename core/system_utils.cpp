/*
 * Turns version strings into integers and back, reads dates whose culture is not known, and
 * answers small questions about the device and optional numbers. Dates take the longest path:
 * DateTimeParse tries cultures in turn, TryParseDate runs a DateReader for each, and
 * GetValidatedDate judges what was read. The culture found by the full search stays in
 * current_culture, so that later dates written the same way are found sooner. Clock, log and
 * application data come from the current engine.
 */
#include "core/system_utils.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/number_formatter.h"
#include "engine/number_parser.h"

namespace Kestrova {

std::shared_ptr<const engine::CultureInfo> SystemUtils::current_culture;

namespace {

engine::Logger& Log() { return engine::Engine::Current().log(); }

constexpr const char* kDateError = "String was not recognized as a valid DateTime.";

// Reads a date (and an optional time) written with a culture's short date pattern and its long or
// short time pattern. Pattern letters: d/dd day, M/MM month, yy/yyyy year, H/HH and h/hh hours,
// m/mm minutes, s/ss seconds, tt or a the AM/PM mark (a 24-hour time is accepted as well); every other pattern character stands for itself.
class DateReader {
 public:
  // Holds a view, not a copy, so the text must outlive the reader.
  explicit DateReader(std::string_view text) : text_(text) {}

  // Takes the first time pattern with which the whole text fits and all fields are in range. out
  // is written on success only.
  bool Read(const engine::CultureInfo& culture, engine::DateTime& out) {
    const auto& format = culture.DateTimeFormat();
    // Tried after the culture's own patterns, so that 14:30 is read even where those demand an
    // AM/PM mark.
    static const std::string kHours24Seconds = "H:mm:ss", kHours24 = "H:mm";
    // The null entry, tried last, stands for a date without a time, which is read as midnight.
    for (const std::string* time_pattern : {&format.long_time_pattern, &format.short_time_pattern, &kHours24Seconds,
                                            &kHours24, static_cast<const std::string*>(nullptr)}) {
      // Fresh for each attempt, since a failed one may leave numbers or an AM/PM mark behind.
      Fields fields;
      std::size_t pos = SkipWhite(0);
      if (!Match(format.short_date_pattern, format, pos, fields)) continue;
      if (time_pattern) {
        const std::size_t before = pos;
        pos = SkipWhite(pos);
        // Date and time must be separated by white space; an unmoved position means there was
        // none.
        if (pos == before || !Match(*time_pattern, format, pos, fields)) continue;
      }
      pos = SkipWhite(pos);
      // Text left over means the pattern did not fit. This keeps the date-only attempt from
      // accepting a date followed by an unreadable time.
      if (pos != text_.size()) continue;
      // From the 12-hour to the 24-hour clock: 1 PM gives 13, 12 PM stays 12 and 12 AM becomes 0.
      if (fields.pm && fields.hour < 12) fields.hour += 12;
      if (fields.am && fields.hour == 12) fields.hour = 0;
      // Match limits just the number of digits, so 31 April or 25:70 gets this far and is refused
      // here.
      if (!engine::DateTime::IsValidDate(fields.year, fields.month, fields.day) || fields.hour > 23 ||
          fields.minute > 59 || fields.second > 59)
        continue;
      out = engine::DateTime::FromParts(fields.year, fields.month, fields.day, fields.hour, fields.minute,
                                        fields.second);
      return true;
    }
    return false;
  }

 private:
  struct Fields {
    // The date fields start outside the calendar, so a field the pattern never sets does not look
    // like a real one.
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0;
    bool am = false, pm = false;
  };

  // The cast is needed because std::isspace is undefined for negative char values, which bytes of
  // UTF-8 text can have.
  std::size_t SkipWhite(std::size_t pos) const {
    while (pos < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos]))) ++pos;
    return pos;
  }

  // Takes as many digits as it can up to max: with max 2, 2024 gives 20 and leaves pos at the 24.
  // The callers' largest max, 4, keeps value well inside int.
  bool Digits(std::size_t& pos, std::size_t min, std::size_t max, int& value) const {
    std::size_t count = 0;
    value = 0;
    while (pos < text_.size() && count < max && std::isdigit(static_cast<unsigned char>(text_[pos]))) {
      value = value * 10 + (text_[pos] - '0');
      ++pos;
      ++count;
    }
    return count >= min;
  }

  // Walks the pattern in runs of equal characters while pos moves through the text. For d.MM.yyyy
  // and 7.03.2024 the runs give day 7, month 3 and year 2024. A mismatch leaves pos and fields
  // half changed, which is why Read starts each attempt anew.
  bool Match(const std::string& pattern, const engine::DateTimeFormatInfo& format, std::size_t& pos,
             Fields& fields) const {
    std::size_t i = 0;
    while (i < pattern.size()) {
      const char c = pattern[i];
      std::size_t run = 1;
      while (i + run < pattern.size() && pattern[i + run] == c) ++run;
      i += run;
      switch (c) {
        case 'd':
          // Longer runs call for a day name, which is not read here, so the pattern fails. One or
          // two letters accept the same texts, 7 as well as 07.
          if (run > 2 || !Digits(pos, 1, 2, fields.day)) return false;
          break;
        case 'M':
          if (run > 2 || !Digits(pos, 1, 2, fields.month)) return false;
          break;
        case 'y': {
          const std::size_t start = pos;
          if (!Digits(pos, 1, 4, fields.year)) return false;
          // The digits in the text decide, not the pattern: 49 gives 2049, 50 gives 1950, and a
          // year of three or four digits is kept.
          if (pos - start <= 2) fields.year += fields.year < 50 ? 2000 : 1900;
          break;
        }
        case 'H':
        case 'h':
          if (!Digits(pos, 1, 2, fields.hour)) return false;
          break;
        case 'm':
          if (!Digits(pos, 1, 2, fields.minute)) return false;
          break;
        case 's':
          if (!Digits(pos, 1, 2, fields.second)) return false;
          break;
        case 't':
        case 'a': {
          if (pos >= text_.size()) return false;
          const char mark = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos])));
          if (mark != 'A' && mark != 'P') return false;
          (mark == 'A' ? fields.am : fields.pm) = true;
          ++pos;
          // The M is optional and case does not matter, so a, AM and pm all fit.
          if (pos < text_.size() && std::toupper(static_cast<unsigned char>(text_[pos])) == 'M') ++pos;
          break;
        }
        // The slash stands for the culture's separator: where that is a dot, d/M/yyyy reads
        // 7.3.2024. The colon works the same way for times.
        case '/':
          for (std::size_t k = 0; k < run; ++k)
            if (!Literal(format.date_separator, pos)) return false;
          break;
        case ':':
          for (std::size_t k = 0; k < run; ++k)
            if (!Literal(format.time_separator, pos)) return false;
          break;
        case '\'': {
          // A quoted literal.
          std::size_t end = pattern.find('\'', i);
          // Without a closing quote the rest of the pattern is the literal; i then passes the end
          // and the loop stops.
          if (end == std::string::npos) end = pattern.size();
          if (!Literal(pattern.substr(i, end - i), pos)) return false;
          i = end + 1;
          break;
        }
        case ' ':
          // One pattern space needs at least one white-space character and takes all that follow.
          if (pos >= text_.size() || !std::isspace(static_cast<unsigned char>(text_[pos]))) return false;
          pos = SkipWhite(pos);
          break;
        default:
          for (std::size_t k = 0; k < run; ++k)
            if (!Literal(std::string(1, c), pos)) return false;
      }
    }
    return true;
  }

  // pos moves only over matched text, so it stays within the size and substr cannot throw.
  bool Literal(std::string_view literal, std::size_t& pos) const {
    if (text_.substr(pos, literal.size()) != literal) return false;
    pos += literal.size();
    return true;
  }

  std::string_view text_;
};

bool TryParseDate(const std::string& text, const engine::CultureInfo& culture, engine::DateTime& out) {
  DateReader reader(text);
  if (reader.Read(culture, out)) return true;
  // Logged for each culture that fails, so one unreadable date can write many lines.
  Log().Log(std::string("DateTime parse failed with error: ") + kDateError);
  return false;
}

engine::DateTime LocalNow() { return engine::Engine::Current().clock().Now(); }

}  // namespace

// Treats the parts as digits in base 1000: 1.2.3 goes from 1 to 1002 to 1002003. The number of
// parts counts, as 1.2 gives 1002, so compare codes only between versions with equally many parts.
int SystemUtils::ConvertVersionStringToCode(const std::string& version) {
  int number = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = version.find('.', start);
    const std::string part = version.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int value = 0;
    if (!engine::NumberParser::TryParseInt(part, engine::CultureInfo::CurrentCulture(), value)) {
      Log().Error(
          "SystemUtils.ConvertVersionStringToCode(string version) - string parameter couldn't be converted into an int");
      return -1;
    }
    int scaled = 0;
    if (__builtin_mul_overflow(number, 1000, &scaled) || __builtin_add_overflow(scaled, value, &number)) {
      Log().Error("SystemUtils.ConvertVersionStringToCode(string version) - CHECKED and CAUGHT: "
                  "Arithmetic operation resulted in an overflow.");
      return -1;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return number;
}

// For 1002003 the middle part is 1002 less 1 * 1000, which is 2. A two-part code such as 1002
// comes out as 0_1_2.
std::string SystemUtils::ConvertVersionCodeToString(int code) {
  return std::to_string(code / 1000000) + "_" + std::to_string(code / 1000 - (code / 1000000) * 1000) + "_" +
         std::to_string(code % 1000);
}

// The order matters because a text such as 03/04/2024 fits several cultures with different
// meanings.
engine::DateTime SystemUtils::DateTimeParse(const std::string& _date_string, engine::DateTime _default_date_time) {
  engine::DateTime parsed;
  if (TryParseDate(_date_string, engine::CultureInfo::CurrentCulture(), parsed))
    return GetValidatedDate(parsed, _default_date_time);
  if (current_culture && TryParseDate(_date_string, *current_culture, parsed))
    return GetValidatedDate(parsed, _default_date_time);
  for (const auto& culture : engine::CultureInfo::AllCultures()) {
    if (TryParseDate(_date_string, *culture, parsed)) {
      // Remembered for the second attempt of later calls, which spares them the full search.
      current_culture = culture;
      return GetValidatedDate(parsed, _default_date_time);
    }
  }
  return _default_date_time;
}

engine::DateTime SystemUtils::DateTimeParse(const std::string& _date_string) {
  return DateTimeParse(_date_string, LocalNow());
}

// Takes a date too far ahead as a sign that day and month were exchanged. With now at 5 March
// 2024, a parsed 3 April lies 29 days ahead, so it becomes 4 March and is returned. Past dates
// pass however old they are.
engine::DateTime SystemUtils::GetValidatedDate(engine::DateTime _date_to_validate, engine::DateTime _default_date_time) {
  const engine::DateTime now = LocalNow();
  if (_date_to_validate.SecondsSince(now) < MAX_DATE_DIFF_SECONDS) return _date_to_validate;
  engine::DateTime alternative;
  try {
    // Day and month change places here. A day above 12 cannot be a month, so a failure is expected
    // and leads to the default.
    alternative = engine::DateTime::FromParts(_date_to_validate.Year(), _date_to_validate.Day(),
                                              _date_to_validate.Month(), _date_to_validate.Hour(),
                                              _date_to_validate.Minute(), _date_to_validate.Second(), 0,
                                              _date_to_validate.GetKind());
  } catch (const std::exception& error) {
    Log().Log(std::string("GetValidatedDate failed to retrieve alternative date with error: ") + error.what());
    return _default_date_time;
  }
  // The original is already known to be too far ahead, so if it is the earlier one, the next test
  // fails too.
  const engine::DateTime earlier = std::min(_date_to_validate, alternative);
  if (earlier.SecondsSince(now) < MAX_DATE_DIFF_SECONDS) return earlier;
  return _default_date_time;
}

std::string SystemUtils::GetSystemLanguageISOCode() {
  // Indexed by the value of systemLanguage, so the order must follow that enumeration, and the
  // size must change together with the bound below.
  static constexpr const char* kCodes[40] = {
      "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
      "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl",
      "pt", "ro", "ru", "sr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};
  const int index = static_cast<int>(engine::Engine::Current().application().systemLanguage);
  if (index < 0 || index >= 40) return "en";
  return kCodes[index];
}

std::string SystemUtils::GetBundleID(const std::optional<std::string>& _bundle_id) {
  std::string id = _bundle_id ? *_bundle_id : engine::Engine::Current().application().identifier;
  // Searching backwards from position 0 makes this a prefix test, so an "air." further inside
  // stays. An id given as empty text is returned empty, not replaced.
  if (id.rfind("air.", 0) == 0) id.erase(0, 4);
  return id;
}

// No value gives empty text, which keeps it apart from 0. The number is written in the current
// culture, so it has to be read back in the same one.
std::string SystemUtils::ConvertDoubleNullableToString(std::optional<double> value) {
  if (!value) return {};
  return engine::NumberFormatter::RoundTrip(*value, engine::CultureInfo::CurrentCulture());
}

// After this a missing value can no longer be told from a real 0.
double SystemUtils::ConvertDoubleNullableToDouble(std::optional<double> value) { return value.value_or(0.0); }

std::string SystemUtils::ConvertIntegerNullableToString(std::optional<int> value) {
  return value ? std::to_string(*value) : std::string();
}

int SystemUtils::ConvertIntegerNullableToInteger(std::optional<int> value) { return value.value_or(0); }

void SystemUtils::ResetForTests() { current_culture.reset(); }

ENGINE_ON_STARTUP_RESET(&SystemUtils::ResetForTests);

}  // namespace Kestrova
