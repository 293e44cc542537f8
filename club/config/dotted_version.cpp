/*
 * Turns dotted version text into up to four integers and back. Slots the text does not fill keep
 * their -1, which ends the printing and makes a shorter version compare lower.
 */
#include "club/config/dotted_version.h"

#include <charconv>
#include <stdexcept>

namespace Kestrova::Subscription::Config {

DottedVersion DottedVersion::Parse(const std::string& text) {
  DottedVersion version;
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    const std::size_t end = dot == std::string::npos ? text.size() : dot;
    if (count == version.parts_.size()) throw std::invalid_argument("the version has more than four parts");
    int value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    const auto [stop, error] = std::from_chars(first, last, value);
    // from_chars has to consume the whole part, so "2.0b" and "1..2" throw, as does a number too
    // large for int.
    if (first == last || error != std::errc() || stop != last || value < 0)
      throw std::invalid_argument("the version has a part that is no whole number");
    version.parts_[count++] = value;
    if (dot == std::string::npos) break;
    // After a trailing dot, as in "2.0.", start equals the text's size, so the next round finds an
    // empty part and throws.
    start = dot + 1;
  }
  if (count < 2) throw std::invalid_argument("the version needs at least a major and a minor part");
  return version;
}

std::string DottedVersion::ToString() const {
  std::string text;
  for (int part : parts_) {
    if (part < 0) break;
    if (!text.empty()) text += '.';
    text += std::to_string(part);
  }
  return text;
}

}  // namespace Kestrova::Subscription::Config
