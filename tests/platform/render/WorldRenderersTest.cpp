/*
 * Draws sprites, meshes, lines and trails through a RenderSystem without a window and reads back
 * single pixels to check place, colour and draw order. The fixture holds a TestGame, the render
 * system added to it and one orthographic camera. Tests change component fields, call frame(),
 * which steps the game and then captures, and compare the result. The pixel positions all rest on
 * a scale of 16 pixels a unit, so a change to the frame or camera size moves them.
 */
#include <gtest/gtest.h>

#include "platform/capture/FrameCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Pixels read as 0xRRGGBBAA, so this is opaque black, the colour expected wherever nothing is
// drawn.
constexpr std::uint32_t kBlack = 0x000000FF;

// A 64 x 64 headless frame seeing world units -2..2 on both axes.
class WorldRenderersTest : public ::testing::Test {
 protected:
  WorldRenderersTest()
      : render(game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 64, .height = 64})) {
    GameObject* eye = GameObject::create("Main Camera");
    eye->setTag("MainCamera");
    camera = eye->addComponent<Camera>();
    // Half the visible height: 4 units over 64 pixels give 16 pixels a unit. World (x, y)
    // therefore lands on captured pixel (32 + 16x, 32 - 16y), with rows counted downwards.
    camera->orthographicSize = 2.0f;
  }
  PixelBuffer frame() {
    game.step();
    return render.capture();
  }
  // Declared before render, because members are initialised in declaration order and render is
  // obtained from game.
  TestGame game;
  RenderSystem& render;
  Camera* camera = nullptr;
};

