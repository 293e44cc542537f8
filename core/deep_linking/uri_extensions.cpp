/*
 * Scans a link's path and query from left to right and collects its name and value pairs, stopping
 * with nullopt at the first repeated name.
 */
#include "core/deep_linking/uri_extensions.h"

namespace Kestrova::DeepLinking {

namespace {

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// A linear scan (no regular expression engine: link texts come from outside and may be long).
std::optional<std::map<std::string, std::string>> UriExtensions::ParseQueryString(const engine::Uri& uri) {
  const std::string text = uri.PathAndQuery();
  std::map<std::string, std::string> parameters;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '?' && text[i] != '&') {
      ++i;
      continue;
    }
    std::size_t name_end = i + 1;
    if (name_end >= text.size() || !IsWordChar(text[name_end])) {
      ++i;
      continue;
    }
    while (name_end < text.size() && (IsWordChar(text[name_end]) || text[name_end] == '.')) ++name_end;
    if (name_end >= text.size() || text[name_end] != '=') {
      ++i;
      continue;
    }
    std::size_t value_end = name_end + 1;
    while (value_end < text.size() && text[value_end] != '?' && text[value_end] != '&') ++value_end;
    // An empty value is skipped, not stored: "/a?x=&b=1" yields only b with "1".
    if (value_end == name_end + 1) {
      ++i;
      continue;
    }
    const std::string name = text.substr(i + 1, name_end - i - 1);
    if (!parameters.emplace(name, text.substr(name_end + 1, value_end - name_end - 1)).second) return std::nullopt;
    // Stays on the delimiter that ended the value, as it may open the next parameter; an "="
    // inside a value is kept, so "?a=b=c" gives a the value "b=c".
    i = value_end;
  }
  return parameters;
}

}  // namespace Kestrova::DeepLinking
