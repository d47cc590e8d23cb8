/*
 * Checks that a store which keeps a texture's pixels for software painting still lets SDL draw
 * that texture when it has to. The first test draws kept art blended, then with added light, and
 * compares the latter with an ordinary texture made from the same surface, watching when the
 * store's drawable copy appears and goes. The second covers a surface in a format the store
 * doesn't keep.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/DrawList.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/TexturePixelStore.h"

namespace carom {
namespace {

// An axis-aligned w x h quad centred on (cx, cy).
DrawList::Quad rectangleAround(float cx, float cy, float w, float h) {
  DrawList::Quad quad;
  quad.corners[0] = {cx - w / 2, cy - h / 2};
  quad.corners[1] = {cx + w / 2, cy - h / 2};
  quad.corners[2] = {cx + w / 2, cy + h / 2};
  quad.corners[3] = {cx - w / 2, cy + h / 2};
  quad.colour = Rgba::white();
  return quad;
}

int widestChannelGap(std::uint32_t a, std::uint32_t b) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8)
    gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return gap;
}

TEST(TexturePixelStore, ArtIsHeldOnceAndCopiedForSdlOnlyWhenSdlDrawsIt) {
  auto surface = RenderSurface::create({.headless = true, .width = 32, .height = 32});
  ASSERT_NE(surface, nullptr);
  // Opaque red on the left, see-through greens on the right (where the copy's straight alpha is
  // worked back from the kept premultiplied pixels), a clear top row.
  SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t alpha = 0x20u + 0x1Du * static_cast<std::uint32_t>(x + y);
      static_cast<std::uint32_t*>(art->pixels)[y * art->pitch / 4 + x] = y == 0  ? 0u
                                                                         : x < 4 ? 0xFFFF0000u
                                                                                 : (alpha << 24) | 0x0000C040u;
    }
  }
  TexturePixelStore store;
  SDL_Texture* held = store.make(surface->sdl(), art);
  // plain never enters the store, so what SDL draws from it is the reference for the store's copy.
  SDL_Texture* plain = SDL_CreateTextureFromSurface(surface->sdl(), art);
  SDL_FreeSurface(art);
  ASSERT_NE(held, nullptr);
  const SDL_Point size = TexturePixelStore::sizeOf(&store, held);
  EXPECT_EQ(std::pair(size.x, size.y), std::pair(8, 6));
  ASSERT_NE(store.find(held), nullptr);
  EXPECT_EQ(store.find(held)->argb.size(), 48u);

  // Each call sets the texture's blend mode and draws from a fresh list over cleared blue. The 8 x
  // 6 art is doubled in size and covers x from 8 to 24 and y from 10 to 22.
  const auto drawn = [&](SDL_Texture* texture, SDL_BlendMode blend, TexturePixelStore* pixels) {
    SDL_SetTextureBlendMode(texture, blend);
    DrawList list;
    list.setTexturePixels(pixels);
    list.addScreenQuad(texture, rectangleAround(16.0f, 16.0f, 16.0f, 12.0f));
    surface->clear({0, 0, 1, 1});
    list.drawScreen(surface->sdl(), 32);
    return surface->readPixels();
  };
  drawn(held, SDL_BLENDMODE_BLEND, &store);
  EXPECT_EQ(store.drawableCopies(), 0u) << "blended art is painted from the kept picture";
  // Added light is drawn by SDL itself, from a copy that looks as the art did.
  const PixelBuffer fromCopy = drawn(held, SDL_BLENDMODE_ADD, &store);
  EXPECT_EQ(store.drawableCopies(), 1u);
  const PixelBuffer fromArt = drawn(plain, SDL_BLENDMODE_ADD, nullptr);
  int widest = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) widest = std::max(widest, widestChannelGap(fromCopy.at(x, y), fromArt.at(x, y)));
  }
  // Working straight alpha back from rounded premultiplied values can cost a step, so one is
  // allowed.
  EXPECT_LE(widest, 1);
  // Pixel (12, 16) lies 4.5 / 2 = 2.25 texels across and 6.5 / 2 = 3.25 down the art, among the
  // opaque reds; (20, 16) lies in column 6, among the greens.
  EXPECT_EQ(fromCopy.at(12, 16), fromArt.at(12, 16)) << "opaque art exactly";
  EXPECT_NE(fromCopy.at(20, 16), 0x0000FFFFu) << "the see-through art is there";

  drawn(held, SDL_BLENDMODE_ADD, &store);
  EXPECT_EQ(store.drawableCopies(), 1u) << "the copy is made once";
  // Forgetting drops both the kept picture and the copy but leaves held itself, which the test
  // still has to destroy.
  store.forget(held);
  EXPECT_EQ(store.drawableCopies(), 0u);
  EXPECT_EQ(store.find(held), nullptr);
  SDL_DestroyTexture(held);
  SDL_DestroyTexture(plain);
}

TEST(TexturePixelStore, SurfacesItCannotKeepGetAnOrdinaryTexture) {
  auto surface = RenderSurface::create({.headless = true, .width = 8, .height = 8});
  ASSERT_NE(surface, nullptr);
  SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32);
  TexturePixelStore store;
  SDL_Texture* texture = store.make(surface->sdl(), art);
  SDL_FreeSurface(art);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(store.find(texture), nullptr);
  // With nothing kept, the texture stands for itself, and its size can still be asked through the
  // store.
  EXPECT_EQ(store.drawable(texture), texture);
  const SDL_Point size = TexturePixelStore::sizeOf(&store, texture);
  EXPECT_EQ(std::pair(size.x, size.y), std::pair(5, 3));
  SDL_DestroyTexture(texture);
}

}  // namespace
}  // namespace carom
