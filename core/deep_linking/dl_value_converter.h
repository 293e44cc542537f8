#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/deep_linking/deep_link_enum.h"
#include "engine/culture_info.h"
#include "engine/number_parser.h"

namespace Kestrova::DeepLinking {

// A deep-link value that does not convert to the parameter's type; the text is the reason.
class DLConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Converts a (percent-decoded) deep-link value to a handler parameter's type. Values come from
// outside the application: every conversion is strict and whole-text, numbers in the device's
// current culture, enumerations only to defined members. Throws DLConversionError.
template <class T, class Enable = void>
struct DLValueConverter {
  static_assert(sizeof(T) == 0, "deep-link parameters are texts, booleans, numbers, enumerations or arrays of them");
};

template <>
struct DLValueConverter<std::string> {
  static const char* TypeName() { return "String"; }
  static std::string Convert(const std::string& text) { return text; }
};

template <>
struct DLValueConverter<bool> {
  static const char* TypeName() { return "Boolean"; }
  static bool Convert(const std::string& text);
};

template <class T>
struct DLValueConverter<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static_assert(std::is_signed_v<T> && sizeof(T) >= 4, "use int or std::int64_t");
  static const char* TypeName() { return sizeof(T) == 4 ? "Int32" : "Int64"; }
  static T Convert(const std::string& text) {
    std::string error;
    std::int64_t value = 0;
    if (!engine::NumberParser::TryParseLong(text, engine::CultureInfo::CurrentCulture(), value, &error))
      throw DLConversionError(error);
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
      throw DLConversionError(engine::NumberParser::kOverflowError);
    return static_cast<T>(value);
  }
};

template <class T>
struct DLValueConverter<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static const char* TypeName() { return std::is_same_v<T, float> ? "Single" : "Double"; }
  static T Convert(const std::string& text) {
    std::string error;
    double value = 0;
    if (!engine::NumberParser::TryParseDouble(text, engine::CultureInfo::CurrentCulture(), value, &error))
      throw DLConversionError(error);
    return static_cast<T>(value);
  }
};

// A defined member by its exact name, or by the number of a defined member.
template <class E>
struct DLValueConverter<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* TypeName() { return DeepLinkEnum<E>::Name(); }
  static E Convert(const std::string& text) {
    const auto members = DeepLinkEnum<E>::Members();
    for (const auto& [name, value] : members)
      if (name == text) return value;
    std::int64_t number = 0;
    if (engine::NumberParser::TryParseLong(text, engine::CultureInfo::InvariantCulture(), number)) {
      for (const auto& [name, value] : members)
        if (static_cast<std::int64_t>(value) == number) return value;
    }
    throw DLConversionError("Requested value '" + text + "' is not a member of " + TypeName() + ".");
  }
};

// The value split at every ";", each part converted to the element type.
template <class T>
struct DLValueConverter<std::vector<T>> {
  static std::string TypeName() { return std::string(DLValueConverter<T>::TypeName()) + "[]"; }
  static std::vector<T> Convert(const std::string& text) {
    std::vector<T> out;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find(';', start);
      out.push_back(DLValueConverter<T>::Convert(text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
      if (end == std::string::npos) return out;
      start = end + 1;
    }
  }
};

}  // namespace Kestrova::DeepLinking
