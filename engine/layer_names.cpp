/*
 * Maps between layer numbers and names through one table shared by the whole process, which Set
 * changes and Reset puts back to the built-in names.
 */
#include "engine/layer_names.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, 32> BuiltIn() {
  std::array<std::string, 32> names;
  names[0] = "Default";
  names[5] = "UI";
  names[9] = "Draw";
  names[10] = "Erase";
  return names;
}

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = BuiltIn();
  return names;
}

}  // namespace

int LayerNames::NameToLayer(const std::string& name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // unnamed layer.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (Names()[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerNames::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

void LayerNames::Set(int layer, const std::string& name) {
  if (layer >= 0 && layer < 32) Names()[static_cast<std::size_t>(layer)] = name;
}

int LayerNames::GetMask(std::initializer_list<std::string> names) {
  int mask = 0;
  for (const std::string& name : names) {
    int layer = NameToLayer(name);
    // With the built-in names, "UI" and "Draw" are layers 5 and 9 and give 32 + 512 = 544.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

void LayerNames::Reset() { Names() = BuiltIn(); }

}  // namespace engine
