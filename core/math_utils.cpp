#include "core/math_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/number_parser.h"

namespace Kestrova {

std::shared_ptr<const engine::CultureInfo> MathUtils::culture_info;

namespace {

// One parse in `culture` with `styles`; a failure logs "<prefix>parse failed with error: ...".
template <class T>
bool TryParse(const std::string& text, const engine::CultureInfo& culture, engine::NumberStyles styles,
              const char* prefix, T& value) {
  std::string error;
  bool ok;
  if constexpr (std::is_same_v<T, float>) {
    ok = engine::NumberParser::TryParseFloat(text, culture, value, &error, styles);
  } else {
    ok = engine::NumberParser::TryParseDouble(text, culture, value, &error, styles);
  }
  if (!ok) engine::Engine::Current().log().Log(std::string(prefix) + "parse failed with error: " + error);
  return ok;
}

template <class T>
T ParseTolerant(const std::string& text, T default_value, const char* prefix) {
  // Floats that parse to NaN count as failures; doubles return NaN as it is.
  auto accept = [&](T value, T& out) {
    if constexpr (std::is_same_v<T, float>) {
      out = std::isnan(value) ? default_value : value;
    } else {
      out = value;
    }
    return true;
  };
  T value{};
  T result = default_value;
  const bool has_point = text.find('.') != std::string::npos;
  const bool has_comma = text.find(',') != std::string::npos;
  if (has_point && has_comma) {
    constexpr auto styles = engine::NumberStyles::FloatAndThousands;
    if (TryParse(text, engine::CultureInfo::CurrentCulture(), styles, prefix, value)) {
      accept(value, result);
      return result;
    }
    if (MathUtils::culture_info) {
      if (TryParse(text, *MathUtils::culture_info, styles, prefix, value)) {
        accept(value, result);
        return result;
      }
    }
    for (const auto& culture : engine::CultureInfo::AllCultures()) {
      if (TryParse(text, *culture, styles, prefix, value)) {
        MathUtils::culture_info = culture;
        accept(value, result);
        return result;
      }
    }
    return default_value;
  }
  std::string replaced = text;
  std::replace(replaced.begin(), replaced.end(), ',', '.');
  if (TryParse(replaced, engine::CultureInfo::InvariantCulture(), engine::NumberStyles::Any, prefix, value)) {
    accept(value, result);
    return result;
  }
  return default_value;
}

}  // namespace

double MathUtils::ParseDouble(const std::string& _double_string, double _default_val) {
  return ParseTolerant<double>(_double_string, _default_val, "ParseDouble ");
}

float MathUtils::ParseFloat(const std::string& _float_string, float _default_val) {
  return ParseTolerant<float>(_float_string, _default_val, "ParseFloat ");
}

void MathUtils::ResetForTests() { culture_info.reset(); }

ENGINE_ON_STARTUP_RESET(&MathUtils::ResetForTests);

}  // namespace Kestrova
