#pragma once

#include <vector>

#include "devtools/performance/graph_vertical_section.h"
#include "engine/handle.h"
#include "engine/ui/graphic.h"

namespace engine {
class Text;
}

namespace Kestrova::PerformanceMonitor::Graph {

class BackgroundRenderer;
class UILineRenderer;

// The panel of one readout's line graph: the backdrop with its bands, and the scrolling line.
class Graph : public engine::Graphic {
  ENGINE_CLASS(Graph, engine::Graphic)

 public:
  std::vector<GraphVerticalSection> sections;
  engine::Handle<BackgroundRenderer> backgroundRenderer;
  engine::Handle<UILineRenderer> lineRenderer;
  engine::Handle<engine::Text> textTemplate;
  float secondsToSave = 60;
  float bottomPadding = 30;
  bool useMaxValueForIndicator = false;

  static void Describe(engine::ComponentBuilder<Graph>& d);

  // Sorts the bands highest value first and hands them to the backdrop and the line.
  void Init();
  void AddValue(float _value);
  // The band colour of the lowest (or, with useMaxValueForIndicator, the highest) value shown.
  engine::Color GetColorForIndicator() const;

  void PopulateMesh(engine::UiMesh& mesh) override;
};

}  // namespace Kestrova::PerformanceMonitor::Graph
