/*
 * Drives the performance chart through real scene loads and frames of chosen length, then checks
 * what it draws, how it counts the frame rate and which presses show or hide it. Start loads a
 * scene and returns the monitor that Live picks out, and the tests then read and set that
 * monitor's fields directly. The chart rows expected here depend on the maxDeltaTime of 0.1 in the
 * "Game" scene, so a change to that scene moves them too.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/performance/performance_monitor.h"
#include "engine/application.h"
#include "engine/engine_fixture.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/render/texture2d.h"
#include "engine/screen.h"

// A scene "Game" carrying a monitor; the live monitor is the one on the overlay's own layer.
class PerformanceMonitorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    WriteScene("Game", R"([{"name": "Monitor", "components": [{"type": "PerformanceMonitor", "maxDeltaTime": 0.1}]}])");
    WriteScene("Other", R"([{"name": "Monitor", "components": [{"type": "PerformanceMonitor"}]}])");
  }
  // The created flag tells the monitor that runs the overlay from a plain copy in the scene; the
  // result is null when no monitor carries it.
  PerformanceMonitor* Live() {
    for (PerformanceMonitor* m : engine->FindComponentsOfType<PerformanceMonitor>(true))
      if (m->created) return m;
    return nullptr;
  }
  // Two frames run after the load so that the overlay exists before Live looks for it. They may
  // already have drawn columns, so tests read msCount instead of assuming it is 0.
  PerformanceMonitor& Start() {
    engine->scenes().LoadScene("Game");
    Frames(2);
    PerformanceMonitor* live = Live();
    EXPECT_NE(live, nullptr);
    return *live;
  }
  std::string Fps(const PerformanceMonitor& m) {
    char text[32];
    m.FormatFps(text, sizeof text);
    return text;
  }
};

// Both scenes hold a monitor of their own, so each load brings in a newcomer beside the running
// overlay; after three frames one component and one canvas object must remain.
TEST_F(PerformanceMonitorTest, OneOverlaySurvivesSceneLoads) {
  Start();
  for (const char* scene : {"Other", "Game"}) {
    SCOPED_TRACE(scene);
    engine->scenes().LoadScene(scene);
    Frames(3);
    EXPECT_EQ(engine->FindComponentsOfType<PerformanceMonitor>(true).size(), 1u);
    EXPECT_NE(Live(), nullptr);
    int layers = 0;
    for (PerformanceMonitor* m : engine->FindComponentsOfType<PerformanceMonitor>(true))
      layers += m->object().name() == PerformanceMonitor::kCanvasName ? 1 : 0;
    EXPECT_EQ(layers, 1);
    EXPECT_NE(engine::Object::Find("PerformanceMonitorCanvas/Mask"), nullptr);
  }
}

TEST_F(PerformanceMonitorTest, EachFrameDrawsOneColumnAsHighAsTheFrameTook) {
  struct Case {
    float frameTime;
    int lastFullRow;  // rows 0 to this one are full, the rest the see-through background
  };
  // The top row is frame time / maxDeltaTime * 600: 0.05 / 0.1 gives 300 and 0.01 / 0.1 gives 60.
  // A time of 0.1 would give 600, one past the last row, so it and 0.2 stop at 599.
  const Case cases[] = {{0.05f, 300}, {0.01f, 60}, {0.1f, 599}, {0.2f, 599}};
  PerformanceMonitor& monitor = Start();
  ASSERT_EQ(monitor.currentTexture->width(), 300);
  ASSERT_EQ(monitor.currentTexture->height(), 600);
  EXPECT_EQ(monitor.currentTexture->format(), engine::TextureFormat::Alpha8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameTime);
    Frames(1, c.frameTime);
    // msCount has already moved past the column just drawn. The subtraction holds only while the
    // texture is not yet full, because the count returns to 0 after column 299.
    const int column = monitor.msCount - 1;
    const engine::Texture2D& texture = *monitor.currentTexture;
    for (int y = 0; y < texture.height(); ++y) {
      const engine::Color32 texel = texture.GetPixel32(column, y);
      ASSERT_EQ(texel.a, y <= c.lastFullRow ? 255 : 51) << "row " << y;
      ASSERT_EQ(texel.r, 255) << "an alpha-only texture keeps the alpha alone";
    }
  }
}

TEST_F(PerformanceMonitorTest, TheTexturesTakeTurnsEvery300Columns) {
  PerformanceMonitor& monitor = Start();
  const auto first = monitor.currentTexture;
  // Fills exactly the columns that are left: if msCount were 2, 298 frames would run.
  Frames(300 - monitor.msCount);
  EXPECT_EQ(monitor.msCount, 0);
  EXPECT_NE(monitor.currentTexture, first);
}

TEST_F(PerformanceMonitorTest, TheFrameRateIsRecomputedOncePerPeriod) {
  PerformanceMonitor& monitor = Start();
  // Clears what the start-up frames gathered, so the sums below begin at zero.
  monitor.frameCount = 0;
  monitor.deltaTime = 0;
  monitor.fps = 0;
  Frames(3, 0.3f);
  EXPECT_EQ(Fps(monitor), "0.0 fps") << "0.9 s gathered";
  Frames(1, 0.3f);
  EXPECT_EQ(Fps(monitor), "3.3 fps") << "four frames over 1.2 s";
  EXPECT_NEAR(monitor.deltaTime, 0.2f, 1e-5f) << "the remainder carries over";
  EXPECT_EQ(monitor.frameCount, 0);
}

TEST_F(PerformanceMonitorTest, ATapInTheTopLeftCornerTogglesTheChart) {
  using engine::RuntimePlatform;
  struct Case {
    RuntimePlatform platform;
    bool mouse;
    float x, y;  // share of the screen, from the bottom-left corner
    bool toggles;
  };
  // The x limit lies between 0.12 and 0.13 of the width and the y limit between 0.93 and 0.935 of
  // the height; a press must meet both. The kind of press must also suit the platform, so the same
  // point toggles with the mouse on WindowsEditor but not with a touch.
  const Case cases[] = {
      {RuntimePlatform::Android, false, 0.05f, 0.97f, true},
      {RuntimePlatform::Android, false, 0.12f, 0.935f, true},
      {RuntimePlatform::Android, false, 0.13f, 0.97f, false},
      {RuntimePlatform::Android, false, 0.05f, 0.93f, false},
      {RuntimePlatform::Android, false, 0.05f, 0.05f, false},
      {RuntimePlatform::IPhonePlayer, false, 0.05f, 0.97f, true},
      {RuntimePlatform::WindowsEditor, true, 0.05f, 0.97f, true},
      {RuntimePlatform::WindowsEditor, false, 0.05f, 0.97f, false},
      {RuntimePlatform::LinuxPlayer, false, 0.05f, 0.97f, false},
      {RuntimePlatform::LinuxEditor, true, 0.05f, 0.97f, false},
  };
  PerformanceMonitor& monitor = Start();
  engine::Object* mask = monitor.chartMask.get();
  ASSERT_NE(mask, nullptr);
  // Keeps a touch from also counting as a mouse press, which would blur the WindowsEditor touch
  // row.
  engine->input().simulateMouseWithTouches = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << engine::RuntimePlatformName(c.platform) << (c.mouse ? " mouse " : " touch ")
                                    << c.x << ", " << c.y);
    engine->application().platform = c.platform;
    // The mask keeps its state from row to row, so each row compares with the state just before
    // its own press.
    const bool before = mask->activeSelf();
    const float x = c.x * static_cast<float>(engine->screen().width);
    const float y = c.y * static_cast<float>(engine->screen().height);
    if (c.mouse) {
      engine->input().SetMousePosition(x, y);
      engine->input().SetMouseButton(0, true);
    } else {
      engine->input().SetPointer(0, x, y, true);
    }
    Frames(1);
    EXPECT_EQ(mask->activeSelf() != before, c.toggles);
    if (c.mouse)
      engine->input().SetMouseButton(0, false);
    else
      engine->input().SetPointer(0, x, y, false);
    Frames(2);
    EXPECT_EQ(mask->activeSelf() != before, c.toggles) << "a held press toggles once";
  }
}
