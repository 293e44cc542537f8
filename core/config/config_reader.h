#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kestrova {

// A configuration record: a type declared with KESTROVA_CONFIG_RECORD.
template <class T>
concept ConfigRecord = requires { T::kFieldCount; };

// A field that a document may leave out as a whole (std::optional of a value or a record).
template <class T>
struct IsConfigOptional : std::false_type {};
template <class T>
struct IsConfigOptional<std::optional<T>> : std::true_type {};

// Reads JSON values into configuration records. A key the record lacks keeps the field's default,
// a key the record does not declare is ignored, and a value of another type (or a number outside
// the field's range) keeps the default and adds a line to the problems: the line names the key
// path and the types, never the value (the document carries client keys). A JSON null counts as a
// missing key. In a list, an element of the wrong type is left out.
class ConfigReader {
 public:
  explicit ConfigReader(std::vector<std::string>* problems = nullptr) : problems_(problems) {}

  template <ConfigRecord T>
  void ReadRecord(const nlohmann::json& object, T& record, const std::string& path = {}) {
    Path node{nullptr, &path, nullptr, -1};
    ReadRecordAt(object, record, node);
  }

  int problemCount() const { return problem_count_; }

 private:
  // The key path of a value, built into text only when a problem is reported.
  struct Path {
    const Path* parent;
    const std::string* root;
    const char* key;  // with `index` its length; none for a list element
    int index;        // the element's index in a list
  };

  template <ConfigRecord T>
  void ReadRecordAt(const nlohmann::json& object, T& record, const Path& path) {
    T::ForEachField(record, [&](std::string_view key, auto& field) {
      auto it = object.find(key);
      if (it == object.end() || it->is_null()) return;
      Path child{&path, nullptr, key.data(), static_cast<int>(key.size())};
      ReadValue(*it, field, child);
    });
  }

  template <class T>
  void ReadValue(const nlohmann::json& value, T& field, const Path& path) {
    if constexpr (std::is_same_v<T, bool>) {
      if (value.is_boolean()) field = value.get<bool>();
      else Problem(path, "a bool", value);
    } else if constexpr (std::is_same_v<T, int>) {
      ReadInt(value, field, path);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      ReadInt64(value, field, path);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (value.is_number()) field = value.get<T>();
      else Problem(path, "a number", value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (value.is_string()) field = value.get_ref<const std::string&>();
      else Problem(path, "a text", value);
    } else if constexpr (ConfigRecord<T>) {
      if (value.is_object()) ReadRecordAt(value, field, path);
      else Problem(path, "an object", value);
    } else if constexpr (IsConfigOptional<T>::value) {
      // Present once the document holds a value of the right type; a record is present as soon
      // as it is an object (problems inside it keep their defaults, as elsewhere).
      using Inner = typename T::value_type;
      Inner inner{};
      if constexpr (ConfigRecord<Inner>) {
        if (!value.is_object()) {
          Problem(path, "an object", value);
          return;
        }
        ReadRecordAt(value, inner, path);
        field = std::move(inner);
      } else {
        const int before = problem_count_;
        ReadValue(value, inner, path);
        if (problem_count_ == before) field = std::move(inner);
      }
    } else {
      static_assert(std::is_same_v<T, std::vector<typename T::value_type>>, "unsupported field type");
      if (!value.is_array()) {
        Problem(path, "a list", value);
        return;
      }
      T list;
      list.reserve(value.size());
      int index = 0;
      for (const nlohmann::json& element : value) {
        using E = typename T::value_type;
        Path child{&path, nullptr, nullptr, index++};
        if (element.is_null()) continue;
        E item{};
        if constexpr (ConfigRecord<E>) {
          // Problems inside a record element keep its defaults; an element that is no object is
          // left out.
          if (!element.is_object()) {
            Problem(child, "an object", element);
            continue;
          }
          ReadRecordAt(element, item, child);
        } else {
          const int before = problem_count_;
          ReadValue(element, item, child);
          if (problem_count_ != before) continue;
        }
        list.push_back(std::move(item));
      }
      field = std::move(list);
    }
  }

  void ReadInt(const nlohmann::json& value, int& field, const Path& path) {
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    if (value.is_number_integer() || value.is_number_unsigned()) {
      if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(kMax)) field = static_cast<int>(v);
        else Problem(path, "an int in range", value);
      } else {
        const auto v = value.get<std::int64_t>();
        if (v >= kMin && v <= kMax) field = static_cast<int>(v);
        else Problem(path, "an int in range", value);
      }
    } else if (value.is_number_float()) {
      const double v = value.get<double>();
      if (std::trunc(v) == v && v >= kMin && v <= kMax) field = static_cast<int>(v);
      else Problem(path, "a whole number", value);
    } else {
      Problem(path, "an int", value);
    }
  }

  void ReadInt64(const nlohmann::json& value, std::int64_t& field, const Path& path) {
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        field = static_cast<std::int64_t>(v);
      else
        Problem(path, "a long in range", value);
    } else if (value.is_number_integer()) {
      field = value.get<std::int64_t>();
    } else if (value.is_number_float()) {
      // 2^63 itself is out of range; every smaller whole double converts exactly.
      const double v = value.get<double>();
      if (std::trunc(v) == v && v >= -9223372036854775808.0 && v < 9223372036854775808.0)
        field = static_cast<std::int64_t>(v);
      else
        Problem(path, "a whole number", value);
    } else {
      Problem(path, "a long", value);
    }
  }

  void Problem(const Path& path, const char* expected, const nlohmann::json& value);
  static std::string PathText(const Path& path);

  std::vector<std::string>* problems_;
  int problem_count_ = 0;
};

// The JSON form of a record: every declared key with its value (the reader's inverse).
class ConfigWriter {
 public:
  template <ConfigRecord T>
  static nlohmann::json Write(const T& record) {
    nlohmann::json object = nlohmann::json::object();
    T::ForEachField(record, [&](std::string_view key, const auto& field) { object[std::string(key)] = WriteValue(field); });
    return object;
  }

 private:
  template <class T>
  static nlohmann::json WriteValue(const T& field) {
    if constexpr (ConfigRecord<T>) {
      return Write(field);
    } else if constexpr (IsConfigOptional<T>::value) {
      return field ? WriteValue(*field) : nlohmann::json();
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      return nlohmann::json(field);
    } else {
      nlohmann::json list = nlohmann::json::array();
      for (const auto& element : field) list.push_back(WriteValue(element));
      return list;
    }
  }
};

}  // namespace Kestrova
