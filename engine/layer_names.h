#pragma once

#include <initializer_list>
#include <string>

namespace engine {

// Names of the 32 object layers. Built in: "Default" = 0, "UI" = 5, "Draw" = 9, "Erase" = 10; the
// game may name the others. Each engine starts from the built-in table.
class LayerNames {
 public:
  // -1 for an unknown name.
  static int NameToLayer(const std::string& name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names (or, with an empty name, unnames) a layer; out-of-range layers are ignored.
  static void Set(int layer, const std::string& name);
  // The culling-mask bits of the named layers (unknown names add nothing).
  static int GetMask(std::initializer_list<std::string> names);
  static void Reset();
};

}  // namespace engine
