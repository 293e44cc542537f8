/*
 * Renders meshes, text and debug overlays through whole engine frames and checks the resulting
 * pixels. The fixture sets up a camera drawing into a small render texture at one pixel per world
 * unit, so expected pictures can be worked out by hand. A test calls Target first, builds its
 * objects, runs frames and then reads the texels as a text picture or as the bounding box of
 * matching pixels. The overlay test draws to the engine's screen instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/debug_overlay.h"
#include "engine/engine_fixture.h"
#include "engine/render/color_bytes.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/screen.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_mesh.h"
#include "engine/transform.h"
#include "render/test_font.h"

using namespace engine;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

// A target of w × h pixels seen so that one world unit is one pixel, the origin at its centre.
class MeshRenderTest : public EngineTest {
 protected:
  // The orthographic size is half the visible height, so h / 2 makes h units fill h pixels. World
  // (x, y) then falls at pixel (w / 2 + x, h / 2 + y): in a 64 × 32 target, (-30, 0) is column 2,
  // row 16. Call it before any of the readers below, which use the target without a null check.
  void Target(int w, int h) {
    target = std::make_shared<RenderTexture>(w, h);
    auto obj = Object::Create("Camera");
    obj->transform().SetPosition(Vector3(0, 0, -10));
    Camera* c = obj->AddComponent<Camera>();
    c->orthographicSize = static_cast<float>(h) / 2;
    c->backgroundColor = Color(0, 0, 0, 1);
    c->SetTargetTexture(target);
  }

  Color32 At(int x, int y) const { return target->texels().At(x, y); }

  // Rows from the top: '.' black, 'R', 'G', 'B' pure colours, '?' anything else.
  std::string Picture() const {
    std::string out;
    // Row 0 of the buffer is the bottom one, so counting down makes the string read like the
    // image.
    for (int y = target->height() - 1; y >= 0; --y) {
      for (int x = 0; x < target->width(); ++x) {
        const Color32 c = At(x, y);
        out += c == kBlack ? '.' : c == kRed ? 'R' : c == kGreen ? 'G' : c == kBlue ? 'B' : '?';
      }
      out += '\n';
    }
    return out;
  }

  // The box around the pixels that are not black, and how many there are.
  struct Ink {
    // The starting box is inside out, so the first match sets all four sides. With no match the
    // count is 0 and the box stays inverted.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, count = 0;
  };
  // Takes a plain function pointer, so a lambda passed here cannot capture anything.
  Ink InkWhere(bool (*match)(Color32)) const {
    Ink ink;
    for (int y = 0; y < target->height(); ++y)
      for (int x = 0; x < target->width(); ++x)
        if (match(At(x, y))) {
          ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
          ink.x1 = std::max(ink.x1, x), ink.y1 = std::max(ink.y1, y);
          ++ink.count;
        }
    return ink;
  }

  std::shared_ptr<RenderTexture> target;
};

TEST_F(MeshRenderTest, MeshDrawsItsTrianglesWithVertexColoursUnderTheTransform) {
  Target(8, 8);
  // Two triangles of one colour each: a 4 × 2 rectangle, red below the diagonal, blue above.
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 2, 0),
                    Vector3(0, 0, 0), Vector3(4, 2, 0), Vector3(0, 2, 0)};
  mesh->colors = {Color::Red(), Color::Red(), Color::Red(), Color::Blue(), Color::Blue(), Color::Blue()};
  mesh->triangles = {0, 1, 2, 3, 4, 5};
  auto obj = Object::Create("Mesh");
  // Puts the rectangle on columns 2 to 5, rows 3 and 4. The pixel centre decides the colour: at x
  // = 2.5 the diagonal is at y = 3.25, so centre 3.5 is above it and blue, while at x = 3.5 it is
  // at 3.75, so the same row is red.
  obj->transform().SetPosition(Vector3(-2, -1, 0));
  MeshRenderer* r = obj->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  Frames(1);
  EXPECT_EQ(Picture(),
            "........\n"
            "........\n"
            "........\n"
            "..BBBR..\n"
            "..BRRR..\n"
            "........\n"
            "........\n"
            "........\n");

  // Rotated a quarter turn about its corner, white vertices tinted green by the renderer.
  obj->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
  // A quarter turn maps (x, y) to (-y, x), so the 4 × 2 rectangle stands 2 wide and 4 high. From
  // (0, -2) it spans x from -2 to 0 and y from -2 to 2, which is columns 2 and 3, rows 2 to 5.
  obj->transform().SetPosition(Vector3(0, -2, 0));
  r->color = Color(0, 1, 0, 1);
  // The mesh is edited in place while the renderer holds it, and the next frame must show the new
  // colours.
  mesh->colors.assign(6, Color::White());
  Frames(1);
  EXPECT_EQ(Picture(),
            "........\n"
            "........\n"
            "..GG....\n"
            "..GG....\n"
            "..GG....\n"
            "..GG....\n"
            "........\n"
            "........\n");
  const Bounds b = r->bounds();
  EXPECT_NEAR(b.min().x, -2, 1e-5);
  EXPECT_NEAR(b.max().y, 2, 1e-5);

  // A broken mesh draws nothing and is reported once.
  mesh->triangles.insert(mesh->triangles.end(), {0, 1, 9});
  Frames(2);
  EXPECT_EQ(InkWhere([](Color32 c) { return c != kBlack; }).count, 0);
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& m) { return m.find("out of range") != std::string::npos; }),
            1);
}

TEST_F(MeshRenderTest, MeshSortsWithSpritesAndUsesItsMaterialTexture) {
  Target(8, 8);
  auto texture = std::make_shared<Texture2D>(2, 1);
  // Point filtering keeps a hard edge between the texels, so each of the two fills exactly two of
  // the quad's four columns.
  texture->filterMode = FilterMode::Point;
  texture->SetPixel32(0, 0, kGreen);
  texture->SetPixel32(1, 0, kBlue);
  texture->Apply();
  auto obj = Object::Create("Quad");
  MeshRenderer* quad = obj->AddComponent<MeshRenderer>();
  quad->mesh = Mesh::Quad(4, 2);
  quad->material().SetMainTexture(texture);
  quad->sortingOrder = 1;

  auto red = std::make_shared<Texture2D>(8, 8);
  std::vector<Color32> pixels(64, kRed);
  red->SetPixels32(pixels);
  red->Apply();
  auto back = Object::Create("Back");
  // At one pixel per unit and with a centred pivot, the 8 × 8 sprite covers the whole target.
  back->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(red, Rect(0, 0, 8, 8), Vector2(0.5f, 0.5f), 1);
  Frames(1);
  EXPECT_EQ(Picture(),
            "RRRRRRRR\n"
            "RRRRRRRR\n"
            "RRRRRRRR\n"
            "RRGGBBRR\n"
            "RRGGBBRR\n"
            "RRRRRRRR\n"
            "RRRRRRRR\n"
            "RRRRRRRR\n");
  // Now below the sprite's order, so the sprite hides the quad and all 8 × 8 = 64 pixels are red.
  quad->sortingOrder = -1;
  Frames(1);
  EXPECT_EQ(InkWhere([](Color32 c) { return c == kRed; }).count, 64);
}

TEST_F(MeshRenderTest, TextMeshDrawsItsGlyphsAtTheAnchorInTheirColours) {
  Target(64, 32);
  auto obj = Object::Create("Label");
  obj->transform().SetPosition(Vector3(-30, 0, 0));  // pixel column 2, row 16
  TextMesh* text = obj->AddComponent<TextMesh>();
  text->font = ShippedFont();
  text->text = "<color=#00FF00>H</color>i";
  text->fontSize = 16;
  text->characterSize = 1;
  text->anchor = TextAnchor::MiddleLeft;
  text->color = Color::Red();
  Frames(1);

  // Partly covered edge pixels over black are darker but keep a single channel, so these tests
  // count them too. Comparing with kGreen finds only fully covered ones.
  auto greenish = [](Color32 c) { return c.g > 0 && c.r == 0 && c.b == 0; };
  auto reddish = [](Color32 c) { return c.r > 0 && c.g == 0 && c.b == 0; };
  const Ink h = InkWhere(greenish);
  const Ink i = InkWhere(reddish);
  // Every lit pixel belongs to exactly one letter: a mix of red and green would be counted here
  // but in neither box.
  EXPECT_EQ(InkWhere([](Color32 c) { return c != kBlack; }).count, h.count + i.count);
  // "H" is a box of strokes: many opaque pixels from the left edge of the text.
  EXPECT_GT(h.count, 40);
  EXPECT_GT(InkWhere([](Color32 c) { return c == kGreen; }).count, 20);
  EXPECT_GE(h.x0, 2);
  EXPECT_LE(h.x0, 4);
  EXPECT_LT(h.x1, i.x0);  // "i" follows to the right
  const TextLayout& layout = text->layout();
  EXPECT_LE(i.x1, 2 + static_cast<int>(std::ceil(layout.width())));
  // Middle anchor: the line's box (18.625 high) is centred on row 16.
  EXPECT_GE(h.y0, 16 - 10);
  EXPECT_LE(h.y1, 16 + 10);
  const Bounds b = text->bounds();
  // The left anchor puts the box's left side at the object's position, and the middle anchor puts
  // half the line height above it.
  EXPECT_FLOAT_EQ(b.min().x, -30);
  EXPECT_FLOAT_EQ(b.max().y, 18.625f / 2);

  // The same frame renders the same bytes; moving the text moves its pixels exactly.
  const std::vector<Color32> first = target->texels().pixels;
  Frames(1);
  EXPECT_EQ(target->texels().pixels, first);
  // Ten whole units are ten whole pixels, so the glyphs meet the pixel grid as before and the
  // pixel count cannot change.
  obj->transform().SetPosition(Vector3(-20, 0, 0));
  Frames(1);
  EXPECT_EQ(InkWhere(greenish).x0, h.x0 + 10);
  EXPECT_EQ(InkWhere(greenish).count, h.count);
}

// Has no behaviour of its own. It provides a component whose enabled state and lifetime control an
// overlay drawer.
class Ticker : public Component {
  ENGINE_CLASS(Ticker, Component)
 public:
  static void Describe(ComponentBuilder<Ticker>&) {}
};
ENGINE_REGISTER_COMPONENT(Ticker);

TEST_F(MeshRenderTest, DebugOverlayDrawsBoxesAndLabelsOverTheFrameFromTheTop) {
  // The camera gets no target texture here, so the frame goes to the screen, which needs its size
  // before rendering.
  engine->screen().width = 64;
  engine->screen().height = 32;
  auto obj = Object::Create("Camera");
  obj->transform().SetPosition(Vector3(0, 0, -10));
  Camera* camera = obj->AddComponent<Camera>();
  camera->backgroundColor = Color(0, 0, 0, 1);
  DebugOverlay& overlay = engine->GetModule<DebugOverlay>();
  overlay.SetFont(ShippedFont());

  overlay.Box(Rect(1, 2, 3, 4), Color::Blue());
  EXPECT_EQ(overlay.pendingCount(), 1u);
  Frames(1);
  // Held by reference, so the counts below see the pixels of each later frame as well.
  ColorBuffer& screen = RenderContext::Current().screen();
  auto count = [&](auto match) {
    int n = 0;
    for (const Color32& c : screen.pixels) n += match(c) ? 1 : 0;
    return n;
  };
  // The 3 × 4 box covers columns 1 to 3 and rows 2 to 5 from the top, which are buffer rows 29
  // down to 26. Row 30 is just above it.
  EXPECT_EQ(count([](Color32 c) { return c == kBlue; }), 12);
  EXPECT_EQ(screen.At(1, 32 - 2 - 1), kBlue);  // top-left origin: rows counted downwards
  EXPECT_EQ(screen.At(3, 32 - 6), kBlue);
  EXPECT_EQ(screen.At(1, 32 - 2), kBlack);
  EXPECT_EQ(overlay.pendingCount(), 0u);

  // A drawer runs every frame while its component is enabled.
  auto owner = Object::Create("Owner");
  Ticker* ticker = owner->AddComponent<Ticker>();
  int runs = 0;
  overlay.AddDrawer(ticker->handle(), [&](DebugOverlay& o) {
    ++runs;
    DebugLabelStyle style;
    style.fontSize = 16;
    style.textColor = Color::Green();
    o.Label(Rect(0, 0, 64, 20), "Hi", style);
  });
  Frames(1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(count([](Color32 c) { return c == kBlue; }), 0);  // boxes last one frame
  int green = 0, top = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      if (screen.At(x, y).g > 0) ++green, top = std::max(top, y);
  EXPECT_GT(green, 20);
  EXPECT_GE(top, 32 - 6);  // the label hangs from the top of the screen
  // The overlay must measure text as the layout does for the same font and size, or labels sized
  // with it would not fit.
  EXPECT_EQ(overlay.CalcSize("Hi", DebugLabelStyle{16}).x, TextLayout::PreferredWidth("Hi", [] {
              TextSettings s;
              s.font = ShippedFont();
              s.fontSize = 16;
              return s;
            }()));

  // A disabled component pauses its drawer without losing it, so enabling it again resumes the
  // calls. Removing the owner ends them for good.
  ticker->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(runs, 1);
  ticker->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(runs, 2);
  Remove(owner.get());
  Frames(2);
  EXPECT_EQ(runs, 2);
}

}  // namespace
