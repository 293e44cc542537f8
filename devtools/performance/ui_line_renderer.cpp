/*
 * Turns a stream of values into a scrolling line. Init lays out the points and their time span,
 * SetSections supplies the bands, and AddValue converts each accepted value to a pixel height and
 * shifts the line left. Points are offsets from minCorner, which is refreshed every frame, so the
 * overlay callback can draw the line at its current position without changing the data. HeightOf
 * and BandColorOf walk the same bands in the same order and must stay in step. Heights already
 * stored are not converted when the bands change.
 */
#include "devtools/performance/ui_line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::PerformanceMonitor::Graph {

ENGINE_REGISTER_COMPONENT(UILineRenderer);

void UILineRenderer::Describe(engine::ComponentBuilder<UILineRenderer>& d) {
  d.Field("dataLength", &UILineRenderer::dataLength)
      .Field("lineWidth", &UILineRenderer::lineWidth)
      .Field("color", &UILineRenderer::color)
      .Field("startValue", &UILineRenderer::startValue);
}

float UILineRenderer::currentTime() const { return engine::GetTime().unscaledTime; }

engine::RectTransform* UILineRenderer::Area() const {
  if (engine::RectTransform* area = area_.get()) return area;
  return parentRectTransform.get();
}

// The steps build on each other: Area needs the handles, PlaceCorners needs the canvas scale, and
// the spacing and start heights need the corners. Calling this again puts every point back at the
// start height.
void UILineRenderer::Init(float secondsToSave, engine::RectTransform* area) {
  if (auto* own = GetComponent<engine::RectTransform>()) {
    rectTransform = own->HandleAs<engine::RectTransform>();
    if (engine::RectTransform* parent = own->parentRect())
      parentRectTransform = parent->HandleAs<engine::RectTransform>();
  }
  area_ = area ? area->HandleAs<engine::RectTransform>() : engine::Handle<engine::RectTransform>();
  data.assign(static_cast<std::size_t>(std::max(dataLength, 0)), engine::Vector2(0, 0));
  canvasScaleFactor = 1;
  if (engine::RectTransform* drawn = Area())
    if (auto* canvas = drawn->GetComponentInParent<engine::Canvas>())
      canvasScaleFactor = canvas->effectiveScaleFactor();
  PlaceCorners();
  const float h = AreaHeight();
  minValue = h;
  // The end points sit on the area's edges, so 60 points have 59 gaps and a width of 590 pixels
  // gives 10 per gap. The test avoids dividing by zero for a single point.
  spaceBetweenPoints = dataLength > 1 ? (maxCorner.x - minCorner.x) / static_cast<float>(dataLength - 1) : 0;
  minTimeForElement = dataLength > 0 ? secondsToSave / static_cast<float>(dataLength) : secondsToSave;
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = engine::Vector2(static_cast<float>(i) * spaceBetweenPoints, h * startValue);
}

void UILineRenderer::PlaceCorners() {
  const engine::Vector3 p = transform().position();
  minCorner = engine::Vector2(p.x, p.y);
  engine::Vector2 size(0, 0);
  if (const engine::RectTransform* area = Area()) size = engine::Vector2(area->rect().width, area->rect().height);
  maxCorner = minCorner + size * canvasScaleFactor;
}

void UILineRenderer::OnFrame() { PlaceCorners(); }

void UILineRenderer::SetSections(const std::vector<GraphVerticalSection>& list) {
  sections = list;
  totalSectionsSize = 0;
  // Starting at 1 keeps maxVerticalValue positive even without bands, because HeightOf divides by
  // it.
  int highest = 1;
  for (const GraphVerticalSection& s : sections) {
    totalSectionsSize += s.size;
    highest = std::max(highest, s.value);
  }
  maxVerticalValue = static_cast<float>(highest);
}

// The bands are sorted highest first, so the walk from the lowest band upward runs backwards.
float UILineRenderer::HeightOf(float v) const {
  // Example with h = 100, a lower band up to 30 of size 3 and an upper one up to 60 of size 1: the
  // value 45 passes the whole lower band (75) and half of the upper one (12.5), giving 87.5.
  const float h = AreaHeight();
  if (v >= maxVerticalValue) return h;
  if (v <= 0) return 0;
  if (sections.size() < 2 || totalSectionsSize <= 0) return v / maxVerticalValue * h;
  const float total = static_cast<float>(totalSectionsSize);
  float below = 0;
  float lower = 0;
  for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
    const float upper = static_cast<float>(it->value);
    if (v > upper) {
      below += static_cast<float>(it->size);
      lower = upper;
      continue;
    }
    // Here v is above lower and at most upper, so the divisor is positive even if two bands share
    // a value.
    return h * below / total + (v - lower) / (upper - lower) * h * static_cast<float>(it->size) / total;
  }
  return h * below / total;
}

