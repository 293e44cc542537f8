#include "engine/render/renderer.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/render/sorting_layer.h"

namespace engine {

void Renderer::Describe(ComponentBuilder<Renderer>& d) {
  d.Field("sortingLayerName", &Renderer::sortingLayerName).Field("sortingOrder", &Renderer::sortingOrder);
}

int Renderer::sortingLayerValue() const { return SortingLayer::ValueOf(sortingLayerName); }

}  // namespace engine
