#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/render/SoftwareRectanglePainter.h"
#include "platform/render/TexturePixelStore.h"

namespace carom {
namespace {

constexpr std::uint32_t kOpaqueBlue = 0x0000FFFF;

// A w x h unit square turned by degrees about (cx, cy).
DrawList::Quad turned(float cx, float cy, float w, float h, float degrees, Rgba colour) {
  const float c = std::cos(degrees * 3.14159265f / 180.0f);
  const float s = std::sin(degrees * 3.14159265f / 180.0f);
  const float dx[4] = {-w / 2, w / 2, w / 2, -w / 2};
  const float dy[4] = {-h / 2, -h / 2, h / 2, h / 2};
  DrawList::Quad q;
  for (int i = 0; i < 4; ++i) q.corners[i] = {cx + dx[i] * c - dy[i] * s, cy + dx[i] * s + dy[i] * c};
  q.colour = colour;
  return q;
}

int largestChannelGap(std::uint32_t a, std::uint32_t b) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8)
    gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return gap;
}

// Art of the given size drawn blended, made from a pixel function and destroyed by whoever holds
// `textures`; its pixels are kept in the store when there is one.
SDL_Texture* artOf(RenderSurface& surface, TexturePixelStore* store, std::vector<SDL_Texture*>& textures, int width,
                   int height, const std::function<std::uint32_t(int, int)>& pixel) {
  SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) static_cast<std::uint32_t*>(art->pixels)[y * art->pitch / 4 + x] = pixel(x, y);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(surface.sdl(), art);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (store) store->keep(texture, art);
  SDL_FreeSurface(art);
  textures.push_back(texture);
  return texture;
}

// Two 8 x 8 pieces of art whose pixels are kept: one red on the left and half-clear green on the
// right, one opaque white with a clear corner. 16 pixels per unit over a 64 x 64 frame.
class SoftwarePaintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = RenderSurface::create({.headless = true, .width = 64, .height = 64});
    ASSERT_NE(surface, nullptr);
    camera.orthographicSize = 2.0f;
    camera.screenWidth = 64;
    camera.screenHeight = 64;
    halves = makeArt([](int x, int) { return x < 4 ? 0xFFFF0000u : 0x8000FF00u; });
    white = makeArt([](int x, int y) { return x + y < 3 ? 0u : 0xFFFFFFFFu; });
  }
  void TearDown() override {
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  }

  SDL_Texture* makeArt(const std::function<std::uint32_t(int, int)>& pixel, int side = 8, bool kept = true) {
    return artOf(*surface, kept ? &store : nullptr, textures, side, side, pixel);
  }

  // The frame after the draws, painted by our painters (with the store) or by SDL alone.
  PixelBuffer draw(const std::function<void(DrawList&)>& add, bool painted, std::size_t* paintedQuads = nullptr) {
    DrawList list;
    if (painted) list.setTexturePixels(&store);
    add(list);
    surface->clear({0, 0, 1, 1});
    list.drawWorld(surface->sdl(), camera, ~0u);
    list.drawScreen(surface->sdl(), camera.screenHeight);
    if (paintedQuads) *paintedQuads = list.paintedQuads();
    return surface->readPixels();
  }

  // The frame painted in place: our painters draw the frame's own pixels, SDL what they cannot. One
  // list draws every such frame, as the game's does over resizes.
  PixelBuffer drawFrame(const std::function<void(DrawList&)>& add, std::size_t* copiesBack = nullptr) {
    DrawList& list = frameDraws;
    list.clear();
    list.setTexturePixels(&store);
    add(list);
    const std::size_t copiesBefore = list.frameCopiesBack();
    EXPECT_TRUE(list.beginFrame(surface->sdl(), {0, 0, 1, 1}));
    list.drawWorld(surface->sdl(), camera, ~0u);
    list.drawScreen(surface->sdl(), camera.screenHeight);
    list.endFrame(surface->sdl());
    if (copiesBack) *copiesBack = list.frameCopiesBack() - copiesBefore;
    return surface->readPixels();
  }

  std::unique_ptr<RenderSurface> surface;
  CameraProjection camera;
  TexturePixelStore store;
  std::vector<SDL_Texture*> textures;
  DrawList frameDraws;
  SDL_Texture* halves = nullptr;
  SDL_Texture* white = nullptr;
};

