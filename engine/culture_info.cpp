/*
 * Builds cultures (number symbols, date patterns, names) from ICU's locale data and keeps them in
 * one process-wide catalogue. A name is first brought to ICU's form, then looked up in the cache,
 * and built only if ICU lists it. The current culture is chosen from the environment on first use
 * unless it was set before. The public functions that touch the catalogue take its mutex, and the
 * helpers below rely on that.
 */
#include "engine/culture_info.h"

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uloc.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/engine_startup.h"

namespace engine {

namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// "de_DE.UTF-8@euro" -> "de_DE"; "C" and "POSIX" -> "".
std::string LocaleIdFromEnvironment() {
  // The first variable with a value decides. With LC_ALL=C and LANG=de_DE the result is empty,
  // which leads to the invariant culture; LANG is not consulted.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string_view id(value);
    id = id.substr(0, id.find_first_of(".@"));
    if (id == "C" || id == "POSIX") return {};
    return std::string(id);
  }
  return {};
}

std::string LanguageTag(const char* locale_id) {
  char tag[ULOC_FULLNAME_CAPACITY];
  UErrorCode status = U_ZERO_ERROR;
  uloc_toLanguageTag(locale_id, tag, sizeof tag, false, &status);
  // The id itself serves as the name if ICU cannot make a tag of it. Normally "de_DE" becomes
  // "de-DE".
  if (U_FAILURE(status)) return locale_id;
  return tag;
}

std::string DatePattern(icu::DateFormat::EStyle date_style, icu::DateFormat::EStyle time_style,
                        const icu::Locale& locale) {
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createDateTimeInstance(date_style, time_style, locale));
  // Only SimpleDateFormat can give its pattern as text. For another format the pattern stays
  // empty, and the separators below take their fallbacks.
  auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
  if (simple == nullptr) return {};
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  return ToUtf8(pattern);
}

std::shared_ptr<const CultureInfo> BuildFromIcu(const char* locale_id) {
  const icu::Locale locale(locale_id);
  if (locale.isBogus()) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return nullptr;
  NumberFormatInfo numbers;
  numbers.decimal_separator = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  numbers.group_separator = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  numbers.negative_sign = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
  numbers.positive_sign = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kPlusSignSymbol));
  numbers.currency_symbol = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
  numbers.nan_symbol = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kNaNSymbol));
  const std::string infinity = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kInfinitySymbol));
  numbers.positive_infinity_symbol = infinity;
  // The negative form is put together from the locale's own minus sign and the infinity symbol.
  numbers.negative_infinity_symbol = numbers.negative_sign + infinity;

  DateTimeFormatInfo dates;
  dates.short_date_pattern = DatePattern(icu::DateFormat::kShort, icu::DateFormat::kNone, locale);
  dates.long_date_pattern = DatePattern(icu::DateFormat::kFull, icu::DateFormat::kNone, locale);
  dates.short_time_pattern = DatePattern(icu::DateFormat::kNone, icu::DateFormat::kShort, locale);
  dates.long_time_pattern = DatePattern(icu::DateFormat::kNone, icu::DateFormat::kMedium, locale);
  // The separators as they stand in the short patterns: the first character that is no field letter.
  auto first_separator = [](const std::string& pattern, const std::string& fallback) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      const char c = pattern[i];
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      if (!letter && c != '\'') {
        // A separator may take several bytes in UTF-8. Continuation bytes have the top bits 10, so
        // the loop takes them along and the character is not cut in half.
        std::size_t end = i + 1;
        while (end < pattern.size() && (static_cast<unsigned char>(pattern[end]) & 0xC0) == 0x80) ++end;
        return pattern.substr(i, end - i);
      }
    }
    return fallback;
  };
  dates.date_separator = first_separator(dates.short_date_pattern, "/");
  dates.time_separator = first_separator(dates.short_time_pattern, ":");
  return std::make_shared<const CultureInfo>(LanguageTag(locale_id), std::move(numbers), std::move(dates));
}

// The mutex guards the other members. The map's keys are canonical ids such as "de_DE", not
// language tags. A null `current` means that no culture has been chosen yet. Nothing is erased
// from the map or from `retained`, so references to those cultures stay valid.
struct Catalogue {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const CultureInfo>> by_name;
  std::vector<std::shared_ptr<const CultureInfo>> all;
  bool all_built = false;
  std::shared_ptr<const CultureInfo> current;
  // Cultures set from outside the catalogue stay alive: CurrentCulture hands out references.
  std::vector<std::shared_ptr<const CultureInfo>> retained;
};

Catalogue& GetCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

const std::shared_ptr<const CultureInfo>& InvariantPointer() {
  static const std::shared_ptr<const CultureInfo> invariant =
      std::make_shared<const CultureInfo>(std::string(), NumberFormatInfo{}, DateTimeFormatInfo{});
  return invariant;
}

