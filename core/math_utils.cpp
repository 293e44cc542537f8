/*
 * Turns number texts of unknown culture into floats or doubles and falls back to the caller's
 * default. Both public parsers run one template, which branches on whether the text holds both a
 * point and a comma. Only that branch tries several cultures, and it keeps two statics between
 * calls: the culture found by the last full search and the set of texts that no culture could
 * read.
 */
#include "core/math_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/number_parser.h"

namespace Kestrova {

std::shared_ptr<const engine::CultureInfo> MathUtils::culture_info;
std::unordered_set<std::string> MathUtils::failedTexts;

namespace {

// Bounds the memory of failed texts. At this size the whole set is emptied, and an old failure is
// then searched for once more.
constexpr std::size_t kRememberedFailuresLimit = 256;

// One parse in `culture` with `styles`; a failure keeps the parser's message in `error`.
template <class T>
bool TryParse(const std::string& text, const engine::CultureInfo& culture, engine::NumberStyles styles, T& value,
              std::string* error) {
  if constexpr (std::is_same_v<T, float>) {
    return engine::NumberParser::TryParseFloat(text, culture, value, error, styles);
  } else {
    return engine::NumberParser::TryParseDouble(text, culture, value, error, styles);
  }
}

void LogFailure(const char* prefix, const std::string& error) {
  engine::Engine::Current().log().Log(std::string(prefix) + "parse failed with error: " + error);
}

template <class T>
T ParseTolerant(const std::string& text, T default_value, const char* prefix) {
  // Floats that parse to NaN count as failures; doubles return NaN as it is.
  auto accept = [&](T value) {
    if constexpr (std::is_same_v<T, float>) {
      return std::isnan(value) ? default_value : value;
    } else {
      return value;
    }
  };
  T value{};
  std::string error;
  // "1,5" holds one kind of separator and can simply become "1.5". "1.234,5" holds both, and only
  // a culture can tell which of them groups the thousands.
  const bool has_point = text.find('.') != std::string::npos;
  const bool has_comma = text.find(',') != std::string::npos;
  if (has_point && has_comma) {
    // A text that no culture reads was searched for once; it fails at once from then on.
    const std::string rememberedKey = prefix + text;
    // The key starts with the caller's prefix, so a text that failed as a float is still tried as
    // a double.
    if (MathUtils::failedTexts.count(rememberedKey) > 0) return default_value;
    constexpr auto styles = engine::NumberStyles::FloatAndThousands;
    // Only this try fills the error text. The later ones pass null, so the message logged is the
    // device culture's own.
    if (TryParse(text, engine::CultureInfo::CurrentCulture(), styles, value, &error)) return accept(value);
    // The device culture's failure is reported once per call, after the other cultures had their say.
    if (MathUtils::culture_info && TryParse(text, *MathUtils::culture_info, styles, value, nullptr)) {
      LogFailure(prefix, error);
      return accept(value);
    }
    const auto& cultures = engine::CultureInfo::AllCultures();
    for (const auto& culture : cultures) {
      if (TryParse(text, *culture, styles, value, nullptr)) {
        // Kept for floats and doubles alike, so the next text that the device culture rejects is
        // tried here before the full walk.
        MathUtils::culture_info = culture;
        LogFailure(prefix, error);
        return accept(value);
      }
    }
    if (MathUtils::failedTexts.size() >= kRememberedFailuresLimit) MathUtils::failedTexts.clear();
    MathUtils::failedTexts.insert(rememberedKey);
    LogFailure(prefix, error + " (no culture of " + std::to_string(cultures.size()) + " reads \"" + text +
                           "\"; the default is used for it from now on)");
    return default_value;
  }
  // A lone kind of separator is taken as the decimal one: "1,234" is read as 1.234, not as a
  // thousand and more.
  std::string replaced = text;
  std::replace(replaced.begin(), replaced.end(), ',', '.');
  if (TryParse(replaced, engine::CultureInfo::InvariantCulture(), engine::NumberStyles::Any, value, &error))
    return accept(value);
  LogFailure(prefix, error);
  return default_value;
}

}  // namespace

double MathUtils::ParseDouble(const std::string& _double_string, double _default_val) {
  return ParseTolerant<double>(_double_string, _default_val, "ParseDouble ");
}

float MathUtils::ParseFloat(const std::string& _float_string, float _default_val) {
  return ParseTolerant<float>(_float_string, _default_val, "ParseFloat ");
}

void MathUtils::ResetForTests() {
  culture_info.reset();
  failedTexts.clear();
}

ENGINE_ON_STARTUP_RESET(&MathUtils::ResetForTests);

}  // namespace Kestrova
