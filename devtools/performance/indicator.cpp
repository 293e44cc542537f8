/*
 * Feeds one readout line: a new value goes to the label and the graph, and the graph's band colour
 * comes back to the swatch. The first frame caches the line's own rectangle and prepares the
 * graph; expanding and collapsing need that rectangle to change the line's height.
 */
#include "devtools/performance/indicator.h"

#include "devtools/performance/graph.h"
#include "devtools/performance/ui_line_renderer.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Kestrova::PerformanceMonitor {

ENGINE_REGISTER_COMPONENT(Indicator);

void Indicator::Describe(engine::ComponentBuilder<Indicator>& d) {
  d.Field("textLabel", &Indicator::textLabel).Field("image", &Indicator::image).Field("graph", &Indicator::graph);
}

void Indicator::OnFirstFrame() {
  if (auto* own = GetComponent<engine::RectTransform>()) {
    rectTransform = own->HandleAs<engine::RectTransform>();
    size = engine::Vector2(own->rect().width, own->rect().height);
  }
  if (Graph::Graph* g = graph.get()) g->Init();
}

void Indicator::SetValue(std::span<const char> _text, float _value) {
  // assign() reuses the label's buffer once it is large enough.
  if (engine::Text* label = textLabel.get()) label->text.assign(_text.data(), _text.size());
  Graph::Graph* g = graph.get();
  // Without a graph and its line the swatch keeps its colour, because the colour is worked out
  // from the graph after AddValue.
  if (!g || !g->lineRenderer) return;
  g->AddValue(_value);
  if (engine::Image* swatch = image.get()) swatch->color = g->GetColorForIndicator();
}

void Indicator::SetValue(const engine::Color& _color, const std::string& _value) {
  if (engine::Text* label = textLabel.get()) label->SetText(_value);
  if (engine::Image* swatch = image.get()) swatch->color = _color;
}

void Indicator::Expand() { ShowGraph(true); }

void Indicator::Collapse() { ShowGraph(false); }

void Indicator::ShowGraph(bool shown) {
  Graph::Graph* g = graph.get();
  engine::RectTransform* rect = rectTransform.get();
  if (!g) return;
  g->object().SetActive(shown);
  if (!rect) return;
  const float graphHeight = g->rectTransform().rect().height;
  // The change is relative, so expanding and collapsing have to alternate: a line of 40 with a
  // graph of 100 grows to 140, then returns to 40.
  rect->SetSizeWithCurrentAnchors(1, rect->rect().height + (shown ? graphHeight : -graphHeight));
}

}  // namespace Kestrova::PerformanceMonitor
