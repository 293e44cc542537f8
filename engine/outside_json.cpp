/*
 * Turns text into a JSON value, or into nothing plus an optional Error. Parse first has
 * FindTooDeep scan the raw bytes in a flat loop, then runs the library and converts its exceptions
 * into that Error.
 */
#include "engine/outside_json.h"

namespace engine {

std::optional<std::size_t> OutsideJson::FindTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        // With maxDepth 2, the text [[[ returns offset 2.
        if (++depth > maxDepth) return i;
        break;
      case ']':
      case '}':
        // Unmatched closing brackets are left for the parser to report.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return std::nullopt;
}

std::optional<nlohmann::json> OutsideJson::Parse(std::string_view text, Error* error, int maxDepth) {
  auto fail = [&](std::string kind, std::size_t offset) -> std::optional<nlohmann::json> {
    if (error) *error = Error{std::move(kind), offset};
    return std::nullopt;
  };
  if (const auto deep = FindTooDeep(text, maxDepth)) {
    return fail("nested deeper than " + std::to_string(maxDepth) + " levels", *deep);
  }
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // The library counts bytes from 1, so its byte 5 is offset 4 here.
    return fail("syntax error", e.byte > 0 ? e.byte - 1 : 0);
  } catch (const nlohmann::json::out_of_range&) {
    // A number beyond the range of a double (1e999); the library does not say where.
    return fail("number out of range", 0);
  } catch (const nlohmann::json::exception&) {
    return fail("unreadable", 0);
  }
}

}  // namespace engine
