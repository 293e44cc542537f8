/*
 * Connects the parts of one graph. Init orders the bands, hands them and the time span to the
 * background and the line, and fits the graph's own height to the background. After that AddValue
 * feeds samples to the line alone, and the indicator's colour is read back from the line. The
 * graph's own mesh is a single rectangle over its whole area.
 */
#include "devtools/performance/graph.h"

#include <algorithm>

#include "devtools/performance/background_renderer.h"
#include "devtools/performance/ui_line_renderer.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"

namespace Kestrova::PerformanceMonitor::Graph {

ENGINE_REGISTER_COMPONENT(Graph);

void GraphVerticalSection::Describe(engine::RecordBuilder<GraphVerticalSection>& d) {
  d.Field("color", &GraphVerticalSection::color)
      .Field("indicatorColor", &GraphVerticalSection::indicatorColor)
      .Field("size", &GraphVerticalSection::size)
      .Field("value", &GraphVerticalSection::value)
      .Field("textElement", &GraphVerticalSection::textElement);
}

void Graph::Describe(engine::ComponentBuilder<Graph>& d) {
  d.Field("sections", &Graph::sections)
      .Field("backgroundRenderer", &Graph::backgroundRenderer)
      .Field("lineRenderer", &Graph::lineRenderer)
      .Field("textTemplate", &Graph::textTemplate)
      .Field("secondsToSave", &Graph::secondsToSave)
      .Field("bottomPadding", &Graph::bottomPadding)
      .Field("useMaxValueForIndicator", &Graph::useMaxValueForIndicator);
}

void Graph::Init() {
  // Highest value first, because the background stacks the list from its end upwards: values 30,
  // 60, 15 become 60, 30, 15, with 15 at the bottom. Bands of equal value keep their given order.
  std::stable_sort(sections.begin(), sections.end(),
                   [](const GraphVerticalSection& a, const GraphVerticalSection& b) { return a.value > b.value; });
  engine::RectTransform* area = nullptr;
  if (BackgroundRenderer* background = backgroundRenderer.get()) {
    // Comes before the height is read below, since this call is what sets it. A background of 100
    // with a padding of 20 makes the graph 120 high.
    background->SetSections(sections);
    background->SetSecondsToSave(secondsToSave);
    area = &background->rectTransform();
    rectTransform().SetSizeWithCurrentAnchors(1, area->rect().height + bottomPadding);
  }
  if (UILineRenderer* line = lineRenderer.get()) {
    // The line is given the background's rectangle as its area, or null when there is no
    // background.
    line->Init(secondsToSave, area);
    line->SetSections(sections);
  }
}

void Graph::AddValue(float _value) {
  if (UILineRenderer* line = lineRenderer.get()) line->AddValue(_value);
}

engine::Color Graph::GetColorForIndicator() const {
  const UILineRenderer* line = lineRenderer.get();
  if (!line) return engine::Color::White();
  return useMaxValueForIndicator ? line->maxValueColor : line->minValueColor;
}

void Graph::PopulateMesh(engine::UiMesh& mesh) {
  const engine::Rect r = rectTransform().rect();
  // Offsets the indices past vertices already in the mesh: after 4 earlier ones the two triangles
  // are 4, 5, 6 and 6, 7, 4.
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({engine::Vector2(0, r.height), engine::Vector2(0, 1), color});
  mesh.vertices.push_back({engine::Vector2(r.width, r.height), engine::Vector2(1, 1), color});
  mesh.vertices.push_back({engine::Vector2(r.width, 0), engine::Vector2(1, 0), color});
  mesh.vertices.push_back({engine::Vector2(0, 0), engine::Vector2(0, 0), color});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

}  // namespace Kestrova::PerformanceMonitor::Graph