TEST_F(SoftwarePaintingTest, PaintedArtLooksAsSdlDrawsItTurnedScaledTintedAndOverlapping) {
  struct Case {
    const char* name;
    float degrees;
    float size;
    Rgba tint;
  };
  const Case cases[] = {
      {"upright at its own size", 0.0f, 0.5f, Rgba::white()},
      {"upright scaled up", 0.0f, 1.75f, Rgba::white()},
      {"turned a little", 17.0f, 1.5f, Rgba::white()},
      {"turned and faded", 45.0f, 1.5f, {1, 1, 1, 0.5f}},
      {"turned and tinted", 120.0f, 1.25f, {1, 0.5f, 0.25f, 0.75f}},
  };
  for (const Case& c : cases) {
    // Each piece of art twice, the second overlapping the first.
    const auto add = [&](DrawList& list) {
      list.addWorldQuad(halves, turned(-0.5f, 0.0f, c.size, c.size, c.degrees, c.tint), {});
      list.addWorldQuad(white, turned(0.0f, 0.25f, c.size, c.size, c.degrees + 10.0f, c.tint), {});
      list.addWorldQuad(halves, turned(0.5f, -0.25f, c.size, c.size, -c.degrees, c.tint), {});
    };
    std::size_t paintedQuads = 0;
    const PixelBuffer ours = draw(add, true, &paintedQuads);
    const PixelBuffer sdls = draw(add, false);
    EXPECT_EQ(paintedQuads, 3u) << c.name;
    int apart = 0;
    int covered = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (sdls.at(x, y) != kOpaqueBlue) ++covered;
        if (largestChannelGap(ours.at(x, y), sdls.at(x, y)) > 3) ++apart;
      }
    }
    // Edges and texel borders may fall a pixel apart; nothing else may differ.
    const float side = c.size * 16.0f;
    EXPECT_GT(covered, 0) << c.name;
    EXPECT_LE(apart, static_cast<int>(3 * 4 * side)) << c.name << ": " << apart << " of " << covered;
    EXPECT_LE(largestChannelGap(ours.at(16, 32), sdls.at(16, 32)), 3) << c.name << std::hex << " " << ours.at(16, 32);
  }
}

TEST_F(SoftwarePaintingTest, PaintedArtKeepsItsPlaceAmongSdlsOwnDrawsAndClips) {
  const PixelBuffer frame = draw(
      [&](DrawList& list) {
        // Painted art, a large fill SDL draws over its left part, painted art over the fill.
        list.addWorldQuad(white, turned(0.0f, 0.0f, 2.0f, 2.0f, 30.0f, Rgba::white()), {0, 0});
        DrawList::Quad fill = turned(-1.0f, 0.0f, 2.0f, 4.0f, 0.0f, {0, 0, 0, 1});
        list.addWorldQuad(nullptr, fill, {0, 1});
        list.addWorldQuad(white, turned(-1.0f, 1.5f, 0.5f, 0.5f, 10.0f, Rgba::white()), {0, 2});
        // Painted screen art cut by its mask to the frame's right quarter.
        list.pushClip({48, 0, 16, 64});
        list.addScreenQuad(halves, turned(48.0f, 8.0f, 16.0f, 16.0f, 20.0f, Rgba::white()));
        list.popClip();
      },
      true);
  EXPECT_EQ(frame.at(40, 32), 0xFFFFFFFFu) << "the turned art right of the fill";
  EXPECT_EQ(frame.at(24, 32), 0x000000FFu) << "the fill over the art";
  EXPECT_EQ(frame.at(16, 8), 0xFFFFFFFFu) << "the art over the fill";
  EXPECT_EQ(frame.at(44, 56), kOpaqueBlue) << "the masked art left of its mask";
  EXPECT_NE(frame.at(52, 56), kOpaqueBlue) << "the masked art inside its mask";
}

