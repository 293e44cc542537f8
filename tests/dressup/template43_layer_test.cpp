#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fill_fixture.h"

using engine::Vector3;
using Vantor::Template43;
using Vantor::Template43Layer;
using FillState = Vantor::Template43Layer::FillState;

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color32 kRed32{255, 0, 0, 255};

// White with a black ring 5 pixels wide around the centre of a 40 × 40 picture: the inside is
// enclosed, the outside runs to the edges. The longest jump of a fill, (−3, −3), is 4.25 pixels, so
// no jump crosses it whatever the draws.
FillTest::Pixels Ring() {
  return [](int x, int y) {
    const int dx = x - 20, dy = y - 20;
    const int r2 = dx * dx + dy * dy;
    return r2 >= 10 * 10 && r2 < 15 * 15 ? FillTest::kInk : FillTest::kWhite;
  };
}

// White, split by a black vertical line `width` pixels wide at column 20 of a 41 × 20 picture.
FillTest::Pixels Split(int width) {
  return [width](int x, int) { return x >= 20 && x < 20 + width ? FillTest::kInk : FillTest::kWhite; };
}

class Template43LayerTest : public FillTest {};

TEST_F(Template43LayerTest, ATapFillsOnlyWithAColourOnALitPixelOfThePictureThatIsNotYetTheColour) {
  struct Case {
    const char* name;
    engine::Color fill;
    Vector3 offset;  // from the tapped pixel's centre
    int px, py;
    bool fills;
  };
  const std::vector<Case> cases = {
      {"no colour picked yet", {0, 0, 0, 0}, {}, 5, 5, false},
      {"a colour of alpha 0.1 is none", {1, 0, 0, 0.1f}, {}, 5, 5, false},
      {"on the black outline", kRed, {}, 20, 5, false},
      {"outside the picture, on its collider", kRed, {-0.3f, 0, 0}, 0, 5, false},
      {"a lit pixel", kRed, {}, 5, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DressupTest::SetUp();  // a fresh engine for the case
    Template43Layer& layer = Picture("p", 41, 20, Vector3(0, 0, 0), Split(1), 100, 3);
    Step();
    Template43::fillColor = c.fill;
    TapAt(WorldOf(layer, c.px, c.py) + c.offset);
    Step(3);
    EXPECT_EQ(CountShown(layer, kRed32) > 0, c.fills);
  }
  // Tapped again, an area already in the colour starts no fill.
  DressupTest::SetUp();
  Template43Layer& layer = Picture("p", 20, 20, Vector3(0, 0, 0), [](int, int) { return kRed32; });
  Step();
  Template43::fillColor = kRed;
  engine->random().Seed(9);
  Finger(WorldOf(layer, 5, 5), true);
  Step();
  EXPECT_EQ(layer.state, FillState::STATE_NOT_FILLING);
  EXPECT_EQ(engine->random().Range(0, 1000000), engine::RandomSource(9).Range(0, 1000000))
      << "no pixel was filled, so nothing was drawn";
}

TEST_F(Template43LayerTest, FillsExactlyThePixelsOfTheWrittenDownFillWithTheSameDraws) {
  struct Case {
    const char* name;
    int w, h;
    Pixels pixels;
    int x, y;
    engine::Color fill;
    int reach;
  };
  const std::vector<Case> cases = {
      {"inside a ring", 40, 40, Ring(), 20, 20, kRed, 3},
      {"outside a ring", 40, 40, Ring(), 1, 1, kRed, 3},
      {"across a one-pixel line", 41, 20, Split(1), 5, 5, kRed, 3},
      {"a colour that is no byte", 40, 40, Ring(), 20, 20, {0.3f, 0.61f, 0.9f, 1}, 3},
      {"reach 1 jumps nowhere", 41, 20, Split(1), 5, 5, kRed, 1},
      {"a 2 × 2 picture outgrows its queue", 2, 2, [](int, int) { return kWhite; }, 0, 0, kRed, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DressupTest::SetUp();
    Template43Layer& layer = Picture("p", c.w, c.h, Vector3(0, 0, 0), c.pixels);
    Step();
    layer.coloringRange = c.reach;
    ReferenceFill reference(*layer.texture);
    engine::RandomSource draws(77);
    reference.Fill(c.x, c.y, c.fill, c.reach, draws);
    engine->random().Seed(77);
    Template43::fillColor = c.fill;
    layer.StartRoutine(layer.FillArea(c.x, c.y));
    Step(2);
    EXPECT_EQ(layer.texture->GetPixels32(), reference.Bytes());
    EXPECT_EQ(engine->random().Range(0, 1000000), draws.Range(0, 1000000)) << "as many draws";
    for (int i = 0; i < c.w * c.h; ++i)
      EXPECT_TRUE(layer.data.At(static_cast<std::size_t>(i)) == reference.data[static_cast<std::size_t>(i)]) << i;
  }
}

TEST_F(Template43LayerTest, AnEnclosedAreaFillsUpToItsOutline) {
  Template43Layer& layer = Picture("p", 40, 40, Vector3(0, 0, 0), Ring());
  Step();
  Template43::fillColor = kRed;
  Tap(layer, 20, 20);
  Step(2);
  int inside = 0, outside = 0, ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const int r2 = (x - 20) * (x - 20) + (y - 20) * (y - 20);
      const bool red = Shown(layer, x, y) == kRed32;
      if (r2 < 100)
        inside += !red;
      else if (r2 < 225)
        ink += Shown(layer, x, y) != kInk;
      else
        outside += red;
    }
  EXPECT_EQ(inside, 0) << "every pixel inside the ring is red";
  EXPECT_EQ(ink, 0) << "the outline stays";
  EXPECT_EQ(outside, 0) << "nothing outside the ring";
}

TEST_F(Template43LayerTest, AOnePixelGapIsCrossedOnlyByAJumpWithinReach) {
  // The jumps reach −3..2 (−2..1 at 50 pixels per unit): from the left of a one-pixel line a jump of
  // +2 crosses it, which only the longer reach has; from the right, −2 crosses with both.
  struct Case {
    const char* name;
    float pixelsPerUnit;
    int line;
    int fromX;
    bool crosses;
  };
  const std::vector<Case> cases = {
      {"100 ppu, from the left", 100, 1, 5, true},   {"100 ppu, from the right", 100, 1, 35, true},
      {"50 ppu, from the left", 50, 1, 5, false},    {"50 ppu, from the right", 50, 1, 35, true},
      {"a line of 3 is too wide", 100, 3, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DressupTest::SetUp();
    Template43Layer& layer = Picture("p", 41, 20, Vector3(0, 0, 0), Split(c.line), c.pixelsPerUnit);
    Step();
    EXPECT_EQ(layer.coloringRange, c.pixelsPerUnit == 50 ? 2 : 3);
    engine->random().Seed(5);
    Template43::fillColor = kRed;
    Tap(layer, c.fromX, 10);
    Step(2);
    const int otherSide = c.fromX < 20 ? 35 : 5;
    EXPECT_EQ(Shown(layer, c.fromX, 10), kRed32);
    EXPECT_EQ(Shown(layer, otherSide, 10) == kRed32, c.crosses);
    EXPECT_EQ(CountShown(layer, kInk), 20 * c.line) << "the line itself never fills";
  }
}

TEST_F(Template43LayerTest, ALargeAreaSpreadsOverFramesAndUploadsWhileItFills) {
  // 20,000 pixels: the fill waits for the end of the frame after 9000 and after 18,000.
  Template43Layer& layer = Picture("p", 200, 100, Vector3(0, 0, 0), [](int, int) { return kWhite; });
  Step();
  Template43::fillColor = kRed;
  const auto uploads = [&] { return layer.texture->updateCount(); };
  const auto before = uploads();
  Finger(WorldOf(layer, 100, 50), true);
  struct Frame {
    int red;
    FillState state;
    int uploads;
  };
  std::vector<Frame> frames;
  for (int i = 0; i < 4; ++i) {
    Step();
    frames.push_back({CountShown(layer, kRed32), layer.state, static_cast<int>(uploads() - before)});
  }
  // The tap's frame fills 9000 and shows them, then 9000 more at its end; the next frame shows those
  // and fills the last 2000 at its end; the frame after that uploads once more and rests.
  const std::vector<Frame> expected = {{18000, FillState::STATE_FILLING, 1},
                                       {20000, FillState::STATE_FINISH_FILLING, 2},
                                       {20000, FillState::STATE_NOT_FILLING, 3},
                                       {20000, FillState::STATE_NOT_FILLING, 3}};
  ASSERT_EQ(frames.size(), expected.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(frames[i].red, expected[i].red);
    EXPECT_EQ(frames[i].state, expected[i].state);
    EXPECT_EQ(frames[i].uploads, expected[i].uploads);
  }
}

TEST_F(Template43LayerTest, TwoFillsRunSideBySide) {
  // Two large areas either side of a thick line; the second tap comes while the first still fills.
  Template43Layer& layer =
      Picture("p", 301, 200, Vector3(0, 0, 0), [](int x, int) { return x >= 145 && x < 155 ? kInk : kWhite; });
  Step();
  const engine::Color blue{0, 0, 1, 1};
  Template43::fillColor = kRed;
  Finger(WorldOf(layer, 20, 50), true);
  Step();
  Finger(WorldOf(layer, 20, 50), false);
  Step();
  ASSERT_EQ(layer.state, FillState::STATE_FILLING) << "the first fill still runs";
  Template43::fillColor = blue;
  Tap(layer, 280, 50);
  Step(4);
  EXPECT_EQ(CountShown(layer, kRed32), 145 * 200);
  EXPECT_EQ(CountShown(layer, engine::ToColor32(blue)), 146 * 200);
  EXPECT_EQ(layer.state, FillState::STATE_NOT_FILLING);
}

}  // namespace
