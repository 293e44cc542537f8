/*
 * Tests that a camera drawing into the same texture each frame can skip unchanged rows without its
 * pixels going stale, and that textures report which rows changed. The fixture runs two like
 * cameras over one quad, and the shaders count their fragments in a shared counter, so a test can
 * check both how much was shaded and what came out. A test changes an input, runs a frame, then
 * compares pictures, in that order, since the comparison reads the targets of the last frame. The
 * last test uses render textures alone, without cameras.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine_fixture.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader_registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"

using namespace engine;

namespace {

constexpr int kSide = 16;
constexpr int kQuadLayer = 8;
constexpr int kStampLayer = 9;
constexpr char kLocal[] = "Test/ReadsAtItsCoordinate";
constexpr char kGlobal[] = "Test/ReadsAGlobal";

// Both quad cameras add to this one counter. Relaxed order is enough because only the total
// matters, and it is read after the frame has run.
std::atomic<int> fragments{0};
std::atomic<int> globalShade{0};

// Truncates to a texel and clamps, so a coordinate on the far edge stays inside: with width 16, u
// = 1 gives 16 and is clamped to 15, while u = 0.53 gives 8.48 and reads column 8.
Color32 Nearest(const Texture& t, float u, float v) {
  const auto& texels = t.texels();
  const int x = std::clamp(static_cast<int>(u * static_cast<float>(texels.width)), 0, texels.width - 1);
  const int y = std::clamp(static_cast<int>(v * static_cast<float>(texels.height)), 0, texels.height - 1);
  return texels.At(x, y);
}

// "_Paint" over "_MainTex" at the pixel's coordinate, tinted; or, for the other shader, the same
// with its red taken from a global that no draw input shows.
void RegisterShaders() {
  // The flag is captured by value because the returned function runs long after this call has
  // ended.
  auto shade = [](bool global) {
    return [global](const FragmentInput& in, Color32& out) {
      fragments.fetch_add(1, std::memory_order_relaxed);
      const auto& paint = in.material->GetTexture("_Paint");
      const Color32 under = in.mainTexture ? Nearest(*in.mainTexture, in.u, in.v) : kClear32;
      Color32 c = paint ? Nearest(*paint, in.u, in.v) : kClear32;
      // Paint replaces the picture wherever its alpha is not zero; the two are not mixed here.
      if (c.a == 0) c = under;
      if (global) c.r = static_cast<std::uint8_t>(globalShade.load());
      out = Multiply(c, in.tint);
      return true;
    };
  };
  Shader local;
  local.name = kLocal;
  local.fragment = shade(false);
  local.blend = BlendMode::AlphaBlend;
  // This flag is what lets the retained camera redraw part of the quad. The second shader leaves
  // it unset, since its result can change while its draw inputs stay the same.
  local.readsAtItsCoordinate = true;
  ShaderRegistry::Register(local);
  Shader other;
  other.name = kGlobal;
  other.fragment = shade(true);
  other.blend = BlendMode::AlphaBlend;
  ShaderRegistry::Register(other);
}

// A 16 × 16 quad in front of two clearing cameras: one draws into the same texture every frame (and
// may redraw only changed rows), the other into a new texture every frame (so always in full); their
// pictures must match byte for byte. A third camera stamps into the quad's paint texture.
class RetainedFrameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterShaders();
    paint = std::make_shared<RenderTexture>(kSide, kSide);
    picture = std::make_shared<Texture2D>(kSide, kSide);
    // Red follows the column and green the row, up to 15 * 16 = 240, so each texel differs and a
    // row drawn from the wrong place shows up in the comparison.
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        picture->SetPixel32(x, y,
                            Color32(static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 99, 255));
    picture->Apply();

    auto obj = Object::Create("layer");
    obj->SetLayer(kQuadLayer);
    quad = obj->AddComponent<MeshRenderer>();
    quad->mesh = Mesh::Quad(1, 1);
    // One world unit is one pixel here: the cameras see 2 * 8 = 16 units across 16 pixels, so the
    // unturned quad fills the target.
    obj->transform().SetLocalScale(Vector3(kSide, kSide, 1));
    quad->material().SetShader(kLocal);
    quad->material().SetMainTexture(picture);
    quad->material().SetTexture("_Paint", paint);

    kept = std::make_shared<RenderTexture>(kSide, kSide);
    retained = AddCamera("retained", kept, 1, 1 << kQuadLayer, CameraClearFlags::SolidColor);
    full = AddCamera("full", std::make_shared<RenderTexture>(kSide, kSide), 2, 1 << kQuadLayer,
                     CameraClearFlags::SolidColor);
    // The lowest depth puts this camera ahead of the two that read the paint, so a stamp shows in
    // the same frame. It clears nothing, so earlier stamps and direct writes stay in the paint.
    AddCamera("stamps", paint, 0, 1 << kStampLayer, CameraClearFlags::Nothing);

    auto dot = std::make_shared<Texture2D>(2, 2);
    dot->filterMode = FilterMode::Point;
    for (int i = 0; i < 4; ++i) dot->SetPixel32(i % 2, i / 2, Color32(250, 250, 250, 255));
    dot->Apply();
    auto s = Object::Create("stamp");
    s->SetLayer(kStampLayer);
    // At one pixel per unit the 2 × 2 dot covers two rows of the paint.
    s->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(dot, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f), 1.0f);
    stamp = s;
    Park();
  }

  Camera* AddCamera(const std::string& name, std::shared_ptr<RenderTexture> to, float depth, int mask,
                    CameraClearFlags clear) {
    auto obj = Object::Create(name);
    obj->transform().SetPosition(Vector3(0, 0, -10));
    Camera* c = obj->AddComponent<Camera>();
    c->orthographicSize = kSide / 2;
    c->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
    c->depth = depth;
    c->cullingMask = mask;
    c->clearFlags = clear;
    c->SetTargetTexture(std::move(to));
    return c;
  }

  // The view reaches 8 units from its centre, so the stamp is far outside it. Marks it has already
  // left in the paint remain.
  void Park() { stamp->transform().SetPosition(Vector3(100, 100, 0)); }

  // One frame; answers the fragments the retained camera shaded (the full one shades 256).
  int Frame() {
    // A new target leaves the full camera nothing to reuse. If the retained camera shades two
    // rows, the count is 256 + 32 and the answer is 32. This holds only while the quad fills the
    // view; once it is turned or the cameras move, the full camera shades fewer than 256.
    full->SetTargetTexture(std::make_shared<RenderTexture>(kSide, kSide));
    fragments = 0;
    Frames(1);
    return fragments.load() - kSide * kSide;
  }

  void ExpectSamePicture(const std::string& step) {
    EXPECT_EQ(kept->texels().pixels, full->targetTexture()->texels().pixels) << step;
  }

  std::shared_ptr<RenderTexture> paint, kept;
  std::shared_ptr<Texture2D> picture;
  // These point to components that belong to their objects; the fixture does not delete them.
  MeshRenderer* quad = nullptr;
  Camera* retained = nullptr;
  Camera* full = nullptr;
  Handle<Object> stamp;
};

TEST_F(RetainedFrameTest, RedrawsOnlyChangedRowsAndAlwaysMatchesAFullDrawing) {
  Frame();
  ExpectSamePicture("first frame");
  EXPECT_EQ(Frame(), 0) << "nothing changed: nothing is drawn again";
  ExpectSamePicture("unchanged");

  // A stamp on two middle rows of the paint: only rows near them are drawn again.
  stamp->transform().SetPosition(Vector3(-2, 0.5f, 0));
  const int stamped = Frame();
  Park();
  ExpectSamePicture("stamped");
  EXPECT_GT(stamped, 0);
  // The bound is 192 of 256 fragments, so a full redraw fails here.
  EXPECT_LE(stamped, 12 * kSide);  // the stamp's two rows and a few of margin

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // Set by one case and used by the next, so they live outside the lambdas and the cases must keep
  // their order.
  ColorBuffer* heldPaint = nullptr;
  ColorBuffer* heldTarget = nullptr;
  // Changes pile up: each case starts from the state the earlier ones left, such as the turned
  // quad. Some touch the inputs and others the target itself, which must also cause a redraw.
  const Change changes[] = {
      {"paint at the bottom edge, through the drawing buffer",
       [&] {
         paint->drawingBuffer().At(3, 0) = Color32(1, 2, 3, 255);
         // The row range includes both ends, so this reports row 0 alone.
         paint->MarkRowsChanged(0, 0);
       }},
      {"the picture (a Texture2D) changed", [&] { picture->SetPixel32(5, 12, Color32(0, 0, 0, 255)); }},
      {"the material tinted", [&] { quad->material().SetColor(Color(1, 0.5f, 0.5f, 1)); }},
      {"the quad turned", [&] { quad->transform().SetRotation(Quaternion::Euler(0, 0, 30)); }},
      {"a stamp in the middle under the turned quad", [&] { stamp->transform().SetPosition(Vector3(3, -1.5f, 0)); }},
      {"the stamp moved", [&] { stamp->transform().SetPosition(Vector3(-4, 2.5f, 0)); }},
      {"the stamp parked", [&] { Park(); }},
      {"the camera's background", [&] { retained->backgroundColor = full->backgroundColor = Color(1, 1, 1, 1); }},
      {"the camera moved",
       [&] {
         retained->transform().SetPosition(Vector3(1, 0, -10));
         full->transform().SetPosition(Vector3(1, 0, -10));
       }},
      {"the target cleared", [&] { kept->Clear(kClear32); }},
      {"paint written through colorBuffer",
       [&] {
         // The pointer is kept so that the next case can write without calling the texture at all.
         heldPaint = &paint->colorBuffer();
         heldPaint->At(7, 9) = Color32(9, 9, 9, 255);
       }},
      {"paint written later through the kept buffer", [&] { heldPaint->At(8, 6) = Color32(0, 90, 0, 255); }},
      {"the target overwritten by someone else",
       [&] {
         heldTarget = &kept->colorBuffer();
         heldTarget->At(0, 0) = Color32(7, 7, 7, 7);
       }},
      {"the target overwritten later through the kept buffer", [&] { heldTarget->At(9, 9) = Color32(7, 7, 7, 7); }},
  };
  for (const Change& change : changes) {
    change.apply();
    // The count is ignored, as the full camera no longer shades 256 in every case.
    Frame();
    ExpectSamePicture(change.name);
  }
}

TEST_F(RetainedFrameTest, AShaderThatReadsOtherInputsIsDrawnInFullEveryFrame) {
  quad->material().SetShader(kGlobal);
  globalShade = 10;
  Frame();
  globalShade = 200;  // no draw input changes
  EXPECT_EQ(Frame(), kSide * kSide);
  ExpectSamePicture("the global changed");
  // Checks the value itself: the picture is opaque, so the red taken from the global reaches the
  // target unblended.
  EXPECT_EQ(kept->texels().At(4, 4).r, 200);
}

TEST(RenderTextureRowsTest, RecordsTheRowsEachChangeTouched) {
  RenderTexture t(4, 8);
  // Taken after construction, so only later changes count.
  const std::uint64_t start = Texture::TakeChangeVersion();
  int first = -1, last = -1;
  EXPECT_FALSE(t.RowsChangedSince(start, first, last));

  t.MarkRowsChanged(2, 3);
  const std::uint64_t afterFirst = Texture::TakeChangeVersion();
  t.MarkRowsChanged(6, 20);  // clamped to the texture
  ASSERT_TRUE(t.RowsChangedSince(start, first, last));
  // The answer is one span around all changes: rows 2 to 3 and 6 to 7 give 2 to 7, including the
  // untouched rows between. Asking from the later version leaves just 6 to 7.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 7);
  ASSERT_TRUE(t.RowsChangedSince(afterFirst, first, last));
  EXPECT_EQ(first, 6);
  EXPECT_EQ(last, 7);

  // Reading the pixels as the active target changes nothing; clearing changes every row.
  const std::uint64_t read = Texture::TakeChangeVersion();
  auto active = std::make_shared<RenderTexture>(4, 8);
  RenderTexture::SetActive(active);
  // Taken after the texture became active, so the comparison covers the read and the release that
  // follows.
  const std::uint64_t beforeRead = active->changeVersion();
  Texture2D copy(4, 8);
  copy.ReadPixels(0, 0, 4, 8, 0, 0);
  // The active target is shared state, so it is reset before other tests run.
  RenderTexture::SetActive(nullptr);
  EXPECT_EQ(active->changeVersion(), beforeRead);
  EXPECT_GT(copy.changeVersion(), read);
  t.Clear(kClear32);
  ASSERT_TRUE(t.RowsChangedSince(read, first, last));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 7);
}

}  // namespace
