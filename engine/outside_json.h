#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The JSON reader for text that comes from outside the program (files the player's device keeps,
// downloads): a document nested deeper than kMaxDepth is refused before it is parsed, and the
// error names the kind of fault and its byte offset only, never the text, so that a hostile or
// damaged document can neither exhaust the stack of the code that walks it nor make a message as
// large as itself. Any thread.
class OutsideJson {
 public:
  static constexpr int kMaxDepth = 128;

  struct Error {
    std::string kind;        // "syntax error", "nested deeper than 128 levels", "number out of range"
    std::size_t offset = 0;  // byte offset in the text
    std::string Text() const { return kind + " at byte " + std::to_string(offset); }
  };

  static std::optional<nlohmann::json> Parse(std::string_view text, Error* error = nullptr, int maxDepth = kMaxDepth);

  // The byte offset of the first bracket that opens level maxDepth + 1 (strings skipped), or none.
  static std::optional<std::size_t> FindTooDeep(std::string_view text, int maxDepth = kMaxDepth);
};

}  // namespace engine
