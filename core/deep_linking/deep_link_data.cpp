/*
 * Compares a parsed link with a configured one, ignoring slashes at the ends of the route.
 */
#include "core/deep_linking/deep_link_data.h"

namespace Kestrova::DeepLinking {

std::string TrimSlashes(const std::string& text) {
  const std::size_t first = text.find_first_not_of('/');
  // Empty text and text of slashes alone both give "", so they match each other.
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of('/');
  return text.substr(first, last - first + 1);
}

bool DeepLinkData::Matches(const engine::Uri& link) const {
  return scheme == link.Scheme() && authority == link.Authority() &&
         TrimSlashes(route) == TrimSlashes(link.AbsolutePath());
}

}  // namespace Kestrova::DeepLinking
