#pragma once

#include <string>

namespace Kestrova::Ads {

// One ad location keyword. Keywords are compared by their text (ordinal, case-sensitive), never by
// identity: the orchestrator makes a new keyword for every configured location.
class AdLocationKeyword {
 public:
  explicit AdLocationKeyword(std::string _keyword) : keyword(std::move(_keyword)) {}

  const std::string keyword;

  const std::string& getKeyword() const { return keyword; }
  bool operator==(const AdLocationKeyword& other) const { return keyword == other.keyword; }
};

}  // namespace Kestrova::Ads
