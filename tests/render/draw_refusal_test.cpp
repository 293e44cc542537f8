/*
 * Drives the rasterizer and its draw list with seven kinds of invalid input and checks how each is
 * refused. A table pairs every bad call with the text its refusal must contain. One loop gives
 * each case a fresh target, rasterizer and list, runs the call, then checks that no fragment was
 * counted and that exactly one line was logged. The log is shared state from the fixture, so the
 * loop empties it before each call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/rasterizer.h"
#include "render_fixture.h"

using namespace engine;

namespace {

class DrawRefusalTest : public RenderFixture {};

// A bad draw call draws (or records) nothing and says on one line what was refused and what to do
// instead.
TEST_F(DrawRefusalTest, ABadDrawCallDrawsNothingAndNamesTheWayOut) {
  const RasterVertex quad[4] = {
      {0, 0, 0, 0, kWhite32}, {4, 0, 1, 0, kWhite32}, {4, 4, 1, 1, kWhite32}, {0, 4, 0, 1, kWhite32}};
  struct Case {
    const char* name;
    std::function<void(Rasterizer&, DrawList&, const Material&)> draw;
    std::string refused, wayOut;
  };
  // Cases keep only a raw pointer to this mask in their state, so it has to outlive the loop that
  // runs them.
  const ColorBuffer smallMask(2, 2, kWhite32);
  const Case cases[] = {
      {"indices that are not whole triangles",
       [&](Rasterizer& r, DrawList&, const Material& m) {
         const std::uint32_t indices[4] = {0, 1, 2, 0};  // the first triangle is whole: still nothing
         r.DrawTriangles(quad, indices, m);
       },
       "4 indices are not whole triangles", "three vertex indices per triangle"},
      {"an index past the vertices",
       [&](Rasterizer& r, DrawList&, const Material& m) {
         const std::uint32_t indices[3] = {0, 1, 4};
         r.DrawTriangles(quad, indices, m);
       },
       "triangle index out of range (4 vertices)", "below the vertex count"},
      {"a recorded list with the same indices",
       [&](Rasterizer& r, DrawList& list, const Material& m) {
         // One whole triangle plus two spare indices. Adding and drawing together may log only one
         // line, so the refusal must not be repeated by the second call.
         const std::uint32_t indices[5] = {0, 1, 2, 0, 2};
         list.AddTriangles(quad, indices, m);
         r.Draw(list, 1);
       },
       "5 indices are not whole triangles", "three vertex indices per triangle"},
      {"a material whose shader is not registered",
       [&](Rasterizer& r, DrawList&, const Material&) { r.DrawTriangles(quad, {}, Material("Test/NoSuchShader")); },
       "shader 'Test/NoSuchShader' is not registered", "ShaderRegistry::Register"},
      {"a state without a shader",
       [&](Rasterizer& r, DrawList&, const Material&) { r.DrawTriangle(quad[0], quad[1], quad[2], RasterState{}); },
       "Rasterizer.DrawTriangle: the state has no shader", "Rasterizer::StateFor"},
      {"a state without a shader, recorded",
       [&](Rasterizer& r, DrawList& list, const Material&) {
         // The refused triangle must not enter the list, so drawing the list afterwards has
         // nothing to complain about and the log stays at one line.
         list.Add(quad[0], quad[1], quad[2], RasterState{});
         EXPECT_TRUE(list.items().empty());
         r.Draw(list, 1);
       },
       "DrawList.Add: the state has no shader", "Rasterizer::StateFor"},
      {"a mask of another size than the target",
       [&](Rasterizer& r, DrawList&, const Material& m) {
         // Starting from the state of a usable material leaves the mask size as the only thing
         // wrong with this call.
         RasterState state = Rasterizer::StateFor(m);
         state.mask = &smallMask;
         r.DrawTriangle(quad[0], quad[1], quad[2], state);
       },
       "the mask is 2x2, the target 4x4", "a mask of the target's size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logged.clear();
    ColorBuffer target(4, 4, kClear32);
    Rasterizer rasterizer(target);
    DrawList list;
    const Material material;
    c.draw(rasterizer, list, material);
    EXPECT_EQ(rasterizer.fragmentCount(), 0u);
    EXPECT_EQ(target.At(0, 0), kClear32);
    // Stops here if the count is wrong, because the checks below index the first entry.
    ASSERT_EQ(logged.size(), 1u);
    // The added comma pins the sentence order: the refusal comes first and the advice follows it,
    // as in "4 indices are not whole triangles, ...".
    EXPECT_NE(logged[0].find(c.refused + ", "), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(": "), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(c.wayOut), std::string::npos) << logged[0];
  }
}

}  // namespace
