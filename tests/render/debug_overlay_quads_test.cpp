/*
 * Queues coloured quads on the debug overlay, runs frames and reads the screen buffer to check
 * where they land, how they blend and that they last one frame. A separate test covers how an
 * alpha-only texture stores colours.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera.h"
#include "engine/debug_overlay.h"
#include "engine/engine_fixture.h"
#include "engine/object.h"
#include "engine/render/render_context.h"
#include "engine/render/texture2d.h"
#include "engine/screen.h"
#include "engine/transform.h"

using namespace engine;

class DebugOverlayQuadsTest : public EngineTest {};

// Quads are drawn over the frame from the bottom-left corner, blended by their alpha, and forgotten.
TEST_F(DebugOverlayQuadsTest, DrawsVertexColouredQuadsOverTheFrame) {
  engine->screen().width = 16;
  engine->screen().height = 8;
  auto obj = Object::Create("Camera");
  obj->transform().SetPosition(Vector3(0, 0, -10));
  obj->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0, 1);
  DebugOverlay& overlay = engine->GetModule<DebugOverlay>();
  const Color32 red(255, 0, 0, 255), halfGreen(0, 255, 0, 128);
  // Four corners in a row make a quad, in screen pixels: red fills columns 0 to 3 of rows 0 and 1,
  // green columns 8 to 15 of rows 4 to 7.
  const std::vector<OverlayVertex> quads = {
      {{0, 0}, red},       {{0, 2}, red},        {{4, 2}, red},        {{4, 0}, red}, {{8, 4}, halfGreen},
      {{8, 8}, halfGreen}, {{16, 8}, halfGreen}, {{16, 4}, halfGreen}, {{0, 0}, red},  // a corner short of a quad is
                                                                                       // dropped
  };
  overlay.Quads(quads);
  EXPECT_EQ(overlay.pendingQuads().size(), 8u);
  Frames(1);
  const ColorBuffer& screen = RenderContext::Current().screen();
  EXPECT_EQ(screen.At(1, 1), red);
  EXPECT_EQ(screen.At(3, 0), red);
  EXPECT_EQ(screen.At(5, 1), Color32(0, 0, 0, 255));
  // Green at alpha 128 over black gives 255·128 / 255 = 128.
  EXPECT_EQ(screen.At(12, 6).g, 128) << "blended over the black frame";
  EXPECT_EQ(screen.At(12, 6).r, 0);
  EXPECT_TRUE(overlay.pendingQuads().empty());
  // Nothing is queued again, so the second frame shows the camera's background there.
  Frames(1);
  EXPECT_EQ(screen.At(1, 1), Color32(0, 0, 0, 255)) << "one frame only";
}

TEST_F(DebugOverlayQuadsTest, AnAlphaOnlyTextureKeepsTheAlphaOfWhatIsWritten) {
  // This format keeps no colour: whatever is written, red, green and blue read back as 255, and
  // just the alpha (77, or 1.0 as 255) survives.
  Texture2D texture(2, 1, TextureFormat::Alpha8);
  texture.SetPixel32(0, 0, Color32(0, 255, 0, 77));
  texture.SetPixel(1, 0, Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(texture.GetPixel32(0, 0), Color32(255, 255, 255, 77));
  EXPECT_EQ(texture.GetPixel32(1, 0), Color32(255, 255, 255, 255));
  EXPECT_EQ(Texture2D(1, 1, TextureFormat::Alpha8).GetPixel32(0, 0), Color32(255, 255, 255, 0)) << "starts clear";
}
