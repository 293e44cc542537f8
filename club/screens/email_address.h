#pragma once

#include <cstddef>
#include <string_view>

namespace Kestrova::Subscription::UI {

// Whether a whole text (UTF-8) is an e-mail address the feedback form takes: a local part of
// dot-separated runs of characters other than < > ( ) [ ] \ . , ; : white space @ and ", or any
// text in double quotes; "@"; then an IPv4 address in square brackets (one to three digits per
// part) or labels of letters, digits and hyphens, each followed by a dot, and a last label of two
// or more letters. Longer than kMaxLength characters is never an address. Checked in one pass per
// "@" and without recursion, so a long input costs no stack.
class EmailAddress {
 public:
  static constexpr std::size_t kMaxLength = 254;

  static bool IsValid(std::string_view text);
};

}  // namespace Kestrova::Subscription::UI
