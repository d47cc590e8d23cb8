/*
 * Draws quads and meshes through the draw list onto a small headless surface and checks the pixels
 * read back. Tests queue world or screen draws, flush them with drawWorld or drawScreen, and then
 * sample the frame. The fixture gives each test a fresh surface cleared to black, with a camera
 * matched to its size, so a sample point can be worked out from world coordinates. Two short tests
 * cover refused surface sizes and material properties.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/SortingLayers.h"

namespace carom {
namespace {

// Pixels read back are packed red, green, blue, alpha from the highest byte down, so a shift by 24
// gives red and a shift by 8 gives blue.
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kBlack = 0x000000FF;

DrawList::Quad square(float x0, float y0, float x1, float y1, Rgba colour) {
  DrawList::Quad q;
  // Corners run around the rectangle, starting at (x0, y0) and moving along x first.
  q.corners[0] = {x0, y0};
  q.corners[1] = {x1, y0};
  q.corners[2] = {x1, y1};
  q.corners[3] = {x0, y1};
  q.colour = colour;
  return q;
}

class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = RenderSurface::create({.headless = true, .width = 64, .height = 32});
    ASSERT_NE(surface, nullptr);
    camera.orthographicSize = 1.0f;  // 4 x 2 world units over 64 x 32 pixels
    // Must match the surface. At 16 pixels per unit, world x lands on column 32 + 16x and world y
    // on row 16 - 16y, as rows count from the top.
    camera.screenWidth = 64;
    camera.screenHeight = 32;
    surface->clear(Rgba::black());
  }
  std::unique_ptr<RenderSurface> surface;
  CameraProjection camera;
  DrawList list;
};

TEST_F(DrawListTest, SortsWorldDrawsByLayerThenOrderThenSubmission) {
  const int front = SortingLayers::indexOf("Particles Front");
  // Submitted first and with the lower order, yet expected on top: the layer is compared before
  // the order.
  list.addWorldQuad(nullptr, square(-1, -1, 1, 1, {1, 0, 0, 1}), {front, -5});
  list.addWorldQuad(nullptr, square(-1, -1, 1, 1, {0, 0, 1, 1}), {SortingLayers::indexOf("Default"), 100});
  // Same key as each other: the later one wins.
  list.addWorldQuad(nullptr, square(1.5f, -1, 2, 1, {0, 0, 1, 1}), {0, 0});
  list.addWorldQuad(nullptr, square(1.5f, -1, 2, 1, {1, 0, 0, 1}), {0, 0});
  list.drawWorld(surface->sdl(), camera, ~0u);
  const PixelBuffer frame = surface->readPixels();
  EXPECT_EQ(frame.at(32, 16), kRed);
  // Column 62 is x = 1.875, inside the narrow pair. Column 4 is x = -1.75, which no quad covers.
  EXPECT_EQ(frame.at(62, 16), kRed);
  EXPECT_EQ(frame.at(4, 16), kBlack);
}

TEST_F(DrawListTest, CullingMaskAndScreenClipLimitWhatIsDrawn) {
  list.addWorldQuad(nullptr, square(-2, -1, 2, 1, {1, 0, 0, 1}), {}, 1u << 5);
  list.pushClip({0, 0, 16, 32});
  list.addScreenQuad(nullptr, square(0, 0, 64, 32, {0, 0, 1, 1}));
  // The clip is removed before anything is drawn, so the queued quad has to carry the clip it was
  // submitted under.
  list.popClip();
  list.drawWorld(surface->sdl(), camera, ~(1u << 5));
  list.drawScreen(surface->sdl(), 32);
  const PixelBuffer frame = surface->readPixels();
  EXPECT_EQ(frame.at(8, 16), kBlue);
  // Black here proves both limits at once: the masked quad would have left red and the unclipped
  // one blue.
  EXPECT_EQ(frame.at(40, 16), kBlack);
}

TEST_F(DrawListTest, FlipsTextureCoordinatesAndSurvivesResize) {
  // Created before the resize on purpose, since textures must still be usable after it.
  SDL_Texture* texture = SDL_CreateTexture(surface->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
  std::uint32_t pixels[16];
  for (int i = 0; i < 16; ++i) pixels[i] = i % 4 < 2 ? 0xFFFF0000 : 0xFF0000FF;  // red left, blue right
  SDL_UpdateTexture(texture, nullptr, pixels, 16);
  ASSERT_TRUE(surface->resize(32, 32));
  // The camera does not follow the surface by itself. At 32 pixels wide it shows 2 units across,
  // which the quad fills exactly.
  camera.screenWidth = 32;
  surface->clear(Rgba::black());
  DrawList::Quad q = square(-1, -1, 1, 1, Rgba::white());
  q.flipX = true;
  list.addWorldQuad(texture, q, {});
  list.drawWorld(surface->sdl(), camera, ~0u);
  const PixelBuffer frame = surface->readPixels();
  EXPECT_EQ(frame.width, 32);
  // Flipped, the red left half of the texture appears on the right.
  EXPECT_EQ(frame.at(4, 16), kBlue);
  EXPECT_EQ(frame.at(27, 16), kRed);
  // Released while the surface still exists, because SDL textures belong to their renderer.
  SDL_DestroyTexture(texture);
}

TEST_F(DrawListTest, DrawsEachRunOfOneTextureAndBlendTogether) {
  SDL_Texture* art = SDL_CreateTexture(surface->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
  std::uint32_t pixels[64];
  std::fill(std::begin(pixels), std::end(pixels), 0xFFFF0000);  // opaque red
  SDL_UpdateTexture(art, nullptr, pixels, 32);
  // Opaque art that does not blend by itself, which lets the faded quad below show that the list
  // chooses the blend mode.
  SDL_SetTextureBlendMode(art, SDL_BLENDMODE_NONE);
  // Two hundred small quads of one texture: one run. A faded quad of opaque art must blend, so it
  // starts a run of its own, and so does an untextured fill.
  for (int i = 0; i < 200; ++i) {
    // Sixteen columns, each 2 pixels wide, repeated along the bottom strip from x = -2 to 0.
    const float x = -2.0f + 0.125f * static_cast<float>(i % 16);
    list.addWorldQuad(art, square(x, -1, x + 0.125f, -0.75f, Rgba::white()), {});
  }
  list.addWorldQuad(art, square(-2, 0, 2, 1, {1, 1, 1, 0.5f}), {});
  list.addWorldQuad(nullptr, square(1, -0.25f, 2, 0, {0, 0, 1, 1}), {});
  surface->clear({0, 0, 1, 1});
  list.drawWorld(surface->sdl(), camera, ~0u);
  EXPECT_EQ(list.runCount(), 3u);
  EXPECT_EQ(list.geometryCalls(), 0u) << "the software renderer copies and fills rectangles";
  const PixelBuffer frame = surface->readPixels();
  EXPECT_EQ(frame.at(1, 30), kRed);
  // Row 4 is inside the faded quad. Half red over the blue background gives about 0x80 red and
  // 0x7F blue, with 2 allowed for rounding.
  const std::uint32_t faded = frame.at(32, 4);
  EXPECT_NEAR(static_cast<int>(faded >> 24), 0x80, 2) << std::hex << faded;
  EXPECT_NEAR(static_cast<int>((faded >> 8) & 0xFF), 0x7F, 2) << std::hex << faded;
  SDL_BlendMode own = SDL_BLENDMODE_INVALID;
  SDL_GetTextureBlendMode(art, &own);
  EXPECT_EQ(own, SDL_BLENDMODE_NONE) << "the texture keeps its own mode";
  SDL_DestroyTexture(art);
}

TEST_F(DrawListTest, BlendedMeshesBlendOverWhatIsUnderThemAndNowhereElse) {
  // A diamond of half-transparent red, its two triangles sharing an edge, over blue; a mesh of one
  // triangle laid over itself blends twice.
  const SDL_Color red{255, 0, 0, 128};
  const SDL_Vertex diamond[4] = {{{0, -1}, red, {}}, {{1, 0}, red, {}}, {{0, 1}, red, {}}, {{-1, 0}, red, {}}};
  // Both triangles use the edge from corner 0 to corner 2, the vertical line x = 0 between columns
  // 31 and 32.
  const int halves[6] = {0, 1, 2, 0, 2, 3};
  list.addWorldMesh(nullptr, diamond, halves, {});
  const SDL_Vertex corner[3] = {{{1.5f, 0.5f}, red, {}}, {{2, 0.5f}, red, {}}, {{2, 1}, red, {}}};
  const int twice[6] = {0, 1, 2, 0, 1, 2};
  list.addWorldMesh(nullptr, corner, twice, {});
  surface->clear({0, 0, 1, 1});
  list.drawWorld(surface->sdl(), camera, ~0u);
  const PixelBuffer frame = surface->readPixels();
  const auto near = [](std::uint32_t pixel, int r, int b) {
    return std::abs(static_cast<int>(pixel >> 24) - r) <= 2 && std::abs(static_cast<int>((pixel >> 8) & 0xFF) - b) <= 2;
  };
  EXPECT_TRUE(near(frame.at(32, 16), 128, 127)) << std::hex << frame.at(32, 16);
  // A gap along the edge would leave plain blue, and filling it twice would raise red to about
  // 191.
  EXPECT_TRUE(near(frame.at(31, 6), 128, 127) && near(frame.at(32, 6), 128, 127)) << "the shared edge is filled once";
  // This pixel is about x = -0.84, y = 0.84: within the diamond's bounding box but beyond its
  // slanted side, so a plain rectangle fill would fail here.
  EXPECT_EQ(frame.at(18, 2), kBlue) << "outside the diamond";
  // The second layer covers half of what the first left: red goes from 128 to about 191 and blue
  // from 127 to about 63.
  EXPECT_TRUE(near(frame.at(63, 7), 191, 63)) << std::hex << frame.at(63, 7);
}

TEST_F(DrawListTest, ArtShownAtItsOwnSizeLandsOnWholePixels) {
  SDL_Texture* art = SDL_CreateTexture(surface->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
  std::uint32_t pixels[16];
  for (int i = 0; i < 16; ++i) pixels[i] = i % 4 == 0 ? 0xFFFF0000 : 0xFF0000FF;  // a red first column
  SDL_UpdateTexture(art, nullptr, pixels, 16);
  // 16 pixels per unit: a quarter unit is the texture's own four pixels. Here it is 3.9 pixels
  // wide, a third of a pixel off the grid.
  const float off = 1.0f / 48.0f;
  list.addWorldQuad(art, square(off, off, 0.25f + off - 0.1f / 16.0f, 0.25f + off, Rgba::white()), {});
  list.drawWorld(surface->sdl(), camera, ~0u);
  const PixelBuffer frame = surface->readPixels();
  // Snapped to the grid, the art covers columns 32 to 35 and rows 12 to 15, one texel per pixel.
  // Column 36 must stay black, which shows it was not stretched or smeared.
  for (int y = 12; y < 16; ++y) {
    EXPECT_EQ(frame.at(32, y), kRed) << y;
    EXPECT_EQ(frame.at(33, y), kBlue) << y;
    EXPECT_EQ(frame.at(35, y), kBlue) << y;
    EXPECT_EQ(frame.at(36, y), kBlack) << y;
  }
  SDL_DestroyTexture(art);
}

TEST(RenderSurface, RefusesEmptySizes) {
  // Has to exist before the call so that the refusal is captured.
  Log::Capture log;
  EXPECT_EQ(RenderSurface::create({.headless = true, .width = 0, .height = 10}), nullptr);
  EXPECT_TRUE(log.contains("refused surface size 0x10"));
}

TEST(Material, ReadsKnownPropertiesAndKeepsUnknownOnes) {
  Material material;
  EXPECT_EQ(material.modulation(), Rgba::white());
  material.setFloat("_Alpha", 0.5f);
  material.setColor("_Color", {1, 0, 0, 1});
  material.setFloat("_Strength", 0.5f);
  material.setVector("_DeformDirection", {1, 2, 3, 4});
  const Rgba m = material.modulation();
  EXPECT_FLOAT_EQ(m.r, 1.0f);
  // The colour's green is 0, but a strength of 0.5 leaves it halfway from white. Red is 1 in both,
  // so it stays 1.
  EXPECT_FLOAT_EQ(m.g, 0.5f);
  EXPECT_FLOAT_EQ(m.a, 0.5f);
  // This property plays no part in the modulation checked above, yet it must remain readable with
  // its components in order.
  EXPECT_TRUE(material.hasProperty("_DeformDirection"));
  EXPECT_FLOAT_EQ(material.getVector("_DeformDirection")[3], 4.0f);
  // A property that was never set returns the caller's fallback.
  EXPECT_FLOAT_EQ(material.getFloat("_Missing", 7.0f), 7.0f);
}

}  // namespace
}  // namespace carom
