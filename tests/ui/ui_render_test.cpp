/*
 * Renders one frame with several kinds of UI drawing and checks it twice: first at chosen pixels
 * whose colours follow from the set-up, then pixel by pixel against a stored PNG. The pixel checks
 * come first and stand on their own, so they also judge a picture that is about to be stored.
 * Framed makes the panel's texture, and ReferencePath locates the PNG for writing and reading
 * alike.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/color_bytes.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Falls back to the current directory when GAME_SOURCE_DIR is not set.
std::filesystem::path ReferencePath() {
  const char* root = std::getenv("GAME_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "tests/data/ui/panel_screenshot.png";
}

// Makes a square texture with a border two texels wide. Point filtering keeps the two colours
// unmixed, so the screen can be compared with them exactly.
std::shared_ptr<Texture2D> Framed(int size, Color32 border, Color32 centre) {
  auto t = std::make_shared<Texture2D>(size, size);
  t->filterMode = FilterMode::Point;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      t->SetPixel32(x, y, (x < 2 || y < 2 || x >= size - 2 || y >= size - 2) ? border : centre);
  t->Apply();
  return t;
}

}  // namespace

// A small screen of the usual pieces: a sliced panel, a half-filled bar, a radial fill, a raw image
// and a faded group; compared byte for byte with the stored picture (regenerate with
// UPDATE_UI_REFERENCE=1 after a deliberate change and look at the result).
TEST_F(UiTest, RenderedScreenMatchesTheStoredPicture) {
  const Color32 red(220, 40, 40, 255), white(255, 255, 255, 255), blue(40, 80, 220, 255), green(40, 200, 90, 255);
  Image* background = Box("Background", 0, 0, 200, 100);
  background->color = Color(0.1f, 0.1f, 0.15f, 1);
  Image* panel = Box("Panel", 10, 10, 110, 90);
  // The slice border of 2 matches the texture's frame. At 100 texels a unit one texel is drawn one
  // pixel wide, so the panel's right border is pixels 108 and 109.
  panel->sprite = Sprite::Create(Framed(8, red, white), Rect(0, 0, 8, 8), Vector2(0.5f, 0.5f), 100, Vector4(2, 2, 2, 2));
  panel->type = ImageType::Sliced;
  Image* bar = Box("Bar", 20, 20, 100, 30);
  bar->color = Color(0.16f, 0.78f, 0.35f, 1);
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  // Half of 20..100 fills up to x = 60; beyond that the white panel shows through.
  bar->fillAmount = 0.5f;
  Image* dial = Box("Dial", 120, 40, 160, 80);
  dial->color = Color(0.16f, 0.31f, 0.86f, 1);
  dial->type = ImageType::Filled;
  dial->fillAmount = 0.75f;
  auto checker = std::make_shared<Texture2D>(2, 2);
  checker->filterMode = FilterMode::Point;
  checker->SetPixel32(0, 0, white);
  checker->SetPixel32(1, 1, white);
  checker->SetPixel32(1, 0, green);
  checker->SetPixel32(0, 1, green);
  checker->Apply();
  RectTransform* rawRect = UiRect("Checker", nullptr, {0, 0}, {0, 0}, {170, 70}, {190, 90});
  auto* checkerImage = rawRect->object().AddComponent<RawImage>();
  checkerImage->texture = checker;
  // The range runs to 2 in both directions, past the texture's own 0..1, so the result also
  // depends on how the texture wraps.
  checkerImage->uvRect = Rect(0, 0, 2, 2);
  Image* faded = Box("Faded", 120, 10, 190, 30);
  faded->color = Color(1, 1, 1, 1);
  faded->object().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Frames(1);

  const ColorBuffer& screen = RenderContext::Current().screen();
  ASSERT_EQ(screen.width, 200);
  ASSERT_EQ(screen.height, 100);
  // Spot checks that do not depend on the stored picture.
  EXPECT_EQ(screen.At(10, 10), red) << "the panel's border";
  EXPECT_EQ(screen.At(60, 50), white) << "the panel's middle";
  EXPECT_EQ(screen.At(109, 50), red);
  EXPECT_EQ(screen.At(25, 25), ToColor32(bar->color)) << "the filled half of the bar";
  EXPECT_EQ(screen.At(80, 25), white) << "the empty half";
  // Clockwise from the bottom through left, top and right: the lower-right quarter is left out.
  EXPECT_EQ(screen.At(150, 50), ToColor32(Color(0.1f, 0.1f, 0.15f, 1)));
  // The dial's centre is (140, 60), and the probes lie 10 pixels from it on both axes, one in each
  // quarter.
  EXPECT_EQ(screen.At(130, 50), ToColor32(dial->color));
  EXPECT_EQ(screen.At(130, 70), ToColor32(dial->color));
  EXPECT_EQ(screen.At(150, 70), ToColor32(dial->color));
  const Color32 half = screen.At(150, 20);
  // The background's red of 0.1 is about 26 of 255, so the blend is near 140; the tolerance of 2
  // allows for rounding.
  EXPECT_NEAR(half.r, (255 + 26) / 2, 2) << "half white over the background";

  std::string error;
  // The picture is written before the comparison, so an updating run reads back what it has just
  // stored.
  if (std::getenv("UPDATE_UI_REFERENCE")) {
    const auto bytes = PngCodec::Encode(screen, false, error);
    std::filesystem::create_directories(ReferencePath().parent_path());
    std::ofstream(ReferencePath(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
  }
  std::ifstream in(ReferencePath(), std::ios::binary);
  ASSERT_TRUE(in) << ReferencePath();
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PngImage reference;
  ASSERT_TRUE(PngCodec::Decode(data, reference, error)) << error;
  // Equal sizes are required first, because the loop reads both pictures with the same
  // coordinates.
  ASSERT_EQ(reference.pixels.width, screen.width);
  ASSERT_EQ(reference.pixels.height, screen.height);
  // Counting instead of stopping at the first mismatch lets a failure show how much of the picture
  // changed.
  int differing = 0;
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      if (!(reference.pixels.At(x, y) == screen.At(x, y))) ++differing;
  EXPECT_EQ(differing, 0);
}
