/*
 * Checks how a performance graph is laid out and drawn by reading band order, rectangle heights,
 * mesh vertices, line points and overlay quads as numbers. The fixture builds a canvas with
 * rectangles anchored at the lower left, and its line helper hangs a renderer under a 300 by 120
 * area. A sample goes through a time check and the band mapping into the line's points, which
 * later become screen quads. The tests step the engine clock by hand, so the gap between two
 * samples is exactly what a test chooses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "devtools/performance/background_renderer.h"
#include "devtools/performance/graph.h"
#include "devtools/performance/ui_line_renderer.h"
#include "engine/engine_fixture.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"

using Kestrova::PerformanceMonitor::Graph::BackgroundRenderer;
using Kestrova::PerformanceMonitor::Graph::Graph;
using Kestrova::PerformanceMonitor::Graph::GraphVerticalSection;
using Kestrova::PerformanceMonitor::Graph::UILineRenderer;

namespace {

// The one colour fills both colour fields, so mesh vertices and swatch colours can be compared
// with the same constant.
GraphVerticalSection Band(int value, int size, engine::Color indicator = engine::Color::White()) {
  GraphVerticalSection s;
  s.value = value;
  s.size = size;
  s.indicatorColor = indicator;
  s.color = indicator;
  return s;
}

const engine::Color kGreen(0, 1, 0, 1), kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1);

}  // namespace

// An overlay canvas over a 1024 × 768 screen; rectangles anchored at its lower-left corner with their
// pivot there too, so local origins and screen pixels line up.
class GraphTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = engine::Object::Create("Canvas")->AddComponent<engine::Canvas>();
  }

  engine::RectTransform* Rect(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                              engine::Object* parent = nullptr) {
    // Without a parent the object goes under the canvas, so SetUp must have created it: the
    // pointer is dereferenced here.
    auto object = engine::Object::Create(name, parent ? parent : &canvas->object());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
  }

  // A line of `points` points over a 300 × 120 area at (100, 50), spanning `seconds`.
  UILineRenderer* Line(int points, float seconds, std::vector<GraphVerticalSection> bands) {
    auto* area = Rect("Area", {100, 50}, {300, 120});
    auto* line = Rect("Line", {0, 0}, {0, 0}, &area->object())->object().AddComponent<UILineRenderer>();
    // The point count is set before Init because the derived values depend on it: 10 points over
    // 10 seconds give one point a second and gaps of 300 / 9.
    line->dataLength = points;
    line->Init(seconds, area);
    line->SetSections(bands);
    return line;
  }

  // Unscaled time moves on with the frames.
  void Advance(float seconds) { engine->Step(seconds); }

  engine::Canvas* canvas = nullptr;
};

TEST_F(GraphTest, InitSortsTheBandsHighestFirstKeepingEqualOnesInOrder) {
  auto* panel = Rect("Graph", {0, 0}, {300, 10});
  auto* graph = panel->object().AddComponent<Graph>();
  auto* background =
      Rect("Background", {0, 30}, {300, 10}, &panel->object())->object().AddComponent<BackgroundRenderer>();
  // The background is linked and the bands are filled in before Init, which sorts the bands and
  // resizes both rectangles.
  graph->backgroundRenderer = background->HandleAs<BackgroundRenderer>();
  // The two bands at 60 differ in size and colour, so their order after sorting can be told apart.
  graph->sections = {Band(30, 20, kRed), Band(60, 40, kGreen), Band(60, 10, kBlue)};
  graph->Init();
  ASSERT_EQ(graph->sections.size(), 3u);
  EXPECT_EQ(graph->sections[0].color, kGreen);
  EXPECT_EQ(graph->sections[1].color, kBlue) << "the second 60 stays after the first";
  EXPECT_EQ(graph->sections[2].value, 30);
  // 20 + 40 + 10 = 70; the panel then adds the 30 units below the background and reaches 100.
  EXPECT_FLOAT_EQ(background->rectTransform().rect().height, 70) << "the bands' sizes";
  EXPECT_FLOAT_EQ(panel->rect().height, 100) << "the background and the bottom padding";

  engine::UiMesh mesh;
  background->BuildMesh(mesh);
  // Four vertices a band, so the third quad starts at vertex 8 and vertex 9 is at its top edge.
  // Six indices a quad put the second quad's first index at position 6, pointing to vertex 4.
  ASSERT_EQ(mesh.vertices.size(), 12u);
  EXPECT_EQ(mesh.vertices[0].color, kRed) << "the lowest band is drawn first, from the bottom";
  EXPECT_FLOAT_EQ(mesh.vertices[1].position.y, 20);
  EXPECT_FLOAT_EQ(mesh.vertices[9].position.y, 70);
  EXPECT_EQ(mesh.indices[6], 4u);
}

TEST_F(GraphTest, ValuesMapPiecewiseOntoTheBands) {
  struct Case {
    std::vector<GraphVerticalSection> bands;
    float value, height;
  };
  const std::vector<GraphVerticalSection> two = {Band(60, 40), Band(30, 20)};
  const std::vector<GraphVerticalSection> one = {Band(100, 10)};
  // Sizes 40 and 20 share the 120 units as 80 and 40, so 0 to 30 fills the lowest 40 and 30 to 60
  // the rest. 45 is halfway up the upper band: 40 + 80 / 2 = 80. Values beyond either end are
  // clamped, as 75 and -5 show.
  const Case cases[] = {
      {two, 45, 80}, {two, 30, 40}, {two, 15, 20}, {two, 60, 120}, {two, 75, 120}, {two, -5, 0}, {one, 25, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bands.size() << " band(s), value " << c.value);
    UILineRenderer* line = Line(60, 60, c.bands);
    EXPECT_FLOAT_EQ(line->HeightOf(c.value), c.height);
    // The parent of the line is its area, so removing that object takes both away before the next
    // case builds its own.
    engine::RemoveImmediate(&line->GetComponent<engine::RectTransform>()->parentRect()->object());
  }
}

TEST_F(GraphTest, ValuesArrivingWithinOneSpanAreDroppedAndLaterOnesShiftTheLine) {
  UILineRenderer* line = Line(10, 10, {Band(60, 40), Band(30, 20)});  // one point a second
  ASSERT_FLOAT_EQ(line->minTimeForElement, 1);
  EXPECT_FLOAT_EQ(line->spaceBetweenPoints, 300.0f / 9);
  Advance(12);
  line->AddValue(45);  // more than the whole span since the start: all points but the first
  EXPECT_FLOAT_EQ(line->data[0].y, 0);
  for (std::size_t i = 1; i < 10; ++i) EXPECT_FLOAT_EQ(line->data[i].y, 80) << i;

  Advance(0.9f);
  line->AddValue(15);
  EXPECT_FLOAT_EQ(line->data[9].y, 80) << "within one span: dropped";

  // The dropped sample did not restart the clock: 0.9 + 1.2 = 2.1 seconds count from the accepted
  // one, which makes two whole spans. The old points move left by two and the new height, 20,
  // fills both freed places.
  Advance(1.2f);  // 2.1 s after the first value
  line->AddValue(15);
  EXPECT_FLOAT_EQ(line->data[0].y, 80);
  EXPECT_FLOAT_EQ(line->data[7].y, 80) << "shifted by two";
  EXPECT_FLOAT_EQ(line->data[8].y, 20);
  EXPECT_FLOAT_EQ(line->data[9].y, 20);
  EXPECT_FLOAT_EQ(line->data[3].x, 100) << "the x offsets stay";
}

TEST_F(GraphTest, TheSwatchFollowsTheLowestValueShown) {
  UILineRenderer* line = Line(4, 4, {Band(60, 40, kGreen), Band(30, 20, kRed)});
  // The lower band takes 120 * 20 / 60 = 40 units, and two thirds of that is about 26.67.
  const float low = 120.0f * 20 / 60 * 20 / 30;  // 20 lies two thirds up the lower band
  Advance(5);
  line->AddValue(50);
  EXPECT_EQ(line->MinValueColor(), kGreen);
  // A gap of exactly one span is enough: each of these one-second steps shifts the line by one
  // point.
  Advance(1);
  line->AddValue(20);
  EXPECT_FLOAT_EQ(line->MinValue(), low);
  EXPECT_EQ(line->MinValueColor(), kRed);
  EXPECT_EQ(line->MaxValueColor(), kGreen);
  // With four points, three more samples carry the low one from index 3 to index 0, its last place
  // in view.
  for (int i = 0; i < 3; ++i) {
    Advance(1);
    line->AddValue(58);
  }
  EXPECT_FLOAT_EQ(line->data[0].y, low) << "the low value is about to scroll out";
  EXPECT_EQ(line->MinValueColor(), kRed);
  Advance(1);
  line->AddValue(58);
  EXPECT_GT(line->MinValue(), 80) << "recomputed from the points shown";
  EXPECT_EQ(line->MinValueColor(), kGreen);
}

TEST_F(GraphTest, TheLineIsOneQuadPerSegmentInScreenPixels) {
  UILineRenderer* line = Line(3, 3, {Band(100, 10)});
  line->lineWidth = 4;
  line->color = kBlue;
  // Set directly, so the expected corners depend on the area's origin and the line width, not on
  // the band mapping.
  line->data = {{0, 10}, {150, 60}, {300, 120}};
  std::vector<engine::OverlayVertex> quads;
  line->WriteQuads(quads);
  ASSERT_EQ(quads.size(), 8u);
  // The area's origin moves the first point to (100, 60), and half the width, 2, is added to and
  // taken from both coordinates: (102, 62) and (98, 58). The middle point appears twice because it
  // ends one segment and starts the next.
  const engine::Vector2 expected[8] = {{102, 62},  {98, 58},   {252, 112}, {248, 108},
                                       {252, 112}, {248, 108}, {402, 172}, {398, 168}};
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(quads[i].position, expected[i]);
    EXPECT_EQ(quads[i].color, engine::Color32(0, 0, 255, 255));
  }

  Frames(1);
  auto& overlay = engine->GetModule<engine::DebugOverlay>();
  EXPECT_TRUE(overlay.pendingQuads().empty()) << "drawn over the frame and forgotten";
  line->SetEnabled(false);
  bool drawn = false;
  // The drawer is tied to the line's handle, so disabling the line must keep the overlay from
  // calling it.
  overlay.AddDrawer(line->handle(), [&](engine::DebugOverlay&) { drawn = true; });
  Frames(1);
  EXPECT_FALSE(drawn) << "a disabled line draws nothing";
}
