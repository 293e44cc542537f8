#pragma once

#include <vector>

#include "devtools/performance/graph_vertical_section.h"
#include "engine/handle.h"
#include "engine/ui/graphic.h"

namespace engine {
class Text;
}

namespace Kestrova::PerformanceMonitor::Graph {

// A graph's backdrop: one full-width rectangle per band, stacked from the bottom, with the value
// legend at the band edges and the time legend along the bottom. Rebuilt only when the bands or
// the span are set.
class BackgroundRenderer : public engine::Graphic {
  ENGINE_CLASS(BackgroundRenderer, engine::Graphic)

 public:
  std::vector<engine::Handle<engine::Text>> horizontalSection;
  std::vector<GraphVerticalSection> sections;
  engine::Handle<engine::Text> textTemplate;
  float secondsToSave = 60;
  int index = 0;

  static void Describe(engine::ComponentBuilder<BackgroundRenderer>& d);

  // Height = the sum of the bands' sizes; then the value legend.
  void SetSections(const std::vector<GraphVerticalSection>& list);
  // The time legend: "-60s" at the left down to "-0s" at the right.
  void SetSecondsToSave(float seconds);
  void CreateLegend(engine::Text* templateLabel);

  void PopulateMesh(engine::UiMesh& mesh) override;
};

}  // namespace Kestrova::PerformanceMonitor::Graph
