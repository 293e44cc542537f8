#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Kestrova {

struct SavedDataParserPair {
  std::string k;
  std::string v;
};

// The saved-data file read back: {"pairs": [{"k": key, "v": value}, ...]}.
struct SavedDataParserPairs {
  std::optional<std::vector<SavedDataParserPair>> pairs;

  // Key -> value (a later duplicate wins); no list gives an empty dictionary.
  std::unordered_map<std::string, std::string> ToDictionary() const;

  // Parses a whole file text (trailing white space allowed). False with the parser's message when
  // it is no JSON of this shape.
  static bool Parse(std::string_view text, SavedDataParserPairs& out, std::string& error);
};

}  // namespace Kestrova
