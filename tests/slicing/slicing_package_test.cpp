/*
 * Cuts painted pictures in a running engine and measures the results. A cutting test builds an
 * object from a sprite, steps the engine and then cuts, either directly with `Slicer::Cut` in
 * world coordinates or by moving a tool that a SlicingController follows. The pieces are judged by
 * area, outline, texture coordinates and the components they carry. The last two tests look at the
 * trail instead: how long a point lives and whether the trail shows up in a rendered image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/color_bytes.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/slicing/slice_geometry.h"
#include "engine/slicing/slice_input_source.h"
#include "engine/slicing/slice_trail.h"
#include "engine/slicing/slicing_controller.h"
#include "framework/movable_tool.h"
#include "slicing/slicing_fixture.h"

namespace {

using engine::Vector2;
using engine::slicing::SliceGeometry;
using engine::slicing::Slicer;
using engine::slicing::SlicingController;
using Pieces = Vantor::SliceableTemplate::Pieces;

// A component of the sliced object that its pieces must carry too.
class PieceMarker : public engine::Component {
  ENGINE_CLASS(PieceMarker, engine::Component)

 public:
  int value = 0;
  static void Describe(engine::ComponentBuilder<PieceMarker>& d) { d.Field("value", &PieceMarker::value); }
};
ENGINE_REGISTER_COMPONENT(PieceMarker);

// Sums half the absolute cross product of two edges per triangle, so winding does not matter: (0,
// 0), (1, 0), (0, 1) gives 0.5. Overlapping triangles count twice, so a mesh that covers an area
// twice shows up as too large a total.
float MeshArea(const engine::Mesh& mesh) {
  float area = 0;
  // Written as i + 2 < size because size - 2 would wrap around for an empty list.
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const auto& a = mesh.vertices[mesh.triangles[i]];
    const auto& b = mesh.vertices[mesh.triangles[i + 1]];
    const auto& c = mesh.vertices[mesh.triangles[i + 2]];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return area;
}

// The piece must be alive and carry a renderer with a mesh, as nothing is checked here. The
// reference is good only while that mesh exists.
const engine::Mesh& PieceMesh(const engine::Handle<engine::Object>& piece) {
  return *piece->GetComponent<engine::MeshRenderer>()->mesh;
}

class SlicingPackageTest : public SlicingTest {};

TEST_F(SlicingPackageTest, RectangleCutKeepsAreaAndTexels) {
  // 100 × 50 pixels: 1 × 0.5 units around the centre.
  Slicer* slicer = Cuttable("Box", Picture(100, 50, Coded));
  engine->Step(1.0f / 60);
  // The line slants upwards through x = 0.2 at y = 0. The piece on the left of its direction is
  // expected first, which the checks on pieces[0] and pieces[1] rely on.
  const Pieces pieces = slicer->Cut(Vector2(0.1f, -1), Vector2(0.3f, 1));
  ASSERT_EQ(pieces.size(), 2u);
  float total = 0;
  for (const auto& piece : pieces) {
    const engine::Mesh& mesh = PieceMesh(piece);
    ASSERT_TRUE(mesh.Problem().empty());
    total += MeshArea(mesh);
    // Every vertex reads the texel under it in the uncut picture.
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
      const auto& v = mesh.vertices[i];
      // Adding half the size gives units from the lower left corner; times 100 pixels a unit, over
      // the picture's width or height, gives the texture coordinate. A vertex at (0.2, 0.25) has
      // uv (0.7, 1).
      EXPECT_NEAR(mesh.uv[i].x, (v.x + 0.5f) * 100 / 100, 1e-5f);
      EXPECT_NEAR(mesh.uv[i].y, (v.y + 0.25f) * 100 / 50, 1e-5f);
    }
    EXPECT_EQ(piece->GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture(),
              slicer->virtualSpriteRenderer.texture);
  }
  EXPECT_NEAR(total, 0.5f, 1e-4f);
  // The left piece holds the left end of the box, the right one the right end.
  EXPECT_TRUE(
      SliceGeometry::Contains(pieces[0]->GetComponent<engine::PolygonCollider2D>()->paths(), Vector2(-0.45f, 0)));
  EXPECT_TRUE(
      SliceGeometry::Contains(pieces[1]->GetComponent<engine::PolygonCollider2D>()->paths(), Vector2(0.45f, 0)));
}

TEST_F(SlicingPackageTest, LineMissingTheOutlineCutsNothing) {
  Slicer* slicer = Cuttable("Box", Picture(100, 50, Coded));
  engine->Step(1.0f / 60);
  // The box reaches from y = -0.25 to 0.25, so this line passes above it. A miss must leave the
  // slicer usable and the picture visible.
  EXPECT_TRUE(slicer->Cut(Vector2(-2, 1), Vector2(2, 1)).empty());
  EXPECT_TRUE(slicer->cuttable());
  EXPECT_TRUE(slicer->object().GetComponent<engine::SpriteRenderer>()->enabled());
}

TEST_F(SlicingPackageTest, ConcaveOutlineCutIntoTwo) {
  // A U of 60 × 60 pixels: a 20-pixel notch from the top in the middle.
  Slicer* slicer = Cuttable("U", Picture(60, 60, [](int x, int y) {
                              const bool notch = x >= 20 && x < 40 && y >= 20;
                              return engine::Color32(200, 100, 50, notch ? 0 : 255);
                            }));
  engine->Step(1.0f / 60);
  ASSERT_TRUE(slicer->PrepareOutline());
  const float whole = SliceGeometry::Area(slicer->outline);
  // The square is 0.6 × 0.6 = 0.36 and the notch 0.2 × 0.4 = 0.08, which leaves 0.28.
  ASSERT_NEAR(whole, 0.36f - 0.08f, 1e-4f);
  // Across both arms, below the notch's floor: the arms' tips make one piece of two parts.
  const Pieces pieces = slicer->Cut(Vector2(-1, 0.15f), Vector2(1, 0.15f));
  ASSERT_EQ(pieces.size(), 2u);
  const auto& below = pieces[1]->GetComponent<engine::PolygonCollider2D>()->paths();
  const auto& above = pieces[0]->GetComponent<engine::PolygonCollider2D>()->paths();
  EXPECT_EQ(above.size(), 2u);
  EXPECT_NEAR(SliceGeometry::Area(above) + SliceGeometry::Area(below), whole, 1e-4f);
  EXPECT_NEAR(MeshArea(PieceMesh(pieces[0])) + MeshArea(PieceMesh(pieces[1])), whole, 1e-4f);
}

TEST_F(SlicingPackageTest, PiecesCarryColliderSlicerBodyAndCopiesAndAreAnnouncedOnce) {
  Slicer* slicer = Cuttable("Box", Picture(100, 50, Coded), engine::Vector3(1, 2, 0));
  slicer->object().AddComponent<PieceMarker>()->value = 42;
  auto* layer = slicer->object().GetComponent<TestSliceable>();
  int raised = 0;
  Pieces heard;
  layer->OnSliced += [&](const Pieces* list) {
    ++raised;
    // A failed ASSERT leaves only this lambda; `heard` then stays empty and the size check further
    // down ends the test.
    ASSERT_NE(list, nullptr);
    heard = *list;
  };
  engine->Step(1.0f / 60);
  const Pieces pieces = slicer->Cut(Vector2(1, 0), Vector2(1, 4));
  engine->Step(1.0f / 60);

  EXPECT_EQ(raised, 1);
  ASSERT_EQ(heard.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(heard[i], pieces[i]);
    engine::Object& piece = *pieces[i];
    EXPECT_NE(piece.GetComponent<engine::PolygonCollider2D>(), nullptr);
    auto* body = piece.GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gravityScale(), 0);
    auto* own = piece.GetComponent<Slicer>();
    ASSERT_NE(own, nullptr);
    // The pieces report to the layer of the object first sliced, which lets the handler above hear
    // the second cut as well.
    EXPECT_EQ(own->layer(), static_cast<engine::slicing::SliceableLayer*>(layer));
    EXPECT_EQ(own->GetRigidbody(), body);
    ASSERT_NE(piece.GetComponent<PieceMarker>(), nullptr);
    EXPECT_EQ(piece.GetComponent<PieceMarker>()->value, 42);
    EXPECT_EQ(piece.GetComponent<TestSliceable>(), nullptr);  // the layer stays one
  }
  // The sliced object stays for its layer, hidden and no longer cuttable.
  EXPECT_FALSE(layer->IsRemoved());
  EXPECT_FALSE(layer->object().GetComponent<engine::SpriteRenderer>()->enabled());
  // The slicer is gone from the object, so `slicer` must not be used from here on.
  EXPECT_EQ(layer->object().GetComponent<Slicer>(), nullptr);

  // Cutting a piece tells the same layer and removes the piece.
  Slicer* second = pieces[1]->GetComponent<Slicer>();
  // The right-hand piece spans x = 1 to 1.5 and y = 1.75 to 2.25, so a level line at y = 2.1
  // splits it.
  const Pieces again = second->Cut(Vector2(0, 2.1f), Vector2(3, 2.1f));
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(raised, 2);
  engine->Step(1.0f / 60);
  EXPECT_FALSE(pieces[1]);
}

// A tool whose working point sits one unit below it drives the controller.
TEST_F(SlicingPackageTest, ToolDrivenControllerCutsAlongTheToolsWorkingPoint) {
  Slicer* slicer = Cuttable("Box", Picture(100, 50, Coded));
  auto* layer = slicer->object().GetComponent<TestSliceable>();
  int raised = 0;
  layer->OnSliced += [&](const Pieces*) { ++raised; };
  auto knife = engine::Object::Create("Knife");
  knife->transform().SetPosition(engine::Vector3(-2, 1, 0));
  auto* tool = knife->AddComponent<Vantor::MovableTool>();
  tool->areaOffset = Vector2(0, -1);
  auto controllerObject = engine::Object::Create("Slicing");
  auto* controller = controllerObject->AddComponent<SlicingController>();
  controller->tool = tool->handle();
  engine->Step(1.0f / 60);

  // The knife itself passes a unit above the box: only its working point crosses it.
  tool->active = true;
  for (float x = -2; x <= 2.01f; x += 0.25f) {
    knife->transform().SetPosition(engine::Vector3(x, 1, 0));
    engine->Step(1.0f / 60);
    EXPECT_NEAR(controller->inputPoints[0].position.x, x, 1e-5f);
    EXPECT_NEAR(controller->inputPoints[0].position.y, 0, 1e-5f);
  }
  EXPECT_EQ(raised, 1);

  // Not dragged: the working point cuts nothing.
  tool->active = false;
  for (float x = 2; x >= -2; x -= 0.25f) {
    // The working point now runs at y = 0.2, still within the box's original top edge at 0.25, so
    // the path alone would not rule out a cut.
    knife->transform().SetPosition(engine::Vector3(x, 1.2f, 0));
    engine->Step(1.0f / 60);
  }
  EXPECT_EQ(raised, 1);
}

TEST_F(SlicingPackageTest, TrailPointsExpireByRealTimeWhileGameTimeIsFrozen) {
  engine->time().timeScale = 0;
  engine->Step(0.01f);
  engine::slicing::TrailPoint point(engine::slicing::SliceVector2(1, 2), 0.2f);
  engine->Step(0.1f);
  EXPECT_EQ(engine->time().deltaTime, 0);
  EXPECT_TRUE(point.Update());
  // Real time since the point was made is now 0.1 + 0.11 = 0.21 seconds, past its lifetime of 0.2;
  // at the check before, it was 0.1.
  engine->Step(0.11f);
  EXPECT_FALSE(point.Update());
  EXPECT_EQ(engine::slicing::SliceVector2::Distance(point.position(), engine::slicing::SliceVector2(4, 6)), 5.0f);
}

TEST_F(SlicingPackageTest, HeadlessRenderShowsTheTrailFollowingAFinger) {
  auto target = std::make_shared<engine::RenderTexture>(200, 200);
  camera->SetTargetTexture(target);
  camera->backgroundColor = engine::Color(0, 0, 0, 1);
  auto controllerObject = engine::Object::Create("Slicing");
  auto* controller = controllerObject->AddComponent<SlicingController>();
  engine->Step(1.0f / 60);
  ASSERT_FALSE(controller->linearTrail.trailRenderers.empty());
  engine::TrailRenderer* trail = controller->linearTrail.trailRenderers[0].get();
  // The camera shows 10 units over 200 pixels of height, so the trail is 10 pixels thick.
  trail->startWidth = trail->endWidth = 0.5f;

  // A finger drawn from (-3, 0) to (3, 0).
  for (float x = -3; x <= 3.01f; x += 0.5f) {
    const engine::Vector3 s = Screen(x, 0);
    engine->input().SetPointer(0, s.x, s.y, true);
    engine->Step(1.0f / 60);
  }
  const auto lit = [&](float x, float y) {
    // Viewport coordinates run from 0 to 1, so times 200 gives the texel: the world origin is at
    // (100, 100). Points passed in must lie inside the view.
    const engine::Vector3 s = camera->WorldToViewportPoint(engine::Vector3(x, y, 0));
    const engine::Color32 c = target->texels().At(static_cast<int>(s.x * 200), static_cast<int>(s.y * 200));
    return c.r > 128 && c.g > 128 && c.b > 128;
  };
  EXPECT_TRUE(lit(-1, 0));
  EXPECT_TRUE(lit(2, 0));
  EXPECT_FALSE(lit(0, 2));
  EXPECT_FALSE(lit(-4.5f, 0));
}

}  // namespace
