/*
 * Checks how a Template44Layer turns points into painted pixels. WorldToPixel gives the pixel,
 * MarkPixelsToColour lays one dab, ColourBetween lays a row of them, and ApplyMarkedPixelChanges
 * puts the result into the texture; PaintWithPenBrush does all this for one point of a stroke.
 * previous_drag_position links the points of a stroke, and (0, 0) there means that none has begun,
 * so tests reset it to start a new one. WholeArrayPainter is a second, slower form of the same
 * rules that the layer is compared with. The later tests cover touches, the magic colour, clearing
 * and the start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "animation/particle_preset_controller.h"
#include "animation/particles_controller.h"
#include "brush_fixture.h"
#include "engine/random_source.h"

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using Vantor::Template44Layer;

namespace {

// The painting as written down for the layer, on whole arrays: every paint reads the texture's whole
// array, paints into it and writes it all back when a visible pixel changed. The layer's resident
// pixels must give the same texture after every paint.
struct WholeArrayPainter {
  // Holds what should be on screen; it changes when a paint altered a visible pixel and at no
  // other time.
  std::vector<Color32> texture;
  // The unpainted picture, read for its alpha alone.
  std::vector<Color32> original;
  int width = 0;
  bool hardEdges = false;
  float opacity = 1;
  // The brush's radius in pixels, not its full width.
  int w = 10;
  Color color;
  // The last point of the stroke; (0, 0) means that there is none yet.
  Vector2 previous{0, 0};
  int uploads = 0;

  // Works on a copy and keeps it just when a visible pixel changed. If so the whole copy is kept,
  // including colour written under transparent pixels; if not, even those writes are dropped.
  void Paint(Vector2 p) {
    std::vector<Color32> current = texture;
    bool changed = false;
    auto write = [&](int x, int y, bool blend) {
      // The caller has already checked x, so an index out of range can only mean a row above or
      // below the picture.
      const long long i = x + static_cast<long long>(y) * width;
      if (i < 0 || i >= static_cast<long long>(current.size())) return;
      // A copy, so that blending for one pixel does not alter the brush colour for the next.
      Color c = color;
      Color32& px = current[static_cast<std::size_t>(i)];
      if (blend && !hardEdges) {
        // The factors add up to 255: a tenth of the paint and nine tenths of what is there,
        // rounded down to a whole byte. White over black gives floor(25.5) = 25. The pixel is read
        // from the working copy, so overlapping dabs in one paint build up.
        c.r = std::floor(c.r * 25.5f + (px.r / 255.0f) * 229.5f) / 255.0f;
        c.g = std::floor(c.g * 25.5f + (px.g / 255.0f) * 229.5f) / 255.0f;
        c.b = std::floor(c.b * 25.5f + (px.b / 255.0f) * 229.5f) / 255.0f;
      }
      px.r = static_cast<std::uint8_t>(static_cast<int>(c.r * 255));
      px.g = static_cast<std::uint8_t>(static_cast<int>(c.g * 255));
      px.b = static_cast<std::uint8_t>(static_cast<int>(c.b * 255));
      // Taken from the original alpha and not the current one, so painting a spot again and again
      // does not fade it. An original 128 at opacity 0.5 gives 64 each time.
      const float a = opacity * (original[static_cast<std::size_t>(i)].a / 255.0f);
      px.a = static_cast<std::uint8_t>(static_cast<int>(a * 255));
      // At opacity 0, or over a transparent original, the pixel does not count as a visible
      // change.
      if (a > 0) changed = true;
    };
    auto dab = [&](Vector2 centre, bool blend) {
      const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
      for (int x = cx - w; x <= cx + w; ++x) {
        // Skipping columns outside the picture matters because the index runs on through the rows:
        // column 100 of one row would be column 0 of the next.
        if (x < 0 || x >= width) continue;
        // The comparison is strict, so a radius of 1 paints the centre pixel alone and a radius of
        // 0 paints nothing.
        for (int y = cy - w; y <= cy + w; ++y)
          if ((cx - x) * (cx - x) + (cy - y) * (cy - y) < w * w) write(x, y, blend);
      }
    };
    // The first point of a stroke gets a single dab. A stroke that really passes through pixel (0,
    // 0) looks the same, so the point after it starts anew with no line between them; one of the
    // strokes below does this.
    if (std::abs(previous.x) < 0.00001f && std::abs(previous.y) < 0.00001f) {
      dab(p, !hardEdges);
    } else {
      const float d = Vector2::Distance(previous, p);
      // The lower limit of 1 keeps the loop below finite: with a radius of 2 the division gives 0,
      // s would be infinite, 1 / s would be 0 and t would not advance.
      const int spacing = std::max(1, w / 3);
      // A finger held still adds one more blended dab at the same place.
      if (d == 0) {
        dab(previous, true);
      } else {
        const float s = d / static_cast<float>(spacing);
        // Dabs run from the previous point to the new one. With w 10 and a distance of 9 the
        // spacing is 3, s is 3 and they fall at 0, 3, 6 and 9. Moves of at least one spacing lay
        // full colour; a shorter one has s below 1, so it gives a single blended dab at the
        // previous point.
        for (float t = 0; t <= 1; t += 1 / s) dab(previous + (p - previous) * std::clamp(t, 0.0f, 1.0f), s < 1);
      }
    }
    if (changed) {
      texture = current;
      ++uploads;
    }
    // Moves on even when nothing visible changed, so a stroke can cross a hole and go on from
    // there.
    previous = p;
  }
};

// A picture with holes: a transparent band, a half-transparent band and an opaque rest, with colour.
BrushTest::Pixels Banded() {
  // The transparent band keeps a colour of its own under alpha 0, so a comparison of whole arrays
  // also notices changes that cannot be seen. It is tested first and therefore wins where the
  // bands cross.
  return [](int x, int y) {
    if (x >= 30 && x < 45) return Color32{10, 20, 30, 0};
    if (y >= 40 && y < 50) return Color32{200, 100, 50, 128};
    return Color32{static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 3), 90, 255};
  };
}

class Template44LayerTest : public BrushTest {};

TEST_F(Template44LayerTest, MapsWorldPointsToPixelsWithTheSpritesRatio) {
  struct Case {
    const char* name;
    Vector3 at;
    float scale;
    float pixelsPerUnit;
    Vector2 local;
    Vector2 pixel;
  };
  // The pixel is the picture's centre plus the local point times the pixels per unit: 100 + 0.5 ×
  // 100 = 150 and 50 + 0.25 × 100 = 75. At 50 pixels a unit, local (1, 0.5) reaches the same
  // pixel.
  const std::vector<Case> cases = {
      {"200 × 100 at 100 ppu", {1, 1, 0}, 1, 100, {0.5f, 0.25f}, {150, 75}},
      {"the centre", {-2, 0, 0}, 1, 100, {0, 0}, {100, 50}},
      {"the bottom-left corner", {0, 0, 0}, 1, 100, {-1, -0.5f}, {0, 0}},
      {"scaled by 2: local units still", {0, 0, 0}, 2, 100, {0.5f, 0.25f}, {150, 75}},
      // A 50 ppu picture is shown at half scale and keeps its own ratio.
      {"50 ppu", {0, 0, 0}, 1, 50, {1, 0.5f}, {150, 75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Template44Layer& layer = Picture(c.name, 200, 100, c.at, Opaque(), {}, c.pixelsPerUnit);
    layer.transform().SetLocalScale(Vector3(c.scale, c.scale, 1));
    Step();
    // Going from local to world applies the case's position and scale, and WorldToPixel has to
    // undo both.
    const Vector3 world = layer.transform().TransformPoint(Vector3(c.local.x, c.local.y, 0));
    const Vector2 p = layer.WorldToPixel(world);
    EXPECT_EQ(p.x, c.pixel.x);
    EXPECT_EQ(p.y, c.pixel.y);
    engine::Remove(&layer.object());
  }
}

TEST_F(Template44LayerTest, ADabCoversThePixelsStrictlyInsideItsCircleAndNeverWrapsARow) {
  struct Case {
    int w;
    int x;  // the dab's centre column; 0 is the left edge, 99 the right one
    int count;
  };
  // With radius 20 the centre column has 39 pixels, 19 on either side of the middle one, because
  // 20² is not below 400. Half the disc with that column is (1245 + 39) / 2 = 642.
  const std::vector<Case> cases = {
      {1, 50, 1},
      {2, 50, 9},
      {3, 50, 25},
      {10, 50, 305},
      {20, 50, 1245},
      // At an edge only the columns inside count: the centre column and the 20 beside it.
      {20, 0, (1245 + 39) / 2},
      {20, 99, (1245 + 39) / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("w " + std::to_string(c.w) + " at x " + std::to_string(c.x));
    Template44Layer& layer =
        Picture("p", 100, 100, Vector3(0, 0, 0), Opaque(), [](Template44Layer& l) { l.hardEdges = true; });
    Step();
    layer.SetColor(Color(0, 0, 0, 1));
    // Calls the marking step directly, without a stroke, so exactly one dab is laid before the
    // changes are applied.
    layer.MarkPixelsToColour(Vector2(static_cast<float>(c.x), 50), c.w, layer.selectedColor, false);
    layer.ApplyMarkedPixelChanges();
    int painted = 0;
    bool farSide = false;
    // Black paint with hard edges on a white picture: a red value of 0 means painted.
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (Shown(layer, x, y).r == 0) {
          ++painted;
          // A wrapped pixel would turn up almost a whole row away, much further from the centre
          // than the radius.
          if (std::abs(x - c.x) > c.w) farSide = true;
        }
    EXPECT_EQ(painted, c.count);
    EXPECT_FALSE(farSide) << "a dab at an edge wrapped into the row beside it";
    engine::Remove(&layer.object());
  }
}

TEST_F(Template44LayerTest, WritesPixelsWithTheTenPercentStepBlendAndTheOriginalAlpha) {
  struct Case {
    const char* name;
    Color32 under;
    float paint;  // every channel
    bool hardEdges;
    bool solid;
    float opacity;
    Color32 expected;
  };
  // The last two rows differ from each other in solidBrushOpacity: without it the 0.5 is ignored
  // and 200 stays 200, with it 128 becomes 64. Fractions are cut off, so 127.5 is stored as 127.
  const std::vector<Case> cases = {
      {"1 over 0", {0, 0, 0, 255}, 1, false, false, 1, {25, 25, 25, 255}},
      {"0 over 200", {200, 200, 200, 255}, 0, false, false, 1, {180, 180, 180, 255}},
      {"hard edges lay full colour", {0, 0, 0, 255}, 1, true, false, 1, {255, 255, 255, 255}},
      {"opacity 0.5 keeps half the alpha", {0, 0, 0, 255}, 1, true, true, 0.5f, {255, 255, 255, 127}},
      {"opacity 0.5 of a half alpha", {0, 0, 0, 128}, 1, true, true, 0.5f, {255, 255, 255, 64}},
      {"without solid opacity the alpha stays whole", {0, 0, 0, 200}, 1, true, false, 0.5f, {255, 255, 255, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Template44Layer& layer = Picture("p", 9, 9, Vector3(0, 0, 0), Opaque(c.under), [&](Template44Layer& l) {
      l.hardEdges = c.hardEdges;
      l.solidBrushOpacity = c.solid;
      l.brushOpacity = c.opacity;
    });
    Step();
    // The colour's own alpha of 0.3 appears in none of the results; the alpha written comes from
    // the picture and the brush opacity.
    layer.SetColor(Color(c.paint, c.paint, c.paint, 0.3f));
    layer.brushWidth = 1;  // one pixel
    layer.PaintWithPenBrush(WorldOf(layer, 4, 4));
    EXPECT_EQ(Shown(layer, 4, 4), c.expected);
    EXPECT_EQ(Shown(layer, 3, 4), c.under) << "a brush of 1 paints one pixel";
    engine::Remove(&layer.object());
  }
}

TEST_F(Template44LayerTest, ResidentPixelsMatchTheWholeArrayCopyStrokeByStroke) {
  struct Case {
    const char* name;
    bool hardEdges;
    bool solid;
    float opacity;
    int w;
  };
  const std::vector<Case> cases = {
      {"blended", false, false, 1, 10},       {"hard edges", true, false, 1, 7},
      {"half opacity", false, true, 0.5f, 5}, {"a thin brush", false, false, 1, 2},
      {"invisible paint", false, true, 0, 6},
  };
  // Pixel points of strokes: slow and fast moves, edges, outside the picture and into the holes.
  const std::vector<std::vector<Vector2>> strokes = {
      {{10, 10}, {12, 11}, {13, 11}, {40, 30}, {95, 60}, {99, 99}, {120, 99}},
      {{35, 5}, {36, 20}, {37, 70}, {37, 70}},
      {{1, 45}, {60, 45}, {0, 0}, {5, 2}},
      {{-10, 50}, {-5, 52}, {3, 52}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Template44Layer& layer = Picture("p", 100, 100, Vector3(0, 0, 0), Banded(), [&](Template44Layer& l) {
      l.hardEdges = c.hardEdges;
      l.solidBrushOpacity = c.solid;
      l.brushOpacity = c.opacity;
    });
    Step();
    layer.SetColor(Color(0.9f, 0.3f, 0.6f, 1));
    layer.brushWidth = c.w;
    // Built after the first frame, because the opacity and the colour are read back from the
    // layer: without solid opacity it has set brushOpacity to 1 by then. The values follow the
    // order of the struct's fields.
    WholeArrayPainter oracle{layer.drawableTexture->GetPixels32(),
                             layer.originalPixelsColors,
                             100,
                             c.hardEdges,
                             layer.brushOpacity,
                             c.w,
                             layer.selectedColor};
    // The start may already have uploaded the texture, so just the difference is compared.
    const auto updatesBefore = layer.drawableTexture->updateCount();
    for (const auto& stroke : strokes) {
      // Both sides forget the last point together, so that no line joins one stroke to the next.
      layer.previous_drag_position = Vector2(0, 0);
      oracle.previous = Vector2(0, 0);
      for (const Vector2& p : stroke) {
        layer.PaintWithPenBrush(WorldOf(layer, p.x, p.y));
        oracle.Paint(p);
        // Compared after every point and stopped at the first difference; later points build on
        // the earlier ones and would fail as well.
        ASSERT_EQ(layer.drawableTexture->GetPixels32(), oracle.texture) << "at " << p.x << ", " << p.y;
      }
    }
    // Equal pixels are not enough: the layer must also upload once for each paint that changed
    // something visible, and not at all for the invisible paint.
    EXPECT_EQ(layer.drawableTexture->updateCount() - updatesBefore, static_cast<std::uint64_t>(oracle.uploads));
    engine::Remove(&layer.object());
  }
}

TEST_F(Template44LayerTest, ThinBrushesEndTheirSegments) {
  // Spacing is a third of the brush and at least a pixel: a brush under 3 pixels (a layer scaled above
  // 1.34, a small crayon) paints its segment and returns.
  for (int w : {0, 1, 2}) {
    SCOPED_TRACE(w);
    Template44Layer& layer =
        Picture("p", 60, 20, Vector3(0, 0, 0), Opaque({0, 0, 0, 255}), [](Template44Layer& l) { l.hardEdges = true; });
    Step();
    layer.SetColor(Color(1, 1, 1, 1));
    layer.ColourBetween(Vector2(5, 10), Vector2(50, 10), w, layer.selectedColor);
    layer.ColourBetween(Vector2(20, 10), Vector2(20, 10), w, layer.selectedColor);  // a zero-length step
    layer.ApplyMarkedPixelChanges();
    // A spacing of one pixel leaves no gaps, so the whole row from 5 to 50 is white for radius 1
    // and 2. Radius 0 finishes too but paints nothing.
    for (int x = 5; x <= 50; ++x) EXPECT_EQ(Shown(layer, x, 10).r, w == 0 ? 0 : 255) << x;
    engine::Remove(&layer.object());
  }
}

TEST_F(Template44LayerTest, PaintingOnlyTransparentPixelsKeepsThemAndUploadsNothing) {
  auto sound = engine::AudioClip::Create("draw", 1);
  Template44Layer& layer =
      Picture("p", 100, 100, Vector3(0, 0, 0), Banded(), [&](Template44Layer& l) { l.drawSound->audioClip = sound; });
  Vantor::Template44Tool& crayon = Crayon("crayon", Vector3(5, 0, 0), "255");
  Step();
  layer.activeTool = crayon.HandleAs<Vantor::Template44Tool>();
  layer.SetColor(Color(1, 0, 0, 1));
  layer.brushWidth = 5;
  const auto before = layer.drawableTexture->GetPixels32();
  const auto updates = layer.drawableTexture->updateCount();

  // Radius 5 around column 37 covers columns 33 to 41, all inside the band from 30 to 44, and the
  // second point moves straight down within it.
  layer.PaintWithPenBrush(WorldOf(layer, 37, 20));  // inside the transparent band
  layer.PaintWithPenBrush(WorldOf(layer, 37, 80));
  EXPECT_EQ(layer.drawableTexture->GetPixels32(), before);
  EXPECT_EQ(layer.drawableTexture->updateCount(), updates);
  EXPECT_FALSE(layer.audioSource->isPlaying());

  // Starts a new stroke, so the next point is not joined to the one at (37, 80).
  layer.previous_drag_position = Vector2(0, 0);
  layer.PaintWithPenBrush(WorldOf(layer, 20, 20));  // across the band into the opaque part
  layer.PaintWithPenBrush(WorldOf(layer, 60, 20));
  EXPECT_TRUE(layer.audioSource->isPlaying());
  for (int x = 30; x < 45; ++x) EXPECT_EQ(Shown(layer, x, 20).a, 0) << x;
  // Full red although hard edges are off: a segment of 40 pixels at a spacing of 1 is far longer
  // than one step, and such segments are not blended.
  EXPECT_EQ(Shown(layer, 50, 20), (Color32{255, 0, 0, 255}));
}

TEST_F(Template44LayerTest, TheFingerPaintsOnlyAfterAColourAndEachTouchStartsAStrokeOfItsOwn) {
  Template44Layer& layer =
      Picture("p", 200, 100, Vector3(0, 0, 0), Opaque(), [](Template44Layer& l) { l.hardEdges = true; });
  Step();
  Finger(WorldOf(layer, 50, 50), true);
  Step();
  // A second call with the finger still down is a move, not a new touch.
  Finger(WorldOf(layer, 60, 50), true);
  Step();
  Finger(WorldOf(layer, 60, 50), false);
  Step();
  EXPECT_EQ(Shown(layer, 50, 50), (Color32{255, 255, 255, 255})) << "no colour chosen yet";

  layer.SetColor(Color(0, 0, 1, 1));
  layer.brushWidth = 4;
  Finger(WorldOf(layer, 20, 50), true);
  Step();
  Finger(WorldOf(layer, 40, 50), true);
  Step();
  Finger(WorldOf(layer, 40, 50), false);
  Step();
  Finger(WorldOf(layer, 150, 50), true);  // a new touch far away
  Step();
  Finger(WorldOf(layer, 150, 50), false);
  Step();
  EXPECT_EQ(Shown(layer, 30, 50).b, 255) << "the first stroke's segment";
  EXPECT_EQ(Shown(layer, 150, 50).b, 255) << "the new touch's dab";
  // Column 95 lies midway between the end of the first stroke at 40 and the new touch at 150, so a
  // joining line would have covered it.
  EXPECT_EQ(Shown(layer, 95, 50).r, 255) << "no line joins the two strokes";
  // Lifting the finger put the mark back to its "no stroke" value.
  EXPECT_EQ(layer.previous_drag_position.x, 0);

  // Off every picture the stroke only ends.
  Finger(Vector3(-6, 4, 0), true);
  Step();
  EXPECT_EQ(layer.previous_drag_position.x, 0);
}

TEST_F(Template44LayerTest, TheMagicColourDriftsTowardItsTargetAndDrawsANewOneWhenThere) {
  Template44Layer& layer = Picture("p", 10, 10, Vector3(0, 0, 0), Opaque());
  Step();
  layer.isMagic = true;
  // From red toward yellow: green rises by m × 0.5 / 255 until it is capped at 1.
  layer.selectorMagicColor = 1;
  layer.selectedColor = Color(1, 0, 0, 1);
  layer.SetMagicColor(10);
  EXPECT_FLOAT_EQ(layer.selectedColor.g, 10 * 5.0f / 10 / 255);
  EXPECT_EQ(layer.selectedColor.r, 1);
  EXPECT_EQ(layer.selectorMagicColor, 1);
  // The step here would be 50 / 255, about 0.2, and carry green past 1, so it stops there.
  layer.selectedColor = Color(1, 0.99f, 0, 1);
  layer.SetMagicColor(100);
  EXPECT_EQ(layer.selectedColor.g, 1);
  // Above its target a channel falls by m × 0.2 / 255.
  layer.selectedColor = Color(1, 1, 0.5f, 1);
  layer.SetMagicColor(10);
  EXPECT_FLOAT_EQ(layer.selectedColor.b, 0.5f - 10 * 2.0f / 10 / 255);

  // At its target a new one is drawn; it moves on by one when the two together are too light.
  struct Case {
    const char* name;
    int at;     // the reached target's index
    int drawn;  // the index the random source gives
    int next;
  };
  const std::vector<Case> cases = {
      {"(1, 1, 0) to (0, 1, 1) advances", 1, 3, 4},
      {"(1, 0, 0) to (0, 1, 0) does not", 0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint64_t seed = 1;
    // Looks for a seed whose first draw is the index the case wants. The engine's source is then
    // seeded with it, so the layer's next draw is that same number.
    for (;; ++seed) {
      engine::RandomSource probe(seed);
      if (probe.Range(0, 5) == c.drawn) break;
    }
    engine->random().Seed(seed);
    const auto& t = Template44Layer::mainColors[static_cast<std::size_t>(c.at)];
    layer.selectorMagicColor = c.at;
    layer.selectedColor = Color(static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2]), 1);
    // With a speed of 0 the colour does not move, so a change of target can only come from having
    // reached the old one.
    layer.SetMagicColor(0);
    EXPECT_EQ(layer.selectorMagicColor, c.next);
  }
}

TEST_F(Template44LayerTest, TheMagicEffectFiresOnOneFrameInSix) {
  auto particles = engine::Object::Create("template_particles");
  auto* emitter = particles->AddComponent<ParticlesController>();
  particles->AddComponent<Kestrova::Particles::ParticlePresetController>()->AddSlot(
      Kestrova::Particles::ParticleSlot(Vantor::PlayObj::Event::CLICK, emitter->HandleAs<ParticlesController>()));
  Vantor::Template44& t = Scene();
  Template44Layer& layer = Picture("p", 200, 100, Vector3(0, 0, 0), Opaque());
  Step();
  ASSERT_TRUE(layer.magicColorEffect);
  // The emitter is hung on the layer's effect object, which is why moving that object moves the
  // particles.
  EXPECT_EQ(emitter->tParent.get(), layer.magicColorEffect.get());
  layer.SetColor(true);
  ASSERT_TRUE(layer.isMagic);
  (void)t;
  int fired = 0;
  for (int frame = 0; frame < 18; ++frame) {
    // Cleared before every frame, so that a true value afterwards means it fired in this one; 18
    // frames at one in six make 3.
    emitter->isPlaying = false;
    Finger(WorldOf(layer, 100 + frame, 50), true);
    Step();
    if (emitter->isPlaying) ++fired;
  }
  EXPECT_EQ(fired, 3);
  const Vector3 effect = layer.magicColorEffect->transform().position();
  // The last touch was at column 100 + 17 = 117; the tolerance of 0.02 is two pixels.
  EXPECT_NEAR(effect.x, WorldOf(layer, 117, 50).x, 0.02f) << "the effect follows the finger";
}

TEST_F(Template44LayerTest, ClearRestoresTheUnpaintedPictureAndKeepsTheColour) {
  Vantor::Template44& t = Scene();
  Template44Layer& a = Picture("a", 100, 100, Vector3(-2, 0, 0), Banded());
  Template44Layer& b = Picture("b", 100, 100, Vector3(2, 0, 0), Banded());
  Step();
  // One copy serves both layers, since they are made from the same pixels.
  const auto unpainted = a.drawableTexture->GetPixels32();
  for (Template44Layer* layer : {&a, &b}) {
    layer->SetColor(Color(0, 1, 0, 1));
    layer->PaintWithPenBrush(WorldOf(*layer, 20, 20));
    layer->PaintWithPenBrush(WorldOf(*layer, 80, 80));
    // Makes sure that there is paint to remove; otherwise the comparison after clearing would
    // prove nothing.
    ASSERT_NE(layer->drawableTexture->GetPixels32(), unpainted);
  }
  auto* clear = engine::Object::Find("btn_clear")->GetComponent<Vantor::PlayObj>();
  // The template gave the button its action during the first frame; calling it clears both layers
  // at once.
  ASSERT_TRUE(clear->onClick);
  clear->onClick();
  for (Template44Layer* layer : {&a, &b}) {
    EXPECT_EQ(layer->drawableTexture->GetPixels32(), unpainted);
    // Clearing makes a new texture, so the sprite has to be pointed at it too, or the old painting
    // would stay on screen.
    EXPECT_EQ(layer->spriteRender->sprite->texture(), layer->drawableTexture) << "the new copy is shown";
    EXPECT_EQ(layer->selectedColor.g, 1);
    EXPECT_TRUE(layer->colorSelected);
  }
  // Painting goes on on the new copy.
  a.previous_drag_position = Vector2(0, 0);
  a.PaintWithPenBrush(WorldOf(a, 50, 60));
  EXPECT_NE(a.drawableTexture->GetPixels32(), unpainted);
  (void)t;
}

TEST_F(Template44LayerTest, StartsWithTheUnpaintedCopyBehindAndItsStartColour) {
  Template44Layer& layer = Picture("p", 40, 20, Vector3(1, 2, 0), Opaque(), [](Template44Layer& l) {
    l.startColor = Color(0, 0, 1, 1);
    l.brushOpacity = 0.25f;  // not solid: forced to 1
  });
  Step();
  // Nobody has chosen a colour here: a start colour alone counts as a selection, so the finger can
  // paint at once.
  EXPECT_TRUE(layer.colorSelected);
  EXPECT_EQ(layer.selectedColor.b, 1);
  EXPECT_EQ(layer.brushOpacity, 1);
  engine::Object* copy = layer.originalTextureLayer.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "original_layer_texture");
  EXPECT_FLOAT_EQ(copy->transform().position().z, 0.001f);
  EXPECT_TRUE(copy->GetComponent<Vantor::PlayObj>()->shouldDrawIntoSmart);
  layer.GetComponent<Vantor::PlayObj>()->m_position = Vector3(3, -1, 0);
  Step(2);
  // Compared with where the layer stands after the frames, not with the 3 written above. The copy
  // keeps its own z, so it stays behind the painting.
  EXPECT_FLOAT_EQ(copy->transform().position().x, layer.transform().position().x) << "the copy follows x and y";
  EXPECT_FLOAT_EQ(copy->transform().position().z, 0.001f);
}

}  // namespace
