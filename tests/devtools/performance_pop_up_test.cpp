/*
 * Builds the performance pop-up by hand under a canvas and checks its two text lines, its dragging
 * and its expanding graphs; the last test does the same with the prefab from the game's resources.
 * Some tests call the pop-up's writing methods directly and read the character buffers, while
 * others run frames of a known length and read the labels. The fixture has to wire all references
 * while the pop-up is inactive, so it starts with everything in place.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "allocation_counter.h"
#include "core/tools/ovik_tools.h"
#include "devtools/performance/background_renderer.h"
#include "devtools/performance/graph.h"
#include "devtools/performance/indicator.h"
#include "devtools/performance/performance_pop_up.h"
#include "devtools/performance/ui_line_renderer.h"
#include "engine/engine_fixture.h"
#include "engine/game_settings.h"
#include "engine/object.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/native_tools_library.h"

using Kestrova::PerformanceMonitor::Indicator;
using Kestrova::PerformanceMonitor::PerformancePopUp;
using Kestrova::PerformanceMonitor::Graph::BackgroundRenderer;
using Kestrova::PerformanceMonitor::Graph::Graph;
using Kestrova::PerformanceMonitor::Graph::GraphVerticalSection;
using Kestrova::PerformanceMonitor::Graph::UILineRenderer;

// A pop-up with its two readout lines, each with a graph, over an overlay canvas, and the native
// tools on the device stand-in.
class PerformancePopUpTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->gameSettings().SetOverride("native_tools_class", platform::NativeToolsLibrary::kClassName);
    canvas = engine::Object::Create("Canvas")->AddComponent<engine::Canvas>();
    auto root = engine::Object::Create("PerformancePopUp", &canvas->object());
    // Inactive until the references below are assigned; activating it last lets the pop-up start
    // with its button, label and indicators set.
    root->SetActive(false);
    Rect(*root, 400, 100);
    button = engine::Object::Create("Button", root.get())->AddComponent<engine::Button>();
    buttonLabel = engine::Object::Create("Label", &button->object())->AddComponent<engine::Text>();
    frame = Line(*root, "Frame");
    memory = Line(*root, "Memory");
    popUp = root->AddComponent<PerformancePopUp>();
    popUp->expandCollapseButton = button->HandleAs<engine::Button>();
    popUp->expandCollapseButtonText = buttonLabel->HandleAs<engine::Text>();
    popUp->frameIndicator = frame->HandleAs<Indicator>();
    popUp->memoryIndicator = memory->HandleAs<Indicator>();
    root->SetActive(true);
  }
  // Adds a RectTransform of the given size and returns it, for callers that need the layout to
  // start from a known rectangle.
  static engine::RectTransform* Rect(engine::Object& object, float width, float height) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(engine::Vector2(width, height));
    return rect;
  }
  // Builds one readout line: a label, a colour swatch, and a graph whose background holds the line
  // renderer. The indicator is added last and receives handles to these parts, so they have to
  // exist first.
  Indicator* Line(engine::Object& parent, const std::string& name) {
    auto line = engine::Object::Create(name, &parent);
    Rect(*line, 400, 30);
    auto* label = engine::Object::Create("Text", line.get())->AddComponent<engine::Text>();
    auto* swatch = engine::Object::Create("Swatch", line.get())->AddComponent<engine::Image>();
    auto graphObject = engine::Object::Create("Graph", line.get());
    Rect(*graphObject, 400, 10);
    auto* graph = graphObject->AddComponent<Graph>();
    auto backgroundObject = engine::Object::Create("Background", graphObject.get());
    Rect(*backgroundObject, 400, 10);
    auto* background = backgroundObject->AddComponent<BackgroundRenderer>();
    auto lineObject = engine::Object::Create("Line", backgroundObject.get());
    Rect(*lineObject, 0, 0);
    auto* renderer = lineObject->AddComponent<UILineRenderer>();
    graph->backgroundRenderer = background->HandleAs<BackgroundRenderer>();
    graph->lineRenderer = renderer->HandleAs<UILineRenderer>();
    // Two bands, each 40 high, give the graph 80 units of bands; the expanding test relies on this
    // sum.
    GraphVerticalSection low, high;
    low.value = 30, low.size = 40, high.value = 60, high.size = 40;
    graph->sections = {low, high};
    graphObject->SetActive(false);  // the template holds the graphs hidden
    auto* indicator = line->AddComponent<Indicator>();
    indicator->textLabel = label->HandleAs<engine::Text>();
    indicator->image = swatch->HandleAs<engine::Image>();
    indicator->graph = graph->HandleAs<Graph>();
    return indicator;
  }
  std::string FrameText() { return frame->textLabel->text; }
  std::string MemoryText() { return memory->textLabel->text; }

  engine::Canvas* canvas = nullptr;
  engine::Button* button = nullptr;
  engine::Text* buttonLabel = nullptr;
  Indicator* frame = nullptr;
  Indicator* memory = nullptr;
  PerformancePopUp* popUp = nullptr;
};

TEST_F(PerformancePopUpTest, TheFrameRateShowsItsLastThreeDigits) {
  struct Case {
    int fps;
    const char* text;
  };
  // The number takes three characters: the hundreds are blank when zero, the other two digits are
  // always written. So 5 becomes " 05", and 1234 loses its thousands and becomes "234".
  const Case cases[] = {{0, "FPS:  00"}, {5, "FPS:  05"}, {60, "FPS:  60"}, {123, "FPS: 123"}, {1234, "FPS: 234"}};
  for (const Case& c : cases) {
    popUp->WriteFrameRate(c.fps);
    EXPECT_EQ(std::string(popUp->frameData.begin(), popUp->frameData.end()), c.text);
  }
}

TEST_F(PerformancePopUpTest, TheMemoryLineFillsItsFieldsOrShowsDashes) {
  struct Case {
    int used, total;
    const char* text;
    float percent;
  };
  // Each amount has five characters and keeps its last five digits, so 123456 shows 23456 and
  // 200000 shows a lone 0. The share still comes from the full values: 123456 / 200000 is 61.7 %.
  // A negative amount, or a total of 0, shows dashes and sets the share to 0. 5000 of 3900 would
  // be 128 %, which does not fit the field, so it stops at 99.9.
  const Case cases[] = {
      {512, 3900, "Memory:   512 MB /  3900 MB (13.1 %)", 0.131282f},
      {0, 3900, "Memory:     0 MB /  3900 MB ( 0.0 %)", 0},
      {123456, 200000, "Memory: 23456 MB /     0 MB (61.7 %)", 0.61728f},
      {-1, 3900, "Memory: ----- MB /  3900 MB (--.- %)", 0},
      {512, -1, "Memory:   512 MB / ----- MB (--.- %)", 0},
      {512, 0, "Memory:   512 MB / ----- MB (--.- %)", 0},
      {5000, 3900, "Memory:  5000 MB /  3900 MB (99.9 %)", 0.999f},
  };
  // One frame lets the pop-up start. No frame runs inside the loop, so its own refresh cannot
  // overwrite the values written there.
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The total goes first, because the share checked below needs it when the used amount is
    // written.
    popUp->WriteTotalMemory(c.total);
    popUp->WriteUsedMemory(c.used);
    EXPECT_EQ(std::string(popUp->memoryData.begin(), popUp->memoryData.end()), c.text);
    EXPECT_NEAR(popUp->percent, c.percent, 1e-5f);
  }
}

TEST_F(PerformancePopUpTest, TheReadoutAllocatesNothingPerFrame) {
  if (!AllocationCounting()) GTEST_SKIP() << "allocations are not counted in this build";
  // Creates and removes an object to prove that the counter moves; otherwise a count of zero below
  // would mean nothing.
  const long long probe = AllocationCount();
  engine::RemoveImmediate(engine::Object::Create("Probe").get());
  ASSERT_GT(AllocationCount(), probe) << "the counter sees the engine's own allocations";
  // Warms up first, so that one-time allocations of the early refreshes stay out of the measured
  // loop.
  Frames(2);
  popUp->Refresh();
  const long long before = AllocationCount();
  for (int i = 0; i < 1000; ++i) popUp->Refresh();
  EXPECT_EQ(AllocationCount() - before, 0) << "1,000 readouts after the first";
  EXPECT_EQ(FrameText().size(), 8u);
}

TEST_F(PerformancePopUpTest, ShowsTheFrameRateAndTheResidentMemoryOfTheProcess) {
  auto tools = engine::Object::Create("OvikTools");
  tools->AddComponent<Kestrova::Tools::OvikTools>();
  // Frames of 0.02 s make 1 / 0.02 = 50 frames per second.
  Frames(3, 0.02f);
  EXPECT_EQ(FrameText(), "FPS:  50");
  const std::string text = MemoryText();
  // The fixed layout puts the used amount at characters 8 to 12 and the total at 19 to 23, which
  // the substr calls below depend on; a length other than 36 means that the fields have moved.
  ASSERT_EQ(text.size(), 36u) << text;
  // The second number in statm is the resident size in pages, so it is multiplied by the page size
  // and divided by 1024 * 1024 to match the MB shown.
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  const double expected = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
  const double shown = std::stod(text.substr(8, 5));
  // The process can grow or shrink between the pop-up's reading and this one, hence the 10 %
  // margin.
  EXPECT_NEAR(shown, expected, expected * 0.1) << text;
  EXPECT_GT(std::stod(text.substr(19, 5)), shown) << "the device's memory";
}

TEST_F(PerformancePopUpTest, DraggingKeepsTheGripPointUnderTheFinger) {
  Frames(1);
  const engine::Vector3 start = popUp->transform().position();
  engine::PointerEventData press;
  press.position = engine::Vector2(start.x - 40, start.y + 10);
  popUp->OnBeginDrag(press);
  // The offset is the pop-up's position minus the press: x - (x - 40) = 40 and y - (y + 10) = -10.
  // The press has no depth, so the offset carries the whole z.
  EXPECT_EQ(popUp->offset, engine::Vector3(40, -10, start.z));
  press.position = press.position + engine::Vector2(100, -30);
  // Press plus offset gives the new position, so moving the finger by (100, -30) moves the pop-up
  // by the same amount and leaves z alone.
  popUp->OnDrag(press);
  EXPECT_EQ(popUp->transform().position(), start + engine::Vector3(100, -30, 0));
  Frames(1);
  EXPECT_EQ(popUp->transform().position(), start + engine::Vector3(100, -30, 0)) << "the layout keeps it there";
}

TEST_F(PerformancePopUpTest, ExpandingShowsTheGraphsAndCollapsingTakesExactlyTheirHeightOff) {
  Frames(1);
  EXPECT_EQ(buttonLabel->text, "Expand");
  // Heights are read after a frame, once the layout has settled, and not taken from the sizes
  // given in SetUp.
  const float line = frame->rectTransform->rect().height;
  const float graph = frame->graph->rectTransform().rect().height;
  // The graph was created 10 high, so 110 shows that its height was worked out from the sections
  // while it was still hidden.
  EXPECT_FLOAT_EQ(graph, 80 + 30) << "the bands and the bottom padding";
  popUp->ToggleExpanded();
  EXPECT_EQ(buttonLabel->text, "Collapse");
  EXPECT_TRUE(frame->graph->object().activeSelf());
  EXPECT_FLOAT_EQ(frame->rectTransform->rect().height, line + graph);
  popUp->ToggleExpanded();
  EXPECT_EQ(buttonLabel->text, "Expand");
  EXPECT_FALSE(memory->graph->object().activeSelf());
  // Returning to exactly the first height matters, as any difference would add up with each
  // toggle.
  EXPECT_FLOAT_EQ(frame->rectTransform->rect().height, line);
}

TEST_F(PerformancePopUpTest, TheShippedPopUpShowsBothReadoutsAndExpands) {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "GAME_SOURCE_DIR is not set";
  // The prefab is copied into the test game's resources before it is loaded, so the test follows
  // the file in the source tree and not a copy kept with the tests.
  game.Write("game/resources/Console/PerformancePopUp.prefab.json", [&] {
    std::ifstream in(std::string(source) + "/game/resources/Console/PerformancePopUp.prefab.json");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }());
  engine::Handle<engine::Object> shipped =
      engine::Instantiate(*engine->resources().Load<engine::Prefab>("Console/PerformancePopUp"), &canvas->object());
  ASSERT_TRUE(shipped);
  Frames(3, 0.02f);
  auto* panel = shipped->GetComponent<PerformancePopUp>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->frameIndicator->textLabel->text, "FPS:  50");
  EXPECT_EQ(panel->memoryIndicator->textLabel->text.size(), 36u);
  Graph* graph = panel->frameIndicator->graph.get();
  ASSERT_NE(graph, nullptr);
  EXPECT_FALSE(graph->object().activeSelf()) << "collapsed at first";
  const float height = panel->rectTransform->rect().height;
  panel->ToggleExpanded();
  EXPECT_TRUE(graph->object().activeSelf());
  EXPECT_GT(panel->rectTransform->rect().height, height);
  EXPECT_EQ(graph->backgroundRenderer->horizontalSection.front()->text, "-60s");
  EXPECT_EQ(graph->backgroundRenderer->horizontalSection.back()->text, "-0s");
  // A log line about instantiating would point to a part of the prefab that could not be built,
  // even if the checks above pass.
  EXPECT_FALSE(LoggedContaining("Instantiate")) << "the prefab builds whole";
}
