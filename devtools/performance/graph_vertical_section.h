#pragma once

#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/type_builder.h"

namespace engine {
class Text;
}

namespace Kestrova::PerformanceMonitor::Graph {

// One value band of a graph: it covers the values above the next lower band's `value` (0 for the
// lowest) up to its own `value`, and takes `size` layout units of the graph's height.
struct GraphVerticalSection {
  engine::Color color = engine::Color::White();
  // The readout's swatch colour while the shown value lies in this band.
  engine::Color indicatorColor = engine::Color::White();
  int size = 0;
  int value = 0;
  // The value legend's label, if any.
  engine::Handle<engine::Text> textElement;

  static void Describe(engine::RecordBuilder<GraphVerticalSection>& d);
};

}  // namespace Kestrova::PerformanceMonitor::Graph