TEST_F(SoftwarePaintingTest, LargeArtIsCopiedWithoutItsClearMarginsExactlyAsBefore) {
  ASSERT_TRUE(surface->resize(256, 256));
  camera.orthographicSize = 8.0f;
  camera.screenWidth = camera.screenHeight = 256;
  // 160 pixels of art, clear but for a half-clear block off its centre, shown at its own size and
  // mirrored: SDL copies it.
  SDL_Texture* sparse = makeArt(
      [](int x, int y) { return x >= 100 && x < 130 && y >= 20 && y < 40 ? 0x80FF8000u : 0u; }, 160);
  const auto add = [&](DrawList& list) {
    DrawList::Quad q = turned(0.0f, 0.0f, 10.0f, 10.0f, 0.0f, Rgba::white());
    q.flipX = true;
    list.addWorldQuad(sparse, q, {});
  };
  std::size_t paintedQuads = 1;
  const PixelBuffer trimmed = draw(add, true, &paintedQuads);
  const PixelBuffer whole = draw(add, false);
  EXPECT_EQ(paintedQuads, 0u);
  EXPECT_NE(whole.at(128 - 80 + 159 - 110, 128 - 80 + 30), kOpaqueBlue) << "the block, mirrored";
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) ASSERT_EQ(trimmed.at(x, y), whole.at(x, y)) << x << ", " << y;
  }
}

TEST_F(SoftwarePaintingTest, AFramePaintedInPlaceLooksAsSdlDrawsItAtEverySizeItIsResizedTo) {
  // 160 pixels of art with clear margins, and art whose pixels are not kept, so SDL draws it.
  SDL_Texture* sparse = makeArt([](int x, int y) { return x >= 20 && x < 130 && y >= 10 && y < 150 ? 0xC0FF8000u : 0u; },
                                160);
  SDL_Texture* unkept = makeArt([](int, int) { return 0xFFFF0000u; }, 8, false);
  const auto add = [&](DrawList& list) {
    // Large art mirrored at its own size, and again scaled; fills opaque and faded.
    DrawList::Quad mirrored = turned(-0.5f, 0.0f, 10.0f, 10.0f, 0.0f, Rgba::white());
    mirrored.flipX = true;
    list.addWorldQuad(sparse, mirrored, {0, 0});
    list.addWorldQuad(sparse, turned(1.0f, 0.5f, 3.3f, 2.7f, 0.0f, {1, 1, 1, 0.6f}), {0, 1});
    list.addWorldQuad(nullptr, turned(-1.5f, -1.5f, 1.0f, 1.0f, 0.0f, {0, 1, 0, 1}), {0, 2});
    list.addWorldQuad(nullptr, turned(1.5f, -1.5f, 1.0f, 1.0f, 0.0f, {1, 1, 0, 0.5f}), {0, 3});
    // SDL draws a textured mesh and unkept art amid painted art; painted art lies over both.
    const SDL_Vertex mesh[3] = {{{-1.8f, 1.0f}, {255, 255, 255, 255}, {0, 0}},
                                {{-0.2f, 1.0f}, {255, 255, 255, 255}, {1, 0}},
                                {{-1.0f, 1.9f}, {255, 255, 255, 255}, {0.5f, 1}}};
    static constexpr int kTriangle[3] = {0, 1, 2};
    list.addWorldMesh(halves, mesh, kTriangle, {0, 4});
    list.addWorldQuad(unkept, turned(0.5f, 1.5f, 1.0f, 0.5f, 0.0f, Rgba::white()), {0, 5});
    list.addWorldQuad(white, turned(0.5f, 1.25f, 0.5f, 0.5f, 30.0f, Rgba::white()), {0, 6});
    // Painted screen art cut by its mask.
    list.pushClip({40, 4, 20, 20});
    list.addScreenQuad(halves, turned(40.0f, 14.0f, 24.0f, 24.0f, 20.0f, Rgba::white()));
    list.popClip();
  };
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{64, 64}, Size{96, 40}, Size{40, 72}}) {
    ASSERT_TRUE(surface->resize(size.width, size.height) || size.width == 64);
    camera.screenWidth = size.width;
    camera.screenHeight = size.height;
    std::size_t copiesBack = 0;
    const PixelBuffer ours = drawFrame(add, &copiesBack);
    const PixelBuffer sdls = draw(add, false);
    EXPECT_GT(copiesBack, 0u) << "SDL drew amid the painted draws";
    int apart = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        ASSERT_EQ(ours.at(x, y) & 0xFF, 0xFFu) << "the frame stays opaque at " << x << ", " << y;
        if (largestChannelGap(ours.at(x, y), sdls.at(x, y)) > 3) ++apart;
      }
    }
    // Edges of turned and scaled art may fall a pixel apart; nothing else may differ.
    EXPECT_LE(apart, (size.width + size.height) * 2) << size.width << "x" << size.height;
  }
  // The painted art over SDL's unkept art, and SDL's art where the painted art leaves it.
  ASSERT_TRUE(surface->resize(64, 64));
  camera.screenWidth = camera.screenHeight = 64;
  const PixelBuffer frame = drawFrame(add);
  EXPECT_EQ(frame.at(40, 9), 0xFFFFFFFFu);
  EXPECT_EQ(frame.at(46, 6), 0xFF0000FFu);
}

