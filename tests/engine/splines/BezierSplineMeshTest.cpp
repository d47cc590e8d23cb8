/*
 * Checks the ribbon mesh built along a Bezier spline: its vertex and triangle counts, round caps,
 * partial ranges, colour and hand-over to a renderer. The fixture puts the ribbon on a child of
 * the spline's object, so an update without an argument can find the spline above it. Tests change
 * the ribbon's public settings and then rebuild, either through UpdateMesh or through the setter
 * for the partial range. Counts are compared with those of an earlier build where the exact number
 * of sections may vary.
 */
#include <gtest/gtest.h>

#include "engine/logging/KDebug.h"
#include "engine/splines/BezierSpline.h"
#include "engine/splines/BezierSplineMesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class BezierSplineMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    GameObject* root = GameObject::create("path");
    spline = root->addComponent<BezierSpline>();
    // Reset and AddPoint leave seven control points at x = 1 to 7, a straight line that makes the
    // expected positions easy to state.
    spline->Reset();
    spline->AddPoint();
    ribbon = GameObject::create("ribbon", root->transform())->addComponent<BezierSplineMesh>();
  }
  void TearDown() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  // Cross-sections of a ribbon without caps.
  static std::size_t sections(const SplineMeshData& mesh) { return mesh.vertices.size() / 2; }

  TestGame test;
  BezierSpline* spline = nullptr;
  BezierSplineMesh* ribbon = nullptr;
};

TEST_F(BezierSplineMeshTest, RibbonHasTwoVerticesPerSectionAndTwoTrianglesPerGap) {
  ribbon->roundEnds = false;
  ribbon->UpdateMesh();
  ASSERT_TRUE(ribbon->mesh());
  const SplineMeshData& mesh = *ribbon->mesh();
  EXPECT_EQ(mesh.name, "SplineMesh");
  EXPECT_GE(sections(mesh), 101u);
  EXPECT_LE(sections(mesh), 102u);
  // The section count may be 101 or 102, so the triangles are derived from the measured one: 101
  // sections have 100 gaps and 200 triangles.
  EXPECT_EQ(mesh.triangleCount(), 2 * (sections(mesh) - 1));
  EXPECT_EQ(mesh.normals.size(), mesh.vertices.size());
  EXPECT_EQ(mesh.colors.size(), mesh.vertices.size());
  // A straight spline along x: each section spans y = ±width, first at x = 1, last at x = 7.
  EXPECT_NEAR(mesh.vertices[0].x, 1.0f, 1e-5f);
  EXPECT_NEAR(mesh.vertices[0].y, 0.5f, 1e-5f);
  EXPECT_NEAR(mesh.vertices[1].y, -0.5f, 1e-5f);
  EXPECT_NEAR(mesh.vertices.back().x, 7.0f, 1e-5f);
  // The one child is the ribbon itself; building a mesh adds no objects under the spline.
  EXPECT_EQ(spline->transform()->childCount(), 1u);
  // No spline was passed in, so the ribbon looked it up and kept it.
  EXPECT_EQ(ribbon->spline.get(), spline);
}

