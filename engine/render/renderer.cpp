/*
 * Ties a renderer's enabled state to its membership of the current engine's RendererList, and
 * turns its layer name into a sortable position.
 */
#include "engine/render/renderer.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/renderer_list.h"
#include "engine/render/sorting_layer.h"

namespace engine {

void Renderer::Describe(ComponentBuilder<Renderer>& d) {
  d.Field("sortingLayerName", &Renderer::sortingLayerName).Field("sortingOrder", &Renderer::sortingOrder);
}

int Renderer::sortingLayerValue() const { return SortingLayer::ValueOf(sortingLayerName); }

void Renderer::OnEnabled() { Engine::Current().GetModule<RendererList>().Add(*this); }

void Renderer::OnDisabled() {
  // Unlike enabling, this tolerates an engine without the list: there is then nothing to leave.
  if (auto* list = Engine::Current().FindModule<RendererList>()) list->Remove(*this);
}

}  // namespace engine
