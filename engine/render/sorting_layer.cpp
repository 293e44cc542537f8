/*
 * Keeps one shared list of layer names whose index is the drawing position, and makes sure
 * "Default" is in it.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}

}  // namespace

int SortingLayer::ValueOf(const std::string& name) {
  const auto& layers = Layers();
  auto it = std::find(layers.begin(), layers.end(), name.empty() ? std::string("Default") : name);
  // This search succeeds because SetLayers and Reset keep "Default" listed. With Back, Default,
  // Front, an unknown name gives 1, not 0.
  if (it == layers.end()) it = std::find(layers.begin(), layers.end(), std::string("Default"));
  return static_cast<int>(it - layers.begin());
}

void SortingLayer::SetLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), std::string("Default")) == names.end())
    names.insert(names.begin(), "Default");
  Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

void SortingLayer::Reset() { Layers() = {"Default"}; }

}  // namespace engine