TEST_F(BezierSplineMeshTest, EachCapAddsAFanOfVertices) {
  ribbon->roundEnds = false;
  ribbon->UpdateMesh(spline);
  const std::size_t ribbonVertices = ribbon->mesh()->vertices.size();
  const std::size_t ribbonTriangles = ribbon->mesh()->triangleCount();

  ribbon->roundEnds = true;
  ribbon->roundEndVertexCount = 30;
  ribbon->UpdateMesh(spline);
  // A setting of 30 gives 31 vertices and 29 triangles per cap, so two caps add 62 and 58.
  EXPECT_EQ(ribbon->mesh()->vertices.size(), ribbonVertices + 2 * 31);
  EXPECT_EQ(ribbon->mesh()->triangleCount(), ribbonTriangles + 2 * 29);
  // The end cap's arc reaches one width past the last knot along the spline.
  float furthest = 0.0f;
  for (const Vector3& v : ribbon->mesh()->vertices) furthest = std::max(furthest, v.x);
  // The last knot is at 7 and the width is 0.5. The tolerance is loose because an arc vertex need
  // not fall exactly on the tip.
  EXPECT_NEAR(furthest, 7.5f, 1e-2f);

  // A partial range caps only the ends that are the spline's own unless asked to cap both.
  ribbon->renderPartialSpline = true;
  ribbon->roundPartialEnds = false;
  // The setter rebuilds the mesh itself, so no UpdateMesh call follows.
  ribbon->SetPartialSplineValues(0.0f, 0.5f);
  const std::size_t partialVertices = ribbon->mesh()->vertices.size();
  // Sections add vertices in pairs, so an odd total means exactly one cap: the one at 0, while the
  // cut at 0.5 stays flat.
  EXPECT_EQ(partialVertices % 2, 1u);  // one cap of 31
}

TEST_F(BezierSplineMeshTest, ABackwardRangeIsRefusedAndKeepsTheOldMesh) {
  ribbon->UpdateMesh(spline);
  const std::size_t before = ribbon->mesh()->vertices.size();
  Log::Capture log;
  ribbon->renderPartialSpline = true;
  ribbon->SetPartialSplineValues(0.6f, 0.4f);
  // The refused values are still stored, which is why the range keeps reporting itself invalid
  // after the call.
  EXPECT_FALSE(ribbon->PartialSplineValuesAreValid());
  EXPECT_TRUE(log.contains("[BezierSplineMesh] The partial spline values are configured incorrectly."));
  EXPECT_EQ(ribbon->mesh()->vertices.size(), before);
}

TEST_F(BezierSplineMeshTest, ColourGoesOnEveryVertexAndTheRendererDrawsTheRibbon) {
  MeshRenderer* renderer = ribbon->gameObject()->addComponent<MeshRenderer>();
  ribbon->UpdateMesh();
  // The colour is set after the mesh was built and must reach both the ribbon's data and the
  // renderer's copy without another UpdateMesh.
  ribbon->SetMeshColor({1, 0, 0, 1});
  for (const Color& c : ribbon->mesh()->colors) EXPECT_EQ(c, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(renderer->mesh.valid());
  EXPECT_EQ(renderer->mesh.vertices.size(), ribbon->mesh()->vertices.size());
  EXPECT_EQ(renderer->mesh.triangles, ribbon->mesh()->triangles);
  EXPECT_EQ(renderer->mesh.colors.front(), (Rgba{1, 0, 0, 1}));
}

TEST_F(BezierSplineMeshTest, WithoutASplineAboveNothingIsBuilt) {
  Log::Capture log;
  BezierSplineMesh* lonely = GameObject::create("lonely")->addComponent<BezierSplineMesh>();
  lonely->UpdateMesh();
  EXPECT_TRUE(log.contains("[BezierSplineMesh] Could not find an associated BezierSpline"));
  // The missing spline is reported and the mesh stays null, so callers have to check it before
  // use.
  EXPECT_FALSE(lonely->mesh());
}

TEST_F(BezierSplineMeshTest, StartingSplineBuildsItsMeshes) {
  GameObject* other = GameObject::create("other");
  BezierSpline* fresh = other->addComponent<BezierSpline>();
  fresh->Reset();
  BezierSplineMesh* listed = other->addComponent<BezierSplineMesh>();
  fresh->meshes.emplace_back(listed);
  EXPECT_FALSE(listed->mesh());
  // Listing a ribbon in meshes builds nothing yet. The spline's first frame does that and also
  // sets the ribbon's spline reference.
  test.step();
  ASSERT_TRUE(listed->mesh());
  EXPECT_EQ(listed->spline.get(), fresh);
}

}  // namespace
}  // namespace carom
