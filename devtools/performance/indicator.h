#pragma once

#include <span>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Kestrova::PerformanceMonitor {

namespace Graph {
class Graph;
}

// One readout line of the performance pop-up: a label, a colour swatch and, optionally, the line
// graph of its value, shown only while the line is expanded.
class Indicator : public engine::Component {
  ENGINE_CLASS(Indicator, engine::Component)

 public:
  engine::Handle<engine::Text> textLabel;
  engine::Handle<engine::Image> image;
  engine::Handle<Graph::Graph> graph;
  engine::Handle<engine::RectTransform> rectTransform;
  engine::Vector2 size;

  static void Describe(engine::ComponentBuilder<Indicator>& d);

  // The label shows the characters (rewritten in place, no new text), the graph takes the value
  // and the swatch the graph's colour.
  void SetValue(std::span<const char> _text, float _value);
  void SetValue(const engine::Color& _color, const std::string& _value);
  void Expand();
  void Collapse();

 protected:
  void OnFirstFrame() override;

 private:
  void ShowGraph(bool shown);
};

}  // namespace Kestrova::PerformanceMonitor
