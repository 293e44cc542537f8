#pragma once

#include <vector>

#include "devtools/performance/graph_vertical_section.h"
#include "engine/component.h"
#include "engine/debug_overlay.h"
#include "engine/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class RectTransform;
}

namespace Kestrova::PerformanceMonitor::Graph {

// The scrolling line of a graph: `dataLength` points across the drawing area, each the height (in
// screen pixels) of one value. Values are mapped onto the bands piecewise linearly, so each band
// gets its own share of the height; a value arriving sooner than `minTimeForElement` after the last
// one is dropped, a later one shifts the line by as many places as spans have passed. The line is
// drawn over the finished frame, one quad per segment, while the component is enabled.
class UILineRenderer : public engine::Component {
  ENGINE_CLASS(UILineRenderer, engine::Component)

 public:
  int dataLength = 60;
  std::vector<engine::Vector2> data;
  float lineWidth = 2;
  engine::Color color = engine::Color::White();
  float startValue = 0;
  engine::Handle<engine::RectTransform> rectTransform;
  engine::Handle<engine::RectTransform> parentRectTransform;
  std::vector<GraphVerticalSection> sections;
  float canvasScaleFactor = 1;
  engine::Vector2 minCorner;
  engine::Vector2 maxCorner;
  float maxVerticalValue = 1;
  float spaceBetweenPoints = 0;
  float minTimeForElement = 1;
  float lastUpdated = 0;
  int totalSectionsSize = 0;
  float minValue = 0;
  float maxValue = 0;
  engine::Color minValueColor = engine::Color::White();
  engine::Color maxValueColor = engine::Color::White();

  static void Describe(engine::ComponentBuilder<UILineRenderer>& d);

  // `area`: the drawing area (the line's parent when none).
  void Init(float secondsToSave, engine::RectTransform* area);
  void SetSections(const std::vector<GraphVerticalSection>& list);
  void AddValue(float _valueOriginal);

  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  const engine::Color& MinValueColor() const { return minValueColor; }
  const engine::Color& MaxValueColor() const { return maxValueColor; }
  float currentTime() const;

  // The height of a value, in pixels above the bottom of the area.
  float HeightOf(float value) const;
  // The swatch colour of a height: that of the band it lies in, white above them all.
  engine::Color BandColorOf(float height) const;
  // The segments' quads in screen pixels: for each point after the first, p + (h, h), p − (h, h),
  // q + (h, h), q − (h, h), with p the previous point, q this one and h half the line width.
  void WriteQuads(std::vector<engine::OverlayVertex>& out) const;

 protected:
  void OnFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::RectTransform* Area() const;
  void PlaceCorners();
  float AreaHeight() const { return maxCorner.y - minCorner.y; }
  void RecomputeMin();
  void RecomputeMax();

  engine::Handle<engine::RectTransform> area_;
  std::vector<engine::OverlayVertex> quads_;
  int drawer_ = 0;
};

}  // namespace Kestrova::PerformanceMonitor::Graph
