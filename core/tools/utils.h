#pragma once

#include <optional>
#include <string>

namespace Kestrova::Tools {

// The records of the native tools library's messages.
class Utils {
 public:
  // One native message: the event name and its payload.
  struct OvikToolsEventData {
    std::optional<std::string> key;
    std::optional<std::string> value;
  };

  // The reply of an asynchronous store operation: the operation, the key as the native store
  // knows it (encrypted) and the value (encrypted).
  struct OvikToolsAsyncData {
    static constexpr const char* EVENT_GET = "get";
    static constexpr const char* EVENT_SET = "set";
    static constexpr const char* EVENT_REMOVE = "remove";
    static constexpr const char* EVENT_FILE_SET = "file_set";
    static constexpr const char* EVENT_FILE_GET = "file_get";
    static constexpr const char* EVENT_FILE_REMOVE = "file_remove";

    std::optional<std::string> operation;
    std::optional<std::string> key;
    std::optional<std::string> value;
  };

  // Fields are matched by name; missing or null fields stay none. A text that is not a JSON
  // object, or a field that holds no text, throws std::invalid_argument.
  static OvikToolsEventData ParseEventJson(const std::string& json);
  static OvikToolsAsyncData ParseAsyncJson(const std::string& json);
};

}  // namespace Kestrova::Tools