std::string CanonicalId(std::string_view name) {
  std::string id(name);
  // Both spellings must lead to one key: "de-DE" and "de_DE" end up as "de_DE", the form in which
  // ICU lists its locales.
  for (char& c : id) {
    if (c == '-') c = '_';
  }
  char canonical[ULOC_FULLNAME_CAPACITY];
  UErrorCode status = U_ZERO_ERROR;
  uloc_canonicalize(id.c_str(), canonical, sizeof canonical, &status);
  if (U_FAILURE(status)) return id;
  return canonical;
}

// ICU quietly falls back to a parent or root locale for ids it has no data for, so building alone
// would not reveal an unknown name.
bool IsKnownLocale(const std::string& id) {
  const int count = uloc_countAvailable();
  for (int i = 0; i < count; ++i) {
    if (id == uloc_getAvailable(i)) return true;
  }
  return false;
}

// The caller must hold the catalogue's mutex; locking here would deadlock, since AllCultures calls
// this in a loop under its own lock. An empty name means the invariant culture, and null means
// unknown. Failed lookups are not remembered.
std::shared_ptr<const CultureInfo> FindLocked(Catalogue& catalogue, std::string_view name) {
  if (name.empty()) return InvariantPointer();
  const std::string id = CanonicalId(name);
  auto it = catalogue.by_name.find(id);
  if (it != catalogue.by_name.end()) return it->second;
  if (!IsKnownLocale(id)) return nullptr;
  auto culture = BuildFromIcu(id.c_str());
  if (culture) catalogue.by_name[id] = culture;
  return culture;
}

std::shared_ptr<const CultureInfo> EnvironmentCulture(Catalogue& catalogue) {
  const std::string id = LocaleIdFromEnvironment();
  if (id.empty()) return InvariantPointer();
  auto culture = FindLocked(catalogue, id);
  if (!culture) {
    // "de_AT" unknown: fall back to its language.
    culture = FindLocked(catalogue, id.substr(0, id.find('_')));
  }
  // Null never leaves this function, so CurrentCulture can dereference the result.
  return culture ? culture : InvariantPointer();
}

}  // namespace

CultureInfo::CultureInfo(std::string name, NumberFormatInfo numbers, DateTimeFormatInfo dates)
    : name_(std::move(name)), number_format_(std::move(numbers)), date_format_(std::move(dates)) {}

const CultureInfo& CultureInfo::InvariantCulture() { return *InvariantPointer(); }

std::shared_ptr<const CultureInfo> CultureInfo::Find(std::string_view name) {
  Catalogue& catalogue = GetCatalogue();
  std::lock_guard<std::mutex> lock(catalogue.mutex);
  return FindLocked(catalogue, name);
}

const std::vector<std::shared_ptr<const CultureInfo>>& CultureInfo::AllCultures() {
  Catalogue& catalogue = GetCatalogue();
  std::lock_guard<std::mutex> lock(catalogue.mutex);
  // The list is filled once and not changed afterwards, which is why a reference to it can be used
  // after the lock is released.
  if (!catalogue.all_built) {
    catalogue.all.push_back(InvariantPointer());
    const int count = uloc_countAvailable();
    for (int i = 0; i < count; ++i) {
      // Going through the cache makes this list share its objects with Find instead of holding
      // second copies.
      auto culture = FindLocked(catalogue, uloc_getAvailable(i));
      if (culture) catalogue.all.push_back(culture);
    }
    catalogue.all_built = true;
  }
  return catalogue.all;
}

const CultureInfo& CultureInfo::CurrentCulture() {
  Catalogue& catalogue = GetCatalogue();
  std::lock_guard<std::mutex> lock(catalogue.mutex);
  if (!catalogue.current) catalogue.current = EnvironmentCulture(catalogue);
  return *catalogue.current;
}

bool CultureInfo::SetCurrentCulture(std::string_view name) {
  Catalogue& catalogue = GetCatalogue();
  std::lock_guard<std::mutex> lock(catalogue.mutex);
  auto culture = FindLocked(catalogue, name);
  // An unknown name leaves the current culture as it was.
  if (!culture) return false;
  catalogue.current = std::move(culture);
  return true;
}

void CultureInfo::SetCurrentCulture(std::shared_ptr<const CultureInfo> culture) {
  Catalogue& catalogue = GetCatalogue();
  std::lock_guard<std::mutex> lock(catalogue.mutex);
  // The pointer is copied here before the next line moves it away. Null selects the invariant
  // culture and needs no retaining.
  if (culture) catalogue.retained.push_back(culture);
  catalogue.current = culture ? std::move(culture) : InvariantPointer();
}

void CultureInfo::ResetForTests() {
  Catalogue& catalogue = GetCatalogue();
  std::lock_guard<std::mutex> lock(catalogue.mutex);
  // Clears just the choice, so the next CurrentCulture reads the environment again. Cached and
  // retained cultures stay, and references handed out earlier remain valid.
  catalogue.current.reset();
}

ENGINE_ON_STARTUP_RESET(&CultureInfo::ResetForTests);

}  // namespace engine