// One scene's art on a headless target of its own, its pixels kept.
struct ArtTarget {
  explicit ArtTarget(int width, int height)
      : surface(RenderSurface::create({.headless = true, .width = width, .height = height})) {
    const auto art = [&](std::uint32_t colour, bool kept) {
      return artOf(*surface, kept ? &store : nullptr, textures, 8, 8,
                   [colour](int x, int) { return x < 2 ? 0x80FFFF00u : colour; });
    };
    green = art(0xFF00FF00u, true);
    unkept = art(0xFFFF0000u, false);
    // Opaque art, no two neighbouring pixels alike.
    const auto backdropArt = [&](int seed, int artWidth, int artHeight) {
      return artOf(*surface, &store, textures, artWidth, artHeight, [seed](int x, int y) {
        return 0xFF000000u | ((x * 7 + seed) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | ((x ^ y) & 0xFF);
      });
    };
    backdrop = backdropArt(0, width + 16, height + 16);
    // Too large to be painted as a quad: shown smaller, texel by texel.
    otherBackdrop = backdropArt(90, 520, 400);
  }
  ~ArtTarget() {
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  }
  std::unique_ptr<RenderSurface> surface;
  TexturePixelStore store;
  std::vector<SDL_Texture*> textures;
  SDL_Texture* green = nullptr;
  SDL_Texture* unkept = nullptr;
  SDL_Texture* backdrop = nullptr;
  SDL_Texture* otherBackdrop = nullptr;
};

// Frame after frame through one list, SDL's target holds exactly what a list drawing its first
// frame gives: where art moved away, where SDL drew art it cannot paint or art was cut by a mask,
// after SDL drew on or only cleared the target between frames, when the clear colour changes, and
// over opaque art behind everything that stays, moves, changes or goes.
TEST(SoftwareFrame, EachFrameAfterTheFirstLeavesExactlyItsOwnPixels) {
  constexpr int kWidth = 256;
  constexpr int kHeight = 192;
  ArtTarget kept(kWidth, kHeight);
  ArtTarget fresh(kWidth, kHeight);
  ASSERT_NE(kept.surface, nullptr);
  ASSERT_NE(fresh.surface, nullptr);
  CameraProjection camera;
  camera.orthographicSize = 6.0f;
  camera.screenWidth = kWidth;
  camera.screenHeight = kHeight;
  enum class Backdrop { none, still, moved, other, tinted };
  struct Frame {
    const char* name;
    float greenX, greenY;
    bool withUnkept;
    Rgba clear;
    enum class Between { nothing, sdlDraws, sdlClears } before;
    Backdrop backdrop;
  };
  using Between = Frame::Between;
  const Rgba grey{0.5f, 0.5f, 0.5f, 1};
  const Rgba blue{0, 0, 0.25f, 1};
  const Frame frames[] = {
      {"art, SDL's art under painted art", -5.0f, 3.0f, true, grey, Between::nothing, Backdrop::none},
      {"art moved, SDL's art gone", 4.0f, -2.0f, false, grey, Between::nothing, Backdrop::none},
      {"art moved again", 0.5f, 0.5f, false, grey, Between::nothing, Backdrop::none},
      {"after SDL drew on the target", -1.0f, 2.0f, false, grey, Between::sdlDraws, Backdrop::none},
      {"SDL's art back", -1.0f, 2.0f, true, grey, Between::nothing, Backdrop::none},
      {"after SDL only cleared the target", -1.0f, 2.0f, true, grey, Between::sdlClears, Backdrop::none},
      {"another clear colour", 6.0f, -4.0f, false, blue, Between::nothing, Backdrop::none},
      {"nothing drawn", 0.0f, 0.0f, false, blue, Between::nothing, Backdrop::none},
      {"a backdrop, SDL's art on it", -5.0f, 3.0f, true, blue, Between::nothing, Backdrop::still},
      {"the backdrop stays, art moved", 4.0f, -2.0f, false, blue, Between::nothing, Backdrop::still},
      {"the backdrop stays, SDL's art back", 4.0f, -2.0f, true, grey, Between::nothing, Backdrop::still},
      {"the backdrop stays, after SDL drew", -1.0f, 2.0f, false, grey, Between::sdlDraws, Backdrop::still},
      {"the backdrop stays, after SDL cleared", 0.5f, 0.5f, false, grey, Between::sdlClears, Backdrop::still},
      {"the backdrop moved", 6.0f, -4.0f, false, grey, Between::nothing, Backdrop::moved},
      {"another backdrop", -1.0f, 2.0f, false, grey, Between::nothing, Backdrop::other},
      {"the backdrop tinted", 0.5f, 0.5f, true, grey, Between::nothing, Backdrop::tinted},
      {"the tinted backdrop stays, art moved", -5.0f, 3.0f, false, grey, Between::nothing, Backdrop::tinted},
      {"the backdrop gone", 4.0f, -2.0f, false, grey, Between::nothing, Backdrop::none},
      {"the backdrop back", -5.0f, 3.0f, false, grey, Between::nothing, Backdrop::still},
  };
  const auto addBackdrop = [](DrawList& list, const ArtTarget& target, Backdrop backdrop) {
    // 16 pixels to a unit: edges past the target's, the first art at its own size.
    const float w = (kWidth + 16) / 16.0f;
    const float h = (kHeight + 16) / 16.0f;
    const DrawKey behind{-1, 0};
    switch (backdrop) {
      case Backdrop::none:
        return;
      case Backdrop::still:
        list.addWorldQuad(target.backdrop, turned(0.0f, 0.0f, w, h, 0.0f, Rgba::white()), behind);
        return;
      case Backdrop::moved:
        list.addWorldQuad(target.backdrop, turned(0.25f, -0.25f, w, h, 0.0f, Rgba::white()), behind);
        return;
      case Backdrop::other:
        list.addWorldQuad(target.otherBackdrop, turned(0.25f, -0.25f, w, h, 0.0f, Rgba::white()), behind);
        return;
      case Backdrop::tinted:
        list.addWorldQuad(target.otherBackdrop, turned(0.25f, -0.25f, w, h, 0.0f, {1, 0.5f, 0.75f, 1}), behind);
        return;
    }
  };
  const auto add = [](DrawList& list, const ArtTarget& target, const Frame& frame) {
    list.addWorldQuad(target.green, turned(frame.greenX, frame.greenY, 2.5f, 2.0f, 0.0f, Rgba::white()), {0, 0});
    list.addWorldQuad(target.green, turned(-frame.greenX, 1.0f, 1.5f, 1.5f, 35.0f, {1, 1, 1, 0.5f}), {0, 1});
    if (!frame.withUnkept) return;
    list.addWorldQuad(target.unkept, turned(3.0f, 3.0f, 4.0f, 2.0f, 0.0f, Rgba::white()), {0, 2});
    list.addWorldQuad(target.green, turned(3.5f, 3.0f, 1.0f, 1.0f, 0.0f, Rgba::white()), {0, 3});
    list.pushClip({200, 20, 40, 40});
    list.addScreenQuad(target.green, turned(210.0f, 40.0f, 30.0f, 30.0f, 20.0f, Rgba::white()));
    list.popClip();
  };
  const auto draw = [&](DrawList& list, ArtTarget& target, const Frame& frame) {
    SDL_Renderer* sdl = target.surface->sdl();
    list.clear();
    list.setTexturePixels(&target.store);
    addBackdrop(list, target, frame.backdrop);
    add(list, target, frame);
    EXPECT_TRUE(list.beginFrame(sdl, frame.clear));
    list.drawWorld(sdl, camera, ~0u);
    list.drawScreen(sdl, kHeight);
    list.endFrame(sdl);
    return target.surface->readPixels();
  };
  DrawList frameAfterFrame;
  for (const Frame& frame : frames) {
    if (frame.before != Between::nothing) kept.surface->clear(Rgba::white());
    if (frame.before == Between::sdlDraws) {
      DrawList sdlOnly;
      sdlOnly.addWorldQuad(kept.unkept, turned(-4.0f, -3.0f, 5.0f, 4.0f, 0.0f, Rgba::white()), {});
      sdlOnly.drawWorld(kept.surface->sdl(), camera, ~0u);
    }
    const PixelBuffer ours = draw(frameAfterFrame, kept, frame);
    DrawList first;
    const PixelBuffer right = draw(first, fresh, frame);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) wrong += ours.at(x, y) != right.at(x, y) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0) << frame.name;
  }
}