TEST_F(WorldRenderersTest, SpritesSortTintFlipAndFollowTheirTransform) {
  VectorImageLibrary& art = render.vectorImages();
  ASSERT_TRUE(art.add(
      "halves",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
      R"(<rect width="50" height="100" fill="#ff0000"/><rect x="50" width="50" height="100" fill="#00ff00"/></svg>)"));
  GameObject* a = GameObject::create("a");
  auto* sprite = a->addComponent<SpriteRenderer>();
  sprite->sprite = Sprite::fromVector(art.find("halves"), 50.0f);  // 2 x 2 units
  sprite->sortingOrder = 2;
  GameObject* b = GameObject::create("b");
  auto* cover = b->addComponent<SpriteRenderer>();  // plain 1 x 1 quad
  cover->color = {0, 0, 1, 1};
  cover->sortingOrder = 1;

  // The art covers columns 16 to 48 and the quad 24 to 40, so red and green at 24 and 40 mean that
  // order 2 is drawn over order 1.
  PixelBuffer f = frame();
  EXPECT_EQ(f.at(24, 32), 0xFF0000FFu);
  EXPECT_EQ(f.at(40, 32), 0x00FF00FFu);
  EXPECT_EQ(f.at(4, 4), kBlack);

  sprite->flipX = true;
  cover->sortingOrder = 3;
  a->transform()->setPosition({-1, 0, 0});
  // The art now covers columns 0 to 32 with green on the left. Column 30 would be red, but the
  // quad has moved up to order 3 and hides it.
  f = frame();
  EXPECT_EQ(f.at(12, 32), 0x00FF00FFu);
  EXPECT_EQ(f.at(30, 32), 0x0000FFFFu);

  sprite->material().setFloat("_Alpha", 0.0f);
  // A property the material does not know must do no harm to the draw.
  sprite->material().setFloat("_Unheard", 3.0f);
  f = frame();
  EXPECT_EQ(f.at(12, 32), kBlack);
  // Flipping, moving and fading over three frames reuse the one rasterised image.
  EXPECT_EQ(render.vectorTextures().rasterisations(), 1u);
}

TEST_F(WorldRenderersTest, BitmapSpritesTakeTheirSizeFromTheFile) {
  PixelBuffer image;
  image.width = image.height = 4;
  for (int i = 0; i < 16; ++i) image.rgba.insert(image.rgba.end(), {0, 0, 255, 255});
  const auto path = game.dataFolder() / "blue.png";
  ASSERT_TRUE(FrameCapture::savePng(image, path));
  auto* sprite = GameObject::create("bitmap")->addComponent<SpriteRenderer>();
  sprite->sprite = Sprite::fromBitmap(path.string(), {}, 4.0f);  // one unit across
  auto* missing = GameObject::create("missing")->addComponent<SpriteRenderer>();
  missing->sprite = Sprite::fromBitmap((game.dataFolder() / "none.png").string());
  Log::Capture log;
  PixelBuffer f = frame();
  // A second frame, so that the count below shows a failed load being reported once and not once a
  // frame.
  frame();
  EXPECT_EQ(sprite->drawnSize(), Vector2(1, 1));
  EXPECT_EQ(f.at(32, 32), 0x0000FFFFu);
  EXPECT_EQ(f.at(44, 32), kBlack);
  EXPECT_EQ(log.count("cannot load"), 1u);
}

TEST_F(WorldRenderersTest, MeshesLinesAndCameraCulling) {
  GameObject* m = GameObject::create("mesh");
  auto* mesh = m->addComponent<MeshRenderer>();
  mesh->mesh.vertices = {{-2, -2}, {0, -2}, {0, 0}, {-2, 0}};
  mesh->mesh.colors = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
  mesh->mesh.triangles = {0, 1, 2, 0, 2, 3};
  GameObject* l = GameObject::create("line");
  l->setLayer(3);
  auto* line = l->addComponent<LineRenderer>();
  line->positions = {{0, 1}, {2, 1}};
  line->startWidth = line->endWidth = 0.5f;
  line->startColor = line->endColor = {0, 1, 0, 1};

  PixelBuffer f = frame();
  EXPECT_EQ(f.at(8, 56), 0xFF0000FFu);   // lower left quarter
  EXPECT_EQ(f.at(48, 16), 0x00FF00FFu);  // the line at y = 1
  EXPECT_EQ(f.at(48, 4), kBlack);

  // Bit 3 is the line's layer; clearing it hides the line from this camera.
  camera->cullingMask = ~(1u << 3);
  // Index 9 is past the four vertices and also leaves seven indices, which is no whole number of
  // triangles. The whole mesh is then left out, its good triangles included.
  mesh->mesh.triangles.push_back(9);
  Log::Capture log;
  f = frame();
  EXPECT_EQ(f.at(48, 16), kBlack);
  EXPECT_EQ(f.at(8, 56), kBlack);
  EXPECT_TRUE(log.contains("mesh on \"mesh\" is malformed"));
}

TEST_F(WorldRenderersTest, AMaterialsTilingAndDotFillDrawALineAsDots) {
  auto* line = GameObject::create("dots")->addComponent<LineRenderer>();
  line->positions = {{-2, 0}, {0, 0}, {2, 0}};
  line->startWidth = line->endWidth = 0.5f;
  line->startColor = line->endColor = {0, 1, 0, 1};
  Material& material = line->material();
  // Four repeats over the 4-unit line make periods of one unit, counted along the whole line and
  // not anew at the middle point. The fill is the share of each period drawn, so 0.5 gives 8
  // pixels on and 8 off.
  material.setVector(LineRenderer::kTiling, {4, 1, 0, 0});
  material.setFloat(LineRenderer::kDotFill, 0.5f);
  PixelBuffer f = frame();
  // Dots on [-2, -1.5], [-1, -0.5], [0, 0.5], [1, 1.5]; 16 pixels a unit.
  for (const int x : {4, 20, 36, 52}) EXPECT_EQ(f.at(x, 32), 0x00FF00FFu) << x;
  for (const int x : {12, 28, 44, 60}) EXPECT_EQ(f.at(x, 32), kBlack) << x;

  material.setFloat(LineRenderer::kDotFill, 1.0f);
  f = frame();
  for (const int x : {12, 28, 44, 60}) EXPECT_EQ(f.at(x, 32), 0x00FF00FFu) << "a full fill is a plain line";
}

TEST_F(WorldRenderersTest, TrailsFadeAfterTheirTime) {
  GameObject* mover = GameObject::create("mover");
  auto* trail = mover->addComponent<TrailRenderer>();
  trail->time = 0.1f;
  for (int i = 0; i < 4; ++i) {
    mover->transform()->setPosition({-1.5f + i * 0.3f, 0, 0});
    game.step();
  }
  EXPECT_EQ(trail->positionCount(), 4);
  // A step is 1/60 s. The four points above span under 0.07 s and are all within the trail's 0.1
  // s, while ten more steps take about 0.17 s and outlast them.
  game.step(10);
  EXPECT_LE(trail->positionCount(), 1);
}

TEST_F(WorldRenderersTest, ResizeRaisesResolutionChangedAndMovesTheProjection) {
  int seen = 0;
  // Packs both sizes into one number, 320064 for 32 x 64, so a single comparison checks width,
  // height and their order.
  const auto connection = Screen::resolutionChanged().connect([&](int w, int h) { seen = w * 10000 + h; });
  render.resize(32, 64);
  // The handler writes to a local, so it is disconnected before that local goes away.
  Screen::resolutionChanged().disconnect(connection);
  EXPECT_EQ(seen, 32 * 10000 + 64);
  EXPECT_EQ(Screen::width(), 32);
  // Screen points count y upwards, unlike captured rows: x is 16 + 16 = 32 and y is 32 + 16 = 48.
  const Vector3 s = camera->worldToScreenPoint({1, 1, 7});
  EXPECT_NEAR(s.x, 32.0f, 1e-3f);  // 16 pixels per unit either way
  EXPECT_NEAR(s.y, 48.0f, 1e-3f);
  EXPECT_FLOAT_EQ(s.z, 7.0f);
}

}  // namespace
}  // namespace carom
