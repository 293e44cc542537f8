/*
 * Renders small scenes through the engine into an 8 × 8 target and compares the resulting pixels
 * exactly. The camera tests share one fixture: its helpers build cameras and sprites, Frames runs
 * the engine so that enabled cameras draw, and At or Picture reads the target back. A changed
 * property therefore shows up only after another frame or an explicit Render. The last two tests
 * use the engine fixture directly, for loading a PNG as a resource and for the error log and the
 * render state that a restart must reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/camera.h"
#include "engine/engine_fixture.h"
#include "engine/layer_names.h"
#include "engine/render/color_bytes.h"
#include "engine/render/render_context.h"
#include "engine/render/render_log.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/resources.h"
#include "engine/transform.h"

using namespace engine;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

// A point-filtered texture of one colour.
std::shared_ptr<Texture2D> Solid(int w, int h, Color32 c) {
  // Point filtering keeps neighbouring texels from mixing, which the exact colour comparisons
  // depend on.
  auto t = std::make_shared<Texture2D>(w, h);
  t->filterMode = FilterMode::Point;
  std::vector<Color32> pixels(static_cast<std::size_t>(w * h), c);
  t->SetPixels32(pixels);
  t->Apply();
  return t;
}

// One texel is one world unit is one target pixel: an 8 × 8 target seen by a camera of size 4 at
// the origin, so pixel x covers world [x − 4, x − 3).
class CameraRenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    target = std::make_shared<RenderTexture>(8, 8);
    camera = AddCamera("Camera", target, 0);
  }

  // Size 4 is half the view height, so 8 world units fill the 8 pixels. The camera sits at z = −10
  // to have the sprites at z = 0 and z = 5 in front of it. The returned pointer is used after the
  // local handle is gone, so it relies on the object living on in the engine.
  Camera* AddCamera(const std::string& name, std::shared_ptr<RenderTexture> to, float depth) {
    auto obj = Object::Create(name);
    obj->transform().SetPosition(Vector3(0, 0, -10));
    Camera* c = obj->AddComponent<Camera>();
    c->orthographicSize = 4;
    c->backgroundColor = Color(0, 0, 0, 1);
    c->depth = depth;
    c->SetTargetTexture(std::move(to));
    return c;
  }

  // The pivot is the centre and one pixel is one unit: a 4 × 4 sprite at x = −1 spans world −3 to
  // 1, which is pixels 1 to 4. An odd width at a whole position would put its edges in the middle
  // of pixels.
  SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<Texture> texture, Vector3 position,
                            int order = 0) {
    auto obj = Object::Create(name);
    obj->transform().SetPosition(position);
    SpriteRenderer* r = obj->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()),
                                             static_cast<float>(texture->height())),
                               Vector2(0.5f, 0.5f), 1.0f);
    r->sortingOrder = order;
    return r;
  }

  // Row 0 is the bottom of the picture, unlike in Picture, whose first line is the top row.
  Color32 At(int x, int y) const { return target->texels().At(x, y); }

  // Rows from the top, one character per pixel: '.' background, 'R', 'B', 'G', 'M' blend of blue over red.
  std::string Picture() const {
    std::string out;
    for (int y = target->height() - 1; y >= 0; --y) {
      for (int x = 0; x < target->width(); ++x) {
        Color32 c = At(x, y);
        // The question mark stays for a colour outside the list, so an unexpected blend shows up
        // in the failed comparison instead of passing as background.
        char ch = '?';
        if (c == kBlack) ch = '.';
        else if (c == kRed) ch = 'R';
        else if (c == kBlue) ch = 'B';
        else if (c == kGreen) ch = 'G';
        else if (c == Color32{127, 0, 128, 255}) ch = 'M';
        out += ch;
      }
      out += '\n';
    }
    return out;
  }

  std::shared_ptr<RenderTexture> target;
  Camera* camera = nullptr;
};

// Red covers pixels 1 to 4 and blue 3 to 6, both in rows 2 to 5, so they overlap in columns 3 and
// 4.
TEST_F(CameraRenderTest, OverlappingSpritesDrawInOrderWithAlpha) {
  SpriteRenderer* red = AddSprite("Red", Solid(4, 4, kRed), Vector3(-1, 0, 0), 0);
  SpriteRenderer* blue = AddSprite("Blue", Solid(4, 4, kBlue), Vector3(1, 0, 0), 1);
  blue->color = Color(1, 1, 1, 128.0f / 255.0f);
  Frames(1);
  // Half-transparent blue over opaque red: rgb = round((0·128 + 255·127) / 255, 255·128 / 255).
  EXPECT_EQ(Picture(),
            "........\n"
            "........\n"
            ".RRMM??.\n"
            ".RRMM??.\n"
            ".RRMM??.\n"
            ".RRMM??.\n"
            "........\n"
            "........\n");
  // Columns 5 and 6 print as '?', because they hold half blue over black: 255·128 / 255 = 128,
  // with the target's alpha still at 255.
  EXPECT_EQ(At(5, 2), (Color32{0, 0, 128, 255}));

  // Order decides, not creation: red on top now hides the overlap.
  red->sortingOrder = 2;
  blue->color = Color::White();
  Frames(1);
  EXPECT_EQ(Picture(),
            "........\n"
            "........\n"
            ".RRRRBB.\n"
            ".RRRRBB.\n"
            ".RRRRBB.\n"
            ".RRRRBB.\n"
            "........\n"
            "........\n");
}

// Each step gives the losing sprite an advantage on a stronger criterion: first distance alone
// decides, then the order outranks distance, then the layer outranks the order. Both sprites cover
// pixels 3 and 4, so one probe at (4, 4) tells which was drawn last.
TEST_F(CameraRenderTest, SortingLayerThenOrderThenDistance) {
  SpriteRenderer* near = AddSprite("Near", Solid(2, 2, kRed), Vector3(0, 0, 0));
  SpriteRenderer* far = AddSprite("Far", Solid(2, 2, kBlue), Vector3(0, 0, 5));
  Frames(1);
  EXPECT_EQ(At(4, 4), kRed);  // the farther one is drawn first
  far->sortingOrder = 1;
  Frames(1);
  EXPECT_EQ(At(4, 4), kBlue);
  // Later names draw over earlier ones, so "Front" wins although near still has order 0 against 1.
  SortingLayer::SetLayers({"Back", "Default", "Front"});
  near->sortingLayerName = "Front";
  Frames(1);
  EXPECT_EQ(At(4, 4), kRed);
}

// The bar covers columns 2 to 5 and rows 3 and 4. Its two colours tell left from right, which a
// plain square could not show after a flip or a turn.
TEST_F(CameraRenderTest, RotationScaleAndFlipUseTheFullTransform) {
  // A 4 × 2 picture: left half red, right half blue.
  auto texture = std::make_shared<Texture2D>(4, 2);
  texture->filterMode = FilterMode::Point;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) texture->SetPixel32(x, y, x < 2 ? kRed : kBlue);
  texture->Apply();
  SpriteRenderer* s = AddSprite("Bar", texture, Vector3(0, 0, 0));
  Frames(1);
  EXPECT_EQ(Picture(),
            "........\n"
            "........\n"
            "........\n"
            "..RRBB..\n"
            "..RRBB..\n"
            "........\n"
            "........\n"
            "........\n");
  s->flipX = true;
  Frames(1);
  EXPECT_EQ(At(2, 3), kBlue);
  EXPECT_EQ(At(5, 3), kRed);

  // A quarter turn anticlockwise: the left half goes to the bottom.
  s->flipX = false;
  // The left end at (−2, 0) turns to (0, −2), so red ends up in the lower rows.
  s->object().transform().SetRotation(Quaternion::Euler(0, 0, 90));
  Frames(1);
  EXPECT_EQ(Picture(),
            "........\n"
            "........\n"
            "...BB...\n"
            "...BB...\n"
            "...RR...\n"
            "...RR...\n"
            "........\n"
            "........\n");

  // Scale doubles it; flipY mirrors the turned bar top to bottom.
  s->object().transform().SetRotation(Quaternion::Identity());
  s->object().transform().SetLocalScale(Vector3(2, 2, 1));
  s->flipY = true;
  Frames(1);
  // With the rotation back at identity the bar lies flat again, now 8 × 4. Its two texel rows are
  // alike, so mirroring them does not change this picture.
  EXPECT_EQ(Picture(),
            "........\n"
            "........\n"
            "RRRRBBBB\n"
            "RRRRBBBB\n"
            "RRRRBBBB\n"
            "RRRRBBBB\n"
            "........\n"
            "........\n");
  // The bounds are in world units and include the scale: half of 4·2 is 4 across, half of 2·2 is 2
  // upwards.
  const Bounds b = s->bounds();
  EXPECT_FLOAT_EQ(b.min().x, -4);
  EXPECT_FLOAT_EQ(b.max().y, 2);
}

TEST_F(CameraRenderTest, CullingMaskSelectsLayers) {
  // The layer numbers come from the layer names in force during the test; the checks stop it early
  // if they differ.
  const int draw = LayerNames::NameToLayer("Draw");
  ASSERT_EQ(draw, 9);
  ASSERT_EQ(LayerNames::NameToLayer("Erase"), 10);
  AddSprite("OnDefault", Solid(2, 2, kRed), Vector3(-2, 0, 0));
  SpriteRenderer* onDraw = AddSprite("OnDraw", Solid(2, 2, kBlue), Vector3(2, 0, 0));
  onDraw->object().SetLayer(draw);
  struct Case {
    int mask;
    Color32 left, right;
  };
  // A mask of −1 has every bit set and 0 has none. The cases share one target, so a black result
  // after a coloured one also shows that the camera clears before drawing.
  for (const Case& c : {Case{-1, kRed, kBlue}, Case{LayerNames::GetMask({"Draw"}), kBlack, kBlue},
                        Case{LayerNames::GetMask({"Default"}), kRed, kBlack}, Case{0, kBlack, kBlack}}) {
    camera->cullingMask = c.mask;
    Frames(1);
    EXPECT_EQ(At(2, 4), c.left) << "mask " << c.mask;
    EXPECT_EQ(At(6, 4), c.right) << "mask " << c.mask;
  }
}

// With no clearing, what earlier frames drew stays in the target, so one moving sprite leaves a
// trail.
TEST_F(CameraRenderTest, NeverClearingCameraAccumulatesStamps) {
  camera->clearFlags = CameraClearFlags::Nothing;
  // The camera no longer supplies a background, so the target needs a known start colour.
  target->Clear(kBlack);
  SpriteRenderer* stamp = AddSprite("Stamp", Solid(1, 1, kGreen), Vector3(-3.5f, -3.5f, 0));
  for (int i = 0; i < 4; ++i) {
    // The centre −3.5 is pixel 0, and each step of 2 units skips one pixel: the stamps land on 0,
    // 2, 4 and 6.
    stamp->object().transform().SetPosition(Vector3(-3.5f + 2.0f * static_cast<float>(i), -3.5f, 0));
    Frames(1);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(2 * i, 0), kGreen) << i;
  EXPECT_EQ(At(1, 0), kBlack);

  camera->clearFlags = CameraClearFlags::SolidColor;
  Frames(1);
  // Once the camera clears again, the old stamps vanish and just the sprite's present place, pixel
  // 6, is green.
  EXPECT_EQ(At(0, 0), kBlack);
  EXPECT_EQ(At(6, 0), kGreen);
}

// Coverage follows the alpha of the mask's texels and not the sprite's rectangle: the mask spans
// the whole view but is opaque only in columns 0 to 3.
TEST_F(CameraRenderTest, SpriteMaskInsideAndOutside) {
  // The mask covers the left half of the view; its right texels are transparent.
  auto maskTexture = std::make_shared<Texture2D>(8, 8);
  maskTexture->filterMode = FilterMode::Point;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) maskTexture->SetPixel32(x, y, Color32(255, 255, 255, static_cast<std::uint8_t>(x < 4 ? 255 : 0)));
  maskTexture->Apply();
  SpriteRenderer* s = AddSprite("Masked", Solid(8, 2, kRed), Vector3(0, 0, 0));

  s->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  Frames(1);
  EXPECT_EQ(At(1, 4), kBlack) << "inside with no mask in view shows nothing";

  auto maskObject = Object::Create("Mask");
  SpriteMask* mask = maskObject->AddComponent<SpriteMask>();
  mask->sprite = Sprite::Create(maskTexture, Rect(0, 0, 8, 8), Vector2(0.5f, 0.5f), 1.0f);
  struct Case {
    SpriteMaskInteraction interaction;
    Color32 left, right;
  };
  // Pixels 3 and 4 lie on either side of the mask's edge, so a shift by one pixel would fail here.
  for (const Case& c : {Case{SpriteMaskInteraction::None, kRed, kRed},
                        Case{SpriteMaskInteraction::VisibleInsideMask, kRed, kBlack},
                        Case{SpriteMaskInteraction::VisibleOutsideMask, kBlack, kRed}}) {
    s->maskInteraction = c.interaction;
    Frames(1);
    EXPECT_EQ(At(3, 4), c.left) << static_cast<int>(c.interaction);
    EXPECT_EQ(At(4, 4), c.right) << static_cast<int>(c.interaction);
  }
}

// The coverage buffer is cleared only where the last masks could reach: a mask that moves leaves no
// coverage behind.
TEST_F(CameraRenderTest, AMovedMaskLeavesNoCoverageBehind) {
  SpriteRenderer* s = AddSprite("Masked", Solid(8, 2, kRed), Vector3(0, 0, 0));
  s->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  auto maskObject = Object::Create("Mask");
  SpriteMask* mask = maskObject->AddComponent<SpriteMask>();
  mask->sprite = Sprite::Create(Solid(2, 8, kGreen), Rect(0, 0, 2, 8), Vector2(0.5f, 0.5f), 1.0f);
  // Row 4 runs through the 8 × 2 sprite, which fills rows 3 and 4. The mask's green is not
  // expected to appear; it only gives opaque coverage.
  auto row = [&] {
    std::string out;
    for (int x = 0; x < 8; ++x) out += At(x, 4) == kRed ? 'R' : '.';
    return out;
  };
  maskObject->transform().SetPosition(Vector3(-2, 0, 0));
  Frames(1);
  EXPECT_EQ(row(), ".RR.....");
  // The mask spans 2 to 4 in world x, pixels 6 and 7, well apart from its former pixels 1 and 2.
  // Stale coverage would show as extra letters on the left.
  maskObject->transform().SetPosition(Vector3(3, 0, 0));
  Frames(1);
  EXPECT_EQ(row(), "......RR");
  // Now it spans −5 to −3 and hangs over the left edge, so one of its two columns is cut off and
  // pixel 0 remains.
  maskObject->transform().SetPosition(Vector3(-4, 0, 0));
  Frames(1);
  EXPECT_EQ(row(), "R.......");
}

// Both cameras clear the same target, so the corner pixel shows the background of whichever
// rendered last.
TEST_F(CameraRenderTest, CamerasRenderInDepthOrderAndOnDemand) {
  Camera* second = AddCamera("Second", target, -1);
  second->backgroundColor = Color(0, 0, 1, 1);
  Frames(1);
  EXPECT_EQ(At(0, 0), kBlack) << "depth 0 renders after depth -1";
  second->depth = 1;
  Frames(1);
  EXPECT_EQ(At(0, 0), kBlue);

  camera->SetEnabled(false);
  second->SetEnabled(false);
  target->Clear(kRed);
  Frames(1);
  EXPECT_EQ(At(0, 0), kRed) << "disabled cameras do not render";
  // An explicit Render works on a disabled camera and needs no frame in between.
  camera->Render();
  EXPECT_EQ(At(0, 0), kBlack);
}

TEST_F(CameraRenderTest, SlicedAndTiledDrawModes) {
  // A 4 × 4 picture: a red border one texel wide round a blue centre.
  auto texture = std::make_shared<Texture2D>(4, 4);
  texture->filterMode = FilterMode::Point;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) texture->SetPixel32(x, y, (x == 0 || y == 0 || x == 3 || y == 3) ? kRed : kBlue);
  texture->Apply();
  auto obj = Object::Create("Panel");
  SpriteRenderer* r = obj->AddComponent<SpriteRenderer>();
  // The last argument is the border, one texel on each side; the sliced mode needs it to know
  // which parts to keep unstretched.
  r->sprite = Sprite::Create(texture, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 1.0f, Vector4(1, 1, 1, 1));
  r->drawMode = SpriteDrawMode::Sliced;
  r->size = Vector2(8, 6);
  Frames(1);
  // Slicing keeps the border one pixel wide and stretches the 2 × 2 centre to 6 × 4, giving 8 × 6
  // in all.
  EXPECT_EQ(Picture(),
            "........\n"
            "RRRRRRRR\n"
            "RBBBBBBR\n"
            "RBBBBBBR\n"
            "RBBBBBBR\n"
            "RBBBBBBR\n"
            "RRRRRRRR\n"
            "........\n");
  r->drawMode = SpriteDrawMode::Tiled;
  r->size = Vector2(6, 4);
  Frames(1);
  // Tiling repeats the whole picture with its border: six columns are one full tile RBBR and the
  // first two columns RB of the next, while four rows fit exactly once.
  EXPECT_EQ(Picture(),
            "........\n"
            "........\n"
            ".RRRRRR.\n"
            ".RBBRRB.\n"
            ".RBBRRB.\n"
            ".RRRRRR.\n"
            "........\n"
            "........\n");
}

TEST_F(EngineTest, PngLoadsAsTextureAndCentredSprite) {
  Texture2D picture(30, 20);
  std::vector<std::uint8_t> png = picture.EncodeToPNG();
  std::filesystem::create_directories(game.path() / "game" / "resources");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Load reads it.
  std::ofstream(game.path() / "game" / "resources" / "card.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  auto sprite = engine->resources().Load<Sprite>("card");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture()->width(), 30);
  // The loaded sprite has 100 pixels to the unit: 30 / 100 = 0.3 and 20 / 100 = 0.2. The pivot is
  // a fraction of the size, so 0.5 is the middle.
  EXPECT_FLOAT_EQ(sprite->size().x, 0.3f);
  EXPECT_FLOAT_EQ(sprite->size().y, 0.2f);
  EXPECT_FLOAT_EQ(sprite->pivot().x, 0.5f);
  auto texture = engine->resources().Load<Texture2D>("card");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->height(), 20);
}

TEST_F(EngineTest, RendererErrorsGoToTheEngineLogAndEachEngineStartsClean) {
  Texture2D t(2, 2);
  // Passing true gives up the readable pixels, so the read that follows must log an error.
  t.Apply(true);
  t.GetPixel32(0, 0);
  EXPECT_TRUE(LoggedContaining("not readable"));
  // An active target and a pooled texture are left behind on purpose, to have something for the
  // restart to drop.
  RenderTexture::SetActive(std::make_shared<RenderTexture>(4, 4));
  RenderTexture::ReleaseTemporary(RenderTexture::GetTemporary(4, 4));
  Restart();
  EXPECT_EQ(RenderTexture::active(), nullptr);
  EXPECT_EQ(RenderContext::Current().temporaryPool().freeCount(), 0u);
}

}  // namespace