// A window on the software fallback renderer: the renderer draws into the window's own surface,
// with no target texture to take the painted pixels.
TEST(SoftwareFrame, PaintsARenderersOwnSurfaceAndKeepsSdlsDrawsInTheirPlace) {
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 80, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
  ASSERT_NE(renderer, nullptr);
  TexturePixelStore store;
  const auto art = [&](std::uint32_t colour, bool kept) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, colour);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (kept) store.keep(texture, pixels);
    SDL_FreeSurface(pixels);
    return texture;
  };
  SDL_Texture* green = art(0xFF00FF00u, true);
  SDL_Texture* red = art(0xFFFF0000u, false);
  {
    DrawList list;
    list.setTexturePixels(&store);
    const auto rectangle = [](float x0, float y0, float x1, float y1) {
      DrawList::Quad q;
      q.corners[0] = {x0, y0};
      q.corners[1] = {x1, y0};
      q.corners[2] = {x1, y1};
      q.corners[3] = {x0, y1};
      return q;
    };
    // Screen pixels, y up: green, SDL's red over its right half, green again over the red's right.
    list.addScreenQuad(green, rectangle(0, 0, 40, 48));
    list.addScreenQuad(red, rectangle(20, 0, 60, 48));
    list.addScreenQuad(green, rectangle(50, 0, 70, 48));
    ASSERT_TRUE(list.beginFrame(renderer, Rgba::black()));
    list.drawScreen(renderer, 48);
    list.endFrame(renderer);
    EXPECT_GT(list.frameCopiesBack(), 0u);
  }
  const auto at = [&](int x, int y) { return static_cast<const std::uint32_t*>(window->pixels)[y * window->pitch / 4 + x]; };
  for (const auto& [x, colour] : {std::pair{10, 0xFF00FF00u}, {30, 0xFFFF0000u}, {55, 0xFF00FF00u}, {75, 0xFF000000u}}) {
    EXPECT_EQ(at(x, 24), colour) << x;
  }
  SDL_DestroyTexture(green);
  SDL_DestroyTexture(red);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(window);
}

