#pragma once

#include <string>
#include <vector>

namespace engine {

// The sorting layers renderers are drawn by, back to front: "Default" only unless the game sets its
// list. Each engine starts from "Default" only.
class SortingLayer {
 public:
  // The position of a layer in the drawing order; unknown names sort as "Default".
  static int ValueOf(const std::string& name);
  // Back to front; "Default" is added at the front when missing.
  static void SetLayers(std::vector<std::string> names);
  static const std::vector<std::string>& layers();
  static void Reset();
};

}  // namespace engine
