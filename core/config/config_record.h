#pragma once

// Records of the remote configuration are declared once, as a list of (type, key, default) entries:
//
//   #define KESTROVA_APP_CONFIG_AD_FIELDS(F) F(int, campaign_id, 0) F(std::string, key, {})
//   struct AppConfigAd { KESTROVA_CONFIG_RECORD(AppConfigAd, KESTROVA_APP_CONFIG_AD_FIELDS) };
//
// The list gives the members with their defaults and a visitor over (key, member) pairs, from
// which the JSON reader and writer (config_reader.h) are derived. The key is the member's name; a
// member whose key is a C++ keyword carries a trailing underscore ("static_" reads "static").

#include <string_view>

namespace Kestrova {
constexpr std::string_view ConfigKey(std::string_view member) {
  return member.ends_with('_') ? member.substr(0, member.size() - 1) : member;
}
}  // namespace Kestrova

#define KESTROVA_CONFIG_FIELD_MEMBER(type, name, default_value) type name = default_value;
#define KESTROVA_CONFIG_FIELD_VISIT(type, name, default_value) visit(::Kestrova::ConfigKey(#name), self.name);
#define KESTROVA_CONFIG_FIELD_COUNT(type, name, default_value) +1

#define KESTROVA_CONFIG_RECORD(Record, FIELDS)                              \
  FIELDS(KESTROVA_CONFIG_FIELD_MEMBER)                                      \
  static constexpr const char* kRecordName = #Record;                       \
  static constexpr int kFieldCount = 0 FIELDS(KESTROVA_CONFIG_FIELD_COUNT); \
  template <class Self, class Visitor>                                      \
  static void ForEachField(Self& self, Visitor&& visit) {                   \
    FIELDS(KESTROVA_CONFIG_FIELD_VISIT)                                     \
  }                                                                         \
  bool operator==(const Record&) const = default;
