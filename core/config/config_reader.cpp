/*
 * Holds the reader's error reporting, apart from the templates that do the reading. Those
 * templates link one Path node per nesting level on the stack, and Problem turns the chain into
 * text only when a line is really stored, so a clean document costs no string building.
 */
#include "core/config/config_reader.h"

#include <vector>

namespace Kestrova {

void ConfigReader::Problem(const Path& path, const char* expected, const nlohmann::json& value) {
  // Counted even when no list collects the lines: ReadValue compares this count before and after
  // an element or optional value to decide whether to drop it.
  ++problem_count_;
  if (problems_ == nullptr) return;
  problems_->push_back(PathText(path) + ": expected " + expected + ", found " + value.type_name() +
                       "; the default is kept");
}

std::string ConfigReader::PathText(const Path& path) {
  std::vector<const Path*> chain;
  // Nodes point from child to parent, so the chain is gathered from the innermost outwards and
  // then printed in reverse, as in "ads[1].keyword".
  for (const Path* node = &path; node != nullptr; node = node->parent) chain.push_back(node);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Path& node = **it;
    if (node.root != nullptr) {
      text += *node.root;
    } else if (node.key != nullptr) {
      if (!text.empty()) text += '.';
      // The key is a view without its own terminator, so the length kept in index bounds it: for
      // the member "static_" it is 6, which yields "static".
      text.append(node.key, static_cast<std::size_t>(node.index));
    } else {
      text += '[' + std::to_string(node.index) + ']';
    }
  }
  return text.empty() ? "(document)" : text;
}

}  // namespace Kestrova