engine::Color UILineRenderer::BandColorOf(float height) const {
  const float h = AreaHeight();
  if (totalSectionsSize <= 0 || h <= 0) return engine::Color::White();
  const float share = height / h;
  float running = 0;
  for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
    running += static_cast<float>(it->size) / static_cast<float>(totalSectionsSize);
    // A height exactly on a boundary belongs to the band below it, as in HeightOf. The first
    // condition skips bands of size zero at the bottom.
    if (running > 0 && share <= running) return it->indicatorColor;
  }
  return engine::Color::White();
}

void UILineRenderer::AddValue(float _valueOriginal) {
  if (data.empty()) return;
  const float y = HeightOf(_valueOriginal);
  const float now = currentTime();
  const float elapsed = minTimeForElement > 0 ? (now - lastUpdated) / minTimeForElement : 0;
  const int last = static_cast<int>(data.size()) - 1;
  // Whole spans since the last accepted value: with a span of 0.5 s, 1.7 s gives 3. The cap leaves
  // at least one old point on the line, and keeps a line of one point from taking values at all.
  const int k = static_cast<int>(std::clamp(std::floor(elapsed), 0.0f, static_cast<float>(last)));
  if (k == 0) return;

  const std::size_t n = data.size();
  const std::size_t shift = static_cast<std::size_t>(k);
  // Only y moves, since x belongs to the index. Going upward reads each source before it is
  // overwritten; the freed places on the right then all take the new height, so a gap in time
  // shows as a flat run.
  for (std::size_t i = 0; i + shift < n; ++i) data[i].y = data[i + shift].y;
  for (std::size_t i = n - shift; i < n; ++i) data[i].y = y;

  if (y < minValue) {
    minValue = y;
    minValueColor = BandColorOf(y);
  }
  if (minValue - data[0].y < 0.001f) RecomputeMin();
  if (y > maxValue) {
    maxValue = y;
    maxValueColor = BandColorOf(y);
  }
  if (maxValue - data[0].y < 0.001f) RecomputeMax();
  // Dropped values return before this, so frequent calls still add up to a full span.
  lastUpdated = now;
}

// The recomputed minimum starts from the top of the area, the largest height a point can have.
void UILineRenderer::RecomputeMin() {
  float lowest = AreaHeight();
  for (const engine::Vector2& p : data) lowest = std::min(lowest, p.y);
  minValue = lowest;
  minValueColor = BandColorOf(lowest);
}

void UILineRenderer::RecomputeMax() {
  float highest = 0;
  for (const engine::Vector2& p : data) highest = std::max(highest, p.y);
  maxValue = highest;
  maxValueColor = BandColorOf(highest);
}

void UILineRenderer::WriteQuads(std::vector<engine::OverlayVertex>& out) const {
  out.clear();
  const float h = lineWidth / 2;
  const engine::Color32 c(color);
  for (std::size_t i = 1; i < data.size(); ++i) {
    const engine::Vector2 p = minCorner + data[i - 1];
    const engine::Vector2 q = minCorner + data[i];
    out.push_back({engine::Vector2(p.x + h, p.y + h), c});
    out.push_back({engine::Vector2(p.x - h, p.y - h), c});
    out.push_back({engine::Vector2(q.x + h, q.y + h), c});
    out.push_back({engine::Vector2(q.x - h, q.y - h), c});
  }
}

void UILineRenderer::OnEnabled() {
  auto& overlay = engine::Engine::Current().GetModule<engine::DebugOverlay>();
  // The callback captures this, so it must not outlive the component; OnDisabled removes it with
  // the id stored here.
  drawer_ = overlay.AddDrawer(handle(), [this](engine::DebugOverlay& o) {
    WriteQuads(quads_);
    o.Quads(quads_);
  });
}

void UILineRenderer::OnDisabled() {
  if (auto* overlay = engine::Engine::Current().FindModule<engine::DebugOverlay>()) overlay->RemoveDrawer(drawer_);
  drawer_ = 0;
}

}  // namespace Kestrova::PerformanceMonitor::Graph
