#pragma once

#include <string>
#include <utility>

namespace Vantor {

// Editor-only note on a field: the field depends on the bool field named `ConditionalSourceField`, and
// `HideInInspector` asks the editor to hide it rather than grey it out while that field is false.
// The running game never reads it.
struct ConditionalHideAttribute {
  std::string ConditionalSourceField;
  bool HideInInspector = false;

  explicit ConditionalHideAttribute(std::string conditionalSourceField)
      : ConditionalSourceField(std::move(conditionalSourceField)) {}
  ConditionalHideAttribute(std::string conditionalSourceField, bool hideInInspector)
      : ConditionalSourceField(std::move(conditionalSourceField)), HideInInspector(hideInInspector) {}
};

}  // namespace Vantor
