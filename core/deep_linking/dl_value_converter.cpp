/*
 * Converts link text to a boolean, accepting true and false in any letter case and with white
 * space around them.
 */
#include "core/deep_linking/dl_value_converter.h"

#include <algorithm>
#include <cctype>

namespace Kestrova::DeepLinking {

namespace {

std::string TrimmedLower(const std::string& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  std::string out = text.substr(first, last - first);
  // Taking unsigned char keeps bytes above 127 within the range tolower accepts.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

bool DLValueConverter<bool>::Convert(const std::string& text) {
  const std::string word = TrimmedLower(text);
  if (word == "true") return true;
  if (word == "false") return false;
  // Words such as "1" or "yes" end here too.
  throw DLConversionError("String '" + text + "' was not recognized as a valid Boolean.");
}

}  // namespace Kestrova::DeepLinking
