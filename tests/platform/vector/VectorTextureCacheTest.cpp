/*
 * Checks the path from SVG text to a texture: a document rasterises itself to a surface, the
 * texture cache decides at which size that happens and when a texture is used again, and the
 * library finds documents by name. The cache tests count rasterisations, so every draw in them
 * adds to a running total that later checks build on. Frames are numbered by the tests through
 * beginFrame, and art counts as at rest only after kFramesToRest consecutive frames at one size.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/render/TexturePixelStore.h"
#include "platform/vector/SvgDocument.h"
#include "platform/vector/VectorImageLibrary.h"
#include "platform/vector/VectorTextureCache.h"

namespace carom {
namespace {

constexpr const char* kHalfRed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";

std::uint32_t pixel(SDL_Surface* s, int x, int y) {
  // The pitch is in bytes, so y * pitch is divided by four to index 32-bit pixels; x is already in
  // pixels.
  return static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
}

TEST(SvgDocument, RasterisesAtTheAskedSizeWithStraightAlpha) {
  auto document = SvgDocument::fromText("half", kHalfRed);
  ASSERT_NE(document, nullptr);
  EXPECT_FLOAT_EQ(document->width(), 20.0f);
  EXPECT_FLOAT_EQ(document->height(), 10.0f);
  SDL_Surface* s = document->rasterise(40, 20);
  ASSERT_NE(s, nullptr);
  // The red rect covers half the width, so at 40 pixels column 5 is opaque red and column 35 is
  // fully transparent.
  EXPECT_EQ(pixel(s, 5, 10), 0xFFFF0000u);
  EXPECT_EQ(pixel(s, 35, 10) >> 24, 0u);
  // The anti-aliased edge keeps full red, only its alpha drops.
  SDL_FreeSurface(s);
  // At 41 pixels the rect ends at 20.5, so column 20 is partly covered. Premultiplied colour would
  // lower red together with alpha; straight alpha leaves red at 255.
  s = document->rasterise(41, 20);
  const std::uint32_t edge = pixel(s, 20, 10);
  EXPECT_GT(edge >> 24, 0u);
  EXPECT_LT(edge >> 24, 255u);
  EXPECT_EQ((edge >> 16) & 0xFF, 255u);
  SDL_FreeSurface(s);
}

TEST(SvgDocument, ListsItsFillColoursInDocumentOrder) {
  // The last literal uses the delimiter svg because url(#g) is followed by a quote, and that pair
  // would end a plain raw string. Fills count from attributes and from style alike, while the
  // stroke and the url fill are left out of the list.
  auto document = SvgDocument::fromText(
      "fills", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)"
               R"(<rect width="2" height="2" fill="#FF0000"/><circle r="1" style="stroke:#00ff00;fill:#00f"/>)"
               R"svg(<rect width="1" height="1" fill="url(#g)"/></svg>)svg");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->fillColors(), (std::vector<Rgba>{{1, 0, 0, 1}, {0, 0, 1, 1}}));
}

TEST(SvgDocument, BrokenTextAndSizesAreLoggedNotFatal) {
  Log::Capture log;
  EXPECT_EQ(SvgDocument::fromText("broken", "<svg"), nullptr);
  auto document = SvgDocument::fromText("half", kHalfRed);
  EXPECT_EQ(document->rasterise(0, 10), nullptr);
  EXPECT_EQ(document->rasterise(100000, 10), nullptr);
  EXPECT_TRUE(log.contains("\"broken\" is not a usable SVG"));
  // Both the zero side and the side of 100000 count here, one message for each refused call.
  EXPECT_EQ(log.count("refused to rasterise"), 2u);
}

TEST(VectorTextureCache, ArtLargerThanARasterIsMadeAtTheLargestSizeInstead) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    Log::Capture log;
    VectorTextureCache cache(renderer);
    auto document = SvgDocument::fromText("wall", kHalfRed);
    // The asked height is above the limit, so both sides have to shrink together: the ratio stays
    // near 363 / 6889, about 0.053.
    SDL_Texture* tall = cache.texture(*document, 363, 6889);
    ASSERT_NE(tall, nullptr);
    int width = 0, height = 0;
    SDL_QueryTexture(tall, nullptr, nullptr, &width, &height);
    EXPECT_LE(height, SvgDocument::kMaxSide);
    EXPECT_NEAR(static_cast<double>(width) / height, 363.0 / 6889.0, 0.01);
    EXPECT_FALSE(log.contains("refused to rasterise"));
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST(VectorTextureCache, RasterisesOncePerDocumentSteppedSizeAndTint) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    VectorTextureCache cache(renderer);
    auto document = SvgDocument::fromText("half", kHalfRed);
    SDL_Texture* first = cache.texture(*document, 100, 50);
    // 100 and 100.5 both step up to 108, so all ten draws share the first texture.
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(cache.texture(*document, 100.5f, 50), first);
    EXPECT_EQ(cache.rasterisations(), 1u);
    EXPECT_NE(cache.texture(*document, 100, 50, {0, 0, 1, 1}), first);
    EXPECT_NE(cache.texture(*document, 200, 100), first);
    // One raster for the plain art, one for the blue tint and one for the larger size.
    EXPECT_EQ(cache.rasterisations(), 3u);
    // A document replaced under its name is rasterised afresh, even if it reuses the old memory.
    VectorImageLibrary library;
    // The two texts are identical, so only the replacement itself can cause the second raster,
    // which brings the total from three to five.
    library.add("swap", kHalfRed);
    cache.texture(*library.find("swap"), 10, 10);
    library.add("swap", kHalfRed);
    cache.texture(*library.find("swap"), 10, 10);
    EXPECT_EQ(cache.rasterisations(), 5u);
    int w = 0, h = 0;
    SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
    EXPECT_GE(w, 100);
    EXPECT_LT(w, 120);
  }
  // A side that is not on a step goes up to the next one, so 109 becomes 128 while 108 stays as it
  // is.
  for (const auto& [wanted, stepped] : {std::pair{1.0f, 1}, {2.0f, 2}, {100.0f, 108}, {108.0f, 108}, {109.0f, 128}}) {
    EXPECT_EQ(VectorTextureCache::steppedSide(wanted), stepped) << wanted;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST(VectorTextureCache, ArtAtRestGetsItsExactSizeAndTweensKeepTheSteppedOnes) {
  constexpr const char* kFullBlue =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
      R"(<rect x="0" y="0" width="20" height="10" fill="#0000ff"/></svg>)";
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    VectorTextureCache cache(renderer);
    auto half = SvgDocument::fromText("half", kHalfRed);
    auto full = SvgDocument::fromText("full", kFullBlue);
    const auto sizeOf = [](SDL_Texture* texture) {
      int w = 0, h = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
      return std::pair{w, h};
    };
    const auto blendOf = [](SDL_Texture* texture) {
      SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
      SDL_GetTextureBlendMode(texture, &mode);
      return mode;
    };
    std::uint64_t frame = 0;
    SDL_Texture* shown = nullptr;
    // Until the last of these frames the art is drawn from the stepped 108 by 54 texture; on the
    // last it gets its own size, with 100.4 rounded to 100.
    for (int drawn = 0; drawn < VectorTextureCache::kFramesToRest; ++drawn) {
      cache.beginFrame(++frame);
      shown = cache.texture(*full, 100.4f, 50);
      if (drawn + 1 < VectorTextureCache::kFramesToRest) {
        EXPECT_EQ(sizeOf(shown), (std::pair{108, 54}));
      }
    }
    EXPECT_EQ(sizeOf(shown), (std::pair{100, 50}));
    EXPECT_EQ(blendOf(shown), SDL_BLENDMODE_NONE) << "no transparent pixel";
    cache.beginFrame(++frame);
    // 100 and 100.4 round to the same whole size, so this small change does not disturb the rest.
    // The two rasters so far are the stepped and the exact one.
    EXPECT_EQ(cache.texture(*full, 100, 50), shown);
    EXPECT_EQ(cache.rasterisations(), 2u);
    EXPECT_EQ(cache.size(), 1u) << "the stepped texture went when the art came to rest";

    // A size tweened a little every frame stays on the stepped textures, and so does one asked for
    // in frames that are not running.
    for (int step = 0; step < 30; ++step) {
      cache.beginFrame(++frame);
      EXPECT_EQ(blendOf(cache.texture(*half, 60.0f + step * 0.5f, 30)), SDL_BLENDMODE_BLEND);
    }
    // Thirty widths from 60 to 74.5 may cost at most two new rasters, on top of the two made for
    // the blue art.
    EXPECT_LE(cache.rasterisations(), 2u + 2u);
    const std::size_t before = cache.rasterisations();
    for (int drawn = 0; drawn < 5; ++drawn) {
      // Going up by two leaves a gap between the numbered frames, so the unchanged size never
      // gathers the consecutive frames that rest needs.
      frame += 2;
      cache.beginFrame(frame);
      EXPECT_EQ(sizeOf(cache.texture(*half, 100, 50)), (std::pair{108, 54}));
    }
    EXPECT_EQ(cache.rasterisations(), before + 1);

    // A stepped texture another draw of the frame holds stays when art of its size comes to rest.
    SDL_Texture* tweened = nullptr;
    // The loop runs one frame beyond the rest of the 200.4 draw, so the last pass can see that the
    // moving draw still gets the same stepped texture after the exact one was made.
    for (int drawn = 0; drawn <= VectorTextureCache::kFramesToRest; ++drawn) {
      cache.beginFrame(++frame);
      SDL_Texture* stepped = cache.texture(*full, 200.0f + drawn * 0.9f, 100);
      if (tweened) {
        EXPECT_EQ(stepped, tweened);
      }
      tweened = stepped;
      cache.texture(*full, 200.4f, 100);
    }
    // One of the three is from the loop with frame gaps, one is the stepped texture both draws
    // share and one is the exact size of the resting draw.
    EXPECT_EQ(cache.rasterisations(), before + 3);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST(VectorTextureCache, PaintedArtInMotionIsScaledFromATextureItHasWhenNearInSize) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    TexturePixelStore pixels;
    // With a pixel store the first texture is made at the exact size at once, without a stepped
    // one before it. The store is declared before the cache and so outlives it.
    VectorTextureCache cache(renderer, &pixels);
    auto half = SvgDocument::fromText("half", kHalfRed);
    std::uint64_t frame = 0;
    SDL_Texture* rest = nullptr;
    for (int drawn = 0; drawn < VectorTextureCache::kFramesToRest; ++drawn) {
      cache.beginFrame(++frame);
      rest = cache.texture(*half, 100, 50);
    }
    ASSERT_EQ(cache.rasterisations(), 1u) << "made at the size first shown";
    // A punch out to 1.15 and back and a shrink are drawn from the art at rest; a squash, which
    // the art's own proportions would not show, and a tinted copy are not.
    for (const float scale : {1.05f, 1.1f, 1.15f, 1.1f, 1.05f, 1.0f, 0.9f, 0.75f}) {
      cache.beginFrame(++frame);
      EXPECT_EQ(cache.texture(*half, 100 * scale, 50 * scale), rest) << scale;
    }
    EXPECT_EQ(cache.rasterisations(), 1u);
    cache.beginFrame(++frame);
    // 95 by 55 has a ratio of about 1.73 where the art has 2, so scaling the resting texture would
    // show the wrong shape.
    EXPECT_NE(cache.texture(*half, 95, 55), rest);
    cache.beginFrame(++frame);
    EXPECT_NE(cache.texture(*half, 110, 55, {0, 0, 1, 1}), rest);
    // Too far from any texture it has: a stepped one, which then serves the sizes near it.
    cache.beginFrame(++frame);
    SDL_Texture* large = cache.texture(*half, 150, 75);
    EXPECT_NE(large, rest);
    cache.beginFrame(++frame);
    EXPECT_EQ(cache.texture(*half, 160, 80), large);
    // The four are the resting texture, the squashed one, the tinted one and the large one; 160 by
    // 80 is served by the one made for 150 by 75.
    EXPECT_EQ(cache.rasterisations(), 4u);
    // Art that comes to rest at a new size gets it exactly.
    for (int drawn = 0; drawn < VectorTextureCache::kFramesToRest; ++drawn) {
      cache.beginFrame(++frame);
      rest = cache.texture(*half, 104, 52);
    }
    const SDL_Point size = TexturePixelStore::sizeOf(&pixels, rest);
    EXPECT_EQ(std::pair(size.x, size.y), std::pair(104, 52));
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST(VectorImageLibrary, LoadsTheArtFolderByName) {
  VectorImageLibrary library;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(CAROM_ASSETS "/art")) {
    files += entry.path().extension() == ".svg" ? 1 : 0;
  }
  // Without this an empty folder would pass, as zero files would equal zero loaded.
  EXPECT_GT(files, 0);
  EXPECT_EQ(library.loadFolder(CAROM_ASSETS "/art"), files);  // every art file is usable
  Log::Capture log;
  EXPECT_EQ(library.find("no-such-art"), nullptr);
  EXPECT_TRUE(log.contains("no vector image named \"no-such-art\""));
  EXPECT_FALSE(library.add("bad", "not svg"));
  EXPECT_FALSE(library.contains("bad"));
}

}  // namespace
}  // namespace carom
