#pragma once

#include <string>
#include <vector>

namespace Vantor {

// A list of ids as the per-scene unlock keys keep them: decimal numbers joined by "," with no
// spaces. One reader and one writer for every template and tool that stores such a list.
class StoredIds {
 public:
  // The readable ids of a stored list, in order and each once. Unreadable pieces ("", "a", "1.5")
  // are skipped; a list that had any logs one warning: `owner` + ": " + `what` + " \"<list>\" hold
  // <n> unreadable piece(s); the readable ids are kept".
  static std::vector<int> Parse(const std::string& stored, const std::string& owner, const std::string& what);
  static std::string Join(const std::vector<int>& ids);
};

}  // namespace Vantor