// A see-through fill lays exactly what blending its colour over each pixel in turn lays, however
// its width falls against the blocks it is laid in, and leaves every pixel around it as it was.
TEST(SoftwareRectanglePainter, ASeeThroughFillLaysWhatBlendingItsColourPixelByPixelLays) {
  constexpr int kWidth = 48;
  constexpr int kHeight = 6;
  // Premultiplied pixels, no two neighbours alike, some of them partly clear.
  const auto under = [](int x, int y) {
    const std::uint32_t alpha = 128 + static_cast<std::uint32_t>((x * 37 + y * 11) % 128);
    const std::uint32_t channel = static_cast<std::uint32_t>(x * 53 + y * 29) % (alpha + 1);
    return alpha << 24 | channel << 16 | (alpha - channel) << 8 | channel / 2;
  };
  const SDL_Color colour{200, 90, 30, 100};
  const std::uint32_t premultiplied = SoftwareCanvas::premultiplied(0x64C85A1Eu);
  for (const int left : {0, 5}) {
    for (const int width : {1, 3, 4, 7, 8, 9, 12, 15, 16, 17, 33, 43}) {
      SoftwareCanvas canvas;
      ASSERT_TRUE(canvas.begin(kWidth, kHeight));
      std::vector<std::uint32_t> expected;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) canvas.row(y)[x] = under(x, y);
        expected.insert(expected.end(), canvas.row(y), canvas.row(y) + kWidth);
      }
      const std::vector<std::uint32_t> colours(static_cast<std::size_t>(width), premultiplied);
      for (int y = 1; y <= 3; ++y) {
        SoftwareCanvas::blendSpan(expected.data() + y * kWidth + left, colours.data(), width);
      }
      SoftwareRectanglePainter::fill(canvas, {static_cast<float>(left), 1.0f, static_cast<float>(width), 3.0f},
                                     colour, false);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          ASSERT_EQ(canvas.row(y)[x], expected[static_cast<std::size_t>(y * kWidth + x)])
              << "at " << x << ", " << y << " of a fill " << width << " wide from " << left;
        }
      }
    }
  }
}

}  // namespace
}  // namespace carom
