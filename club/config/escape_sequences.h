#pragma once

#include <string>
#include <string_view>

namespace Kestrova::Subscription::Config {

// Backslash escapes of the club's texts, as regular expressions write them: \n, \t, \r, \f, \v,
// \a, \b, \e, \\, \uXXXX, \xXX, octal \NNN (up to three digits), \cX (a control character), and a
// backslash before any other character standing for that character. A malformed escape (a
// backslash at the end, "\u12", "\xZ") stays as written.
class EscapeSequences {
 public:
  static std::string Resolve(std::string_view text);
};

}  // namespace Kestrova::Subscription::Config
