/*
 * Checks a software painter of textured, tinted quads against a slow reference worked out for each
 * pixel on its own. The fixture keeps small generated pictures in a store, lays a repeatable
 * background on a canvas, paints one quad over it, then asks expected which colours may stand at
 * each pixel and counts those more than one step off. Since background depends only on the
 * canvas's size, it serves both to fill the canvas and to recall what lay beneath. Further tests
 * cover the marking of changed tiles, the opaque flag and the span blends.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderSurface.h"
#include "platform/render/SoftwareQuadPainter.h"

namespace carom {
namespace {

constexpr int kTargetWidth = 48;
constexpr int kTargetHeight = 40;

std::uint32_t channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// x * f / 255 rounded to the nearest, the way the canvas's blends must come out.
std::uint32_t timesOver255(std::uint32_t x, std::uint32_t f) { return (x * f * 2 + 255) / 510; }

// A premultiplied colour laid over a premultiplied pixel, channel by channel.
std::uint32_t over(std::uint32_t pixel, std::uint32_t colour) {
  std::uint32_t out = 0;
  // No channel can carry into the next as long as colour is premultiplied: its channels are at
  // most its alpha a, and the pixel's share is at most 255 - a, so the sum stays within 255.
  for (int shift = 0; shift < 32; shift += 8)
    out |= (channel(colour, shift) + timesOver255(channel(pixel, shift), 255 - (colour >> 24))) << shift;
  return out;
}

// A premultiplied texel under a tint, as SDL modulates it: each channel by its tint and the tint's
// alpha.
std::uint32_t tinted(std::uint32_t texel, SDL_Color tint) {
  // The factors stand in blue, green, red, alpha order to match shifts 0, 8, 16 and 24. Alpha is
  // scaled by 255 where the others have a tint channel, so all four share the divisor 65025 = 255
  // * 255, and adding 32512 rounds to the nearest. A red of 200 under red 100 and alpha 128 gives
  // 200 * 12800 = 2560000, which comes out as 39.
  const std::uint32_t by[4] = {std::uint32_t{tint.b} * tint.a, std::uint32_t{tint.g} * tint.a,
                               std::uint32_t{tint.r} * tint.a, std::uint32_t{tint.a} * 255u};
  std::uint32_t out = 0;
  for (int i = 0; i < 4; ++i) out |= ((channel(texel, i * 8) * by[i] + 32512u) / 65025u) << (i * 8);
  return out;
}

int gap(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(static_cast<int>(channel(a, shift)) - static_cast<int>(channel(b, shift))));
  return most;
}

// Corners run from the top left to the top right, bottom right and bottom left as the quad lies
// unturned, and uv follows the same order. expected takes corner 0 as the origin and corners 1 and
// 3 as the ends of two sides, so another order would break it.
struct Quad {
  std::array<SDL_FPoint, 4> corners;
  std::array<SDL_FPoint, 4> uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
};

Quad upright(float x, float y, float w, float h) { return {{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}}}; }

Quad turned(float cx, float cy, float w, float h, float degrees) {
  const float c = std::cos(degrees * 3.14159265f / 180.0f), s = std::sin(degrees * 3.14159265f / 180.0f);
  const float dx[4] = {-w / 2, w / 2, w / 2, -w / 2}, dy[4] = {-h / 2, -h / 2, h / 2, h / 2};
  Quad q;
  for (int i = 0; i < 4; ++i) q.corners[i] = {cx + dx[i] * c - dy[i] * s, cy + dx[i] * s + dy[i] * c};
  return q;
}

Quad withUv(Quad q, float u0, float v0, float u1, float v1) {
  q.uv = {{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}};
  return q;
}

// Paints quads straight into a canvas over a patterned background, and checks each pixel against a
// plain per-pixel reference: the nearest texel under the pixel's centre (the picture's edge texel
// past its edges), tinted and blended exactly. Where a centre falls on a quad's edge or a texel's
// border within rounding, either side is right.
class SoftwareQuadPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = RenderSurface::create({.headless = true, .width = kTargetWidth, .height = kTargetHeight});
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(canvas.begin(surface->sdl()));
    // 7 x 5, texels all different and of many alphas, with a clear column at the right and a clear
    // row at the bottom.
    translucent = keep(7, 5, [](int x, int y) {
      if (x == 6 || y == 4) return 0u;
      // The product is taken modulo 216 before 40 is added, so alpha stays within 40 to 255. At x
      // = 3, y = 3 it is 444 % 216 + 40 = 52.
      const std::uint32_t alpha = x == 0 ? 255u : 40u + 37u * static_cast<std::uint32_t>(x + 3 * y) % 216u;
      return (alpha << 24) | (static_cast<std::uint32_t>(40 * x) << 16) | (static_cast<std::uint32_t>(60 * y) << 8) |
             0x99u;
    });
    opaque = keep(6, 6, [](int x, int y) {
      return 0xFF000000u | (static_cast<std::uint32_t>(40 * x) << 16) | (static_cast<std::uint32_t>(40 * y) << 8) |
             static_cast<std::uint32_t>(255 - 20 * (x + y));
    });
  }
  // The textures go while surface, a member that outlives this call, still has the renderer they
  // were made with; destroying an SDL renderer frees its textures too, so the reverse order would
  // leave these pointers dangling.
  void TearDown() override {
    canvas.release();
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  }

  // Turns a function of (x, y) giving straight-alpha ARGB into a texture and its entry in store.
  // The fixture owns the texture until TearDown. Tests hold the returned pointer across later
  // calls of keep, so they rely on the store leaving earlier pictures where they are.
  const TexturePicture* keep(int w, int h, const std::function<std::uint32_t(int, int)>& pixel) {
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) static_cast<std::uint32_t*>(art->pixels)[y * art->pitch / 4 + x] = pixel(x, y);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(surface->sdl(), art);
    store.keep(texture, art);
    SDL_FreeSurface(art);
    textures.push_back(texture);
    return store.find(texture);
  }

  std::vector<std::uint32_t> background() {
    const int width = canvas.width();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * canvas.height());
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint32_t alpha = static_cast<std::uint32_t>(x * 37 + y * 11) % 256u;
        pixels[y * width + x] =
            SoftwareCanvas::premultiplied((alpha << 24) | (static_cast<std::uint32_t>(x * 5 % 256) << 16) |
                                          (static_cast<std::uint32_t>(y * 6) << 8) | 0x70u);
      }
    }
    return pixels;
  }

  // What may lie at a pixel after the quad is laid over what was there.
  std::vector<std::uint32_t> expected(const TexturePicture& picture, const Quad& q, SDL_Color tint, int x, int y,
                                      std::uint32_t under) const {
    // Writes the pixel's centre as corner 0 plus s times one side plus t times the other, solved
    // by Cramer's rule; the quad must have area or det is 0. For the 6 x 6 quad at (5, 3), pixel
    // (7, 4) has offsets 2.5 and 1.5, so s = 15 / 36 and t = 9 / 36, and a 6 x 6 picture is read
    // at u = 2.5, v = 1.5: column 2, row 1.
    const double ex = q.corners[1].x - q.corners[0].x, ey = q.corners[1].y - q.corners[0].y;
    const double fx = q.corners[3].x - q.corners[0].x, fy = q.corners[3].y - q.corners[0].y;
    const double px = x + 0.5 - q.corners[0].x, py = y + 0.5 - q.corners[0].y;
    const double det = ex * fy - ey * fx;
    const double s = (px * fy - py * fx) / det, t = (ex * py - ey * px) / det;
    constexpr double kEdge = 1e-4;
    const auto near = [](double a, double b, double slack) { return std::fabs(a - b) < slack; };
    const bool onEdge = near(s, 0, kEdge) || near(s, 1, kEdge) || near(t, 0, kEdge) || near(t, 1, kEdge);
    std::vector<std::uint32_t> results;
    // A centre within kEdge of an edge may keep the old pixel or take the painted one, so both go
    // into the list. Clearly outside, the old pixel is the only answer; clearly inside, it isn't
    // one. kEdge is a fraction of the side, not a distance in pixels.
    if (onEdge || s < 0 || s >= 1 || t < 0 || t >= 1) results.push_back(under);
    if (!onEdge && (s < 0 || s >= 1 || t < 0 || t >= 1)) return results;
    const double u = (q.uv[0].x + (q.uv[1].x - q.uv[0].x) * s + (q.uv[3].x - q.uv[0].x) * t) * picture.width;
    const double v = (q.uv[0].y + (q.uv[1].y - q.uv[0].y) * s + (q.uv[3].y - q.uv[0].y) * t) * picture.height;
    const auto candidates = [](double at, int last) {
      constexpr double kBorder = 2e-3;
      // The nearest texel is the floor, and within kBorder of a border the neighbour counts too:
      // 3.001 allows columns 3 and 2, 2.999 allows 2 and 3. Clamping comes last, so a position
      // past the picture falls on its edge texel: -1.4 becomes 0.
      std::vector<int> texels{static_cast<int>(std::floor(at))};
      if (at - std::floor(at) < kBorder) texels.push_back(texels[0] - 1);
      if (std::ceil(at) - at < kBorder) texels.push_back(texels[0] + 1);
      for (int& texel : texels) texel = std::clamp(texel, 0, last);
      return texels;
    };
    for (int column : candidates(u, picture.width - 1)) {
      for (int row : candidates(v, picture.height - 1))
        results.push_back(over(under, tinted(picture.argb[row * picture.width + column], tint)));
    }
    return results;
  }

  void paintOverBackground(const TexturePicture& picture, const Quad& q, SDL_Color tint) {
    const std::vector<std::uint32_t> before = background();
    // Every row is refilled, so nothing of an earlier quad shows through.
    // NothingOffTheCanvasOrClearIsMarkedForCopying counts on this writing through row leaving the
    // canvas unmarked.
    for (int y = 0; y < canvas.height(); ++y) std::copy_n(&before[y * canvas.width()], canvas.width(), canvas.row(y));
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = {q.corners[i], tint, q.uv[i]};
    SoftwareQuadPainter::paint(canvas, picture, corners);
  }

  // The pixels that came out further than one step per channel from every right answer.
  int wrongPixels(const TexturePicture& picture, const Quad& q, SDL_Color tint, std::string& first) {
    paintOverBackground(picture, q, tint);
    const std::vector<std::uint32_t> before = background();
    int wrong = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        const std::uint32_t got = canvas.row(y)[x];
        const std::vector<std::uint32_t> right = expected(picture, q, tint, x, y, before[y * canvas.width() + x]);
        if (std::any_of(right.begin(), right.end(), [got](std::uint32_t r) { return gap(got, r) <= 1; })) continue;
        // Only the first bad pixel is described, with the last of its allowed values; expected
        // gives at least one on each path, so back() has something to print.
        if (wrong++ == 0) {
          char line[96];
          std::snprintf(line, sizeof line, "at %d, %d: %08X, not %08X", x, y, got, right.back());
          first = line;
        }
      }
    }
    return wrong;
  }

  std::unique_ptr<RenderSurface> surface;
  SoftwareCanvas canvas;
  TexturePixelStore store;
  std::vector<SDL_Texture*> textures;
  const TexturePicture* translucent = nullptr;
  const TexturePicture* opaque = nullptr;
};

TEST_F(SoftwareQuadPainterTest, PaintsEveryPixelAsThePlainBlendWithinOneStep) {
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  constexpr SDL_Color kFaded{255, 255, 255, 128};
  constexpr SDL_Color kRust{200, 100, 50, 255};
  constexpr SDL_Color kGlass{90, 200, 255, 170};
  struct Case {
    const char* name;
    const TexturePicture* picture;
    Quad quad;
    SDL_Color tint;
  };
  // Rows wide enough for the eight-pixel blocks, with four and a few left over.
  const TexturePicture* wide = keep(21, 3, [](int x, int y) {
    // 21 columns split into two blocks of eight, one of four and a single pixel, which is the
    // clear column. Alpha elsewhere stays within 30 to 255, since the remainder is at most 225.
    const std::uint32_t alpha = x == 20 ? 0u : 30u + 11u * static_cast<std::uint32_t>(x + 7 * y) % 226u;
    return (alpha << 24) | (static_cast<std::uint32_t>(12 * x) << 16) | (static_cast<std::uint32_t>(80 * y) << 8) | 0x5Au;
  });
  const TexturePicture* wideOpaque = keep(20, 2, [](int x, int y) {
    return 0xFF000000u | (static_cast<std::uint32_t>(12 * x) << 16) | (static_cast<std::uint32_t>(90 * y) << 8) | 0x33u;
  });
  // Positions matter as much as sizes. At its own size on whole pixels, a centre falls in the
  // middle of a texel; at a half, as with x = 11.5, centres land on texel borders, where expected
  // allows either neighbour.
  const Case cases[] = {
      {"wide translucent art at its own size", wide, upright(11.5f, 20.5f, 21, 3), kWhite},
      {"wide translucent art at its own size, faded", wide, upright(12.5f, 5.5f, 21, 3), kFaded},
      {"wide translucent art at its own size, tinted and faded", wide, upright(13.5f, 30.5f, 21, 3), kGlass},
      {"wide opaque art at its own size, tinted", wideOpaque, upright(20, 12, 20, 2), kRust},
      {"wide art stretched, faded", wide, upright(24.25f, 20.5f, 37, 9), kFaded},
      {"wide opaque art shrunk, tinted", wideOpaque, upright(20.2f, 8.3f, 13, 3), kRust},
      {"stretched, tinted and faded", translucent, upright(12.25f, 4.5f, 21, 15), kGlass},
      {"opaque art at its own size", opaque, upright(5, 3, 6, 6), kWhite},
      {"opaque art at its own size, tinted", opaque, upright(5, 3, 6, 6), kRust},
      {"opaque art at its own size, faded", opaque, upright(5, 3, 6, 6), kFaded},
      {"translucent art at its own size", translucent, upright(10, 20, 7, 5), kWhite},
      {"translucent art at its own size, faded", translucent, upright(10, 20, 7, 5), kFaded},
      {"translucent art at its own size, tinted and faded", translucent, upright(10, 20, 7, 5), kGlass},
      {"mirrored across", translucent, withUv(upright(3, 30, 7, 5), 1, 0, 0, 1), kWhite},
      {"mirrored down", translucent, withUv(upright(3, 30, 7, 5), 0, 1, 1, 0), kGlass},
      {"stretched", translucent, upright(12.25f, 4.5f, 21, 15), kWhite},
      {"shrunk", opaque, upright(30.3f, 30.6f, 4.5f, 4), kGlass},
      {"part of the picture", opaque, withUv(upright(20, 10, 16, 12), 1 / 6.0f, 0.25f, 5 / 6.0f, 0.75f), kRust},
      {"past the picture's edges", translucent, withUv(upright(6.5f, 6.5f, 21, 15), -0.25f, -0.3f, 1.2f, 1.3f), kWhite},
      {"turned", translucent, turned(24, 20, 21, 15, 30), kWhite},
      {"turned, mirrored and tinted", opaque, withUv(turned(24, 20, 18, 18, 75), 1, 0, 0, 1), kGlass},
      {"turned upside down", opaque, turned(20, 18, 12, 12, 180), kFaded},
      {"cut by the canvas's top left", opaque, upright(-3, -2, 12, 12), kWhite},
      {"cut by the canvas's bottom right", translucent, upright(44, 37, 7, 5), kFaded},
      {"turned over the canvas's edge", opaque, turned(46, 1, 14, 14, 20), kRust},
      {"off the canvas", opaque, upright(60, 10, 6, 6), kWhite},
      {"off the canvas, turned", translucent, turned(-12, -9, 14, 10, 40), kWhite},
  };
  for (const Case& c : cases) {
    std::string first;
    EXPECT_EQ(wrongPixels(*c.picture, c.quad, c.tint, first), 0) << c.name << ": first " << first;
  }
}

// Quads turned to any heading, of any size and part of the picture, mirrored or run past its edges,
// anywhere on or over the canvas's edges: a fixed seed, so every run paints the same.
TEST_F(SoftwareQuadPainterTest, QuadsTurnedAnyWayPaintAsThePlainBlendWithinOneStep) {
  // The picture goes by i % 2 and the tint by i % 4, so translucent art meets only the two tints
  // of full alpha here and opaque art only the two faded ones.
  const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {200, 100, 50, 255}, {90, 200, 255, 170}};
  std::uint32_t seed = 4242;
  const auto uniform = [&seed](float low, float high) {
    // The unsigned product wraps, which keeps the sequence repeatable. Dropping the low 8 bits
    // leaves 24, which a float holds exactly, and 16777216 is 2 to the 24th, so the draw is scaled
    // from 0 to just under 1.
    seed = seed * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 150; ++i) {
    const TexturePicture* picture = i % 2 == 0 ? translucent : opaque;
    const float u0 = uniform(-0.2f, 0.5f), v0 = uniform(-0.2f, 0.5f);
    const float u1 = uniform(0.5f, 1.2f), v1 = uniform(0.5f, 1.2f);
    const bool mirrored = i % 5 == 0;
    // Width and height start at 2, which keeps det in expected away from 0. Centres may lie up to
    // 6 pixels outside the canvas, so some quads can be cut off.
    const Quad q = withUv(turned(uniform(-6, kTargetWidth + 6), uniform(-6, kTargetHeight + 6), uniform(2, 34), uniform(2, 30),
                                 uniform(-180, 180)),
                          mirrored ? u1 : u0, v0, mirrored ? u0 : u1, v1);
    std::string first;
    EXPECT_EQ(wrongPixels(*picture, q, tints[i % 4], first), 0) << "quad " << i << ": first " << first;
  }
}

// Upright quads at their own size on whole and half pixels, stretched, shrunk, mirrored, run past the
// picture's edges or over the canvas's, and tall enough to be laid in several batches of rows: a fixed
// seed, so every run paints the same. Every pixel that changed must also be marked for copying.
TEST_F(SoftwareQuadPainterTest, UprightQuadsPaintAsThePlainBlendAndMarkWhatTheyChange) {
  ASSERT_TRUE(canvas.begin(96, 150));
  const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {200, 100, 50, 255}, {90, 200, 255, 170}};
  std::uint32_t seed = 2718;
  const auto uniform = [&seed](float low, float high) {
    seed = seed * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(seed >> 8) / 16777216.0f;
  };
  std::vector<SoftwareCanvas::Dirty> tiles;
  for (int i = 0; i < 80; ++i) {
    const TexturePicture* picture = i % 2 == 0 ? translucent : opaque;
    const float x = uniform(-20, 100), y = uniform(-20, 150);
    // i % 4 picks the kind of quad: 0 is its own size on whole pixels, 1 is its own size moved
    // half a pixel across, and 2 and 3 are replaced below by quads of free size and position.
    Quad q = upright(std::floor(x) + (i % 4 == 1 ? 0.5f : 0.0f), std::floor(y), static_cast<float>(picture->width),
                     static_cast<float>(picture->height));
    if (i % 4 >= 2) {
      const float u0 = uniform(-0.3f, 0.4f), v0 = uniform(-0.3f, 0.4f);
      const float u1 = uniform(0.6f, 1.3f), v1 = uniform(0.6f, 1.3f);
      const bool mirrored = i % 3 == 0;
      q = withUv(upright(x, y, uniform(1, 70), uniform(1, 140)), mirrored ? u1 : u0, v0, mirrored ? u0 : u1, v1);
    }
    // Marks from earlier quads are taken away first, or they could hide a mark this quad failed to
    // make.
    canvas.takeDrawnTiles(tiles);
    std::string first;
    EXPECT_EQ(wrongPixels(*picture, q, tints[i % 4], first), 0) << "quad " << i << ": first " << first;
    const std::vector<std::uint32_t> before = background();
    canvas.takeDrawnTiles(tiles);
    // Rounded up, so a partly filled tile at the right still counts as a column; the tiles are
    // indexed row by row with this stride.
    const int columns = (canvas.width() + SoftwareCanvas::kTile - 1) / SoftwareCanvas::kTile;
    int unmarked = 0;
    for (int py = 0; py < canvas.height(); ++py) {
      for (int px = 0; px < canvas.width(); ++px) {
        // Pixels that kept their colour need no mark, and marks on unchanged pixels aren't counted
        // against the painter: the check is only for missing ones.
        if (canvas.row(py)[px] == before[py * canvas.width() + px]) continue;
        const SoftwareCanvas::Dirty& area =
            tiles[(py / SoftwareCanvas::kTile) * columns + px / SoftwareCanvas::kTile];
        // x1 and y1 are inclusive, and the bounds are canvas coordinates, not offsets within the
        // tile.
        if (px < area.x0 || px > area.x1 || py < area.y0 || py > area.y1) ++unmarked;
      }
    }
    EXPECT_EQ(unmarked, 0) << "quad " << i;
  }
}

// Upright art is laid in strips of at most SoftwareCanvas::kSpan pixels, each with its own texel
// columns: art shown wider than that comes out as one picture, also where it runs past the picture
// and past the canvas.
TEST_F(SoftwareQuadPainterTest, ArtShownWiderThanAStripIsOnePicture) {
  ASSERT_TRUE(canvas.begin(700, 8));
  constexpr SDL_Color kGlass{90, 200, 255, 170};
  struct Case {
    const char* name;
    const TexturePicture* picture;
    Quad quad;
  };
  // The mirrored quad runs from -40 to 720, beyond both sides of the 700-pixel canvas. Pixel 0 has
  // s = 40.5 / 760, so u = 0.947 * 6 = 5.68 and column 5 shows there.
  const Case cases[] = {
      {"stretched", translucent, upright(3.5f, 1.5f, 600, 5)},
      {"stretched past the picture's edges", translucent,
       withUv(upright(10.25f, 0.5f, 650, 7), -0.1f, -0.2f, 1.1f, 1.2f)},
      {"mirrored across, past the canvas", opaque, withUv(upright(-40, 2, 760, 4), 1, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    std::string first;
    EXPECT_EQ(wrongPixels(*c.picture, c.quad, kGlass, first), 0) << c.name << ": first " << first;
  }
}

TEST_F(SoftwareQuadPainterTest, NothingOffTheCanvasOrClearIsMarkedForCopying) {
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  const TexturePicture* clear = keep(8, 8, [](int, int) { return 0u; });
  paintOverBackground(*opaque, upright(60, 10, 6, 6), kWhite);
  // Its corners reach only to about x = -3.4 and y = -0.7, so it misses the canvas altogether.
  paintOverBackground(*opaque, turned(-12, -9, 14, 10, 40), kWhite);
  paintOverBackground(*clear, upright(10, 10, 8, 8), kWhite);
  EXPECT_FALSE(canvas.dirty());
  paintOverBackground(*opaque, upright(10, 10, 6, 6), kWhite);
  EXPECT_TRUE(canvas.dirty());
}

TEST_F(SoftwareQuadPainterTest, OnlyArtOpaqueEverywhereIsKeptAsOpaque) {
  EXPECT_TRUE(opaque->opaque);
  EXPECT_FALSE(translucent->opaque);
  // A single texel at alpha 254 is enough to lose the flag.
  EXPECT_FALSE(keep(4, 4, [](int x, int y) { return x == 3 && y == 2 ? 0xFEFFFFFFu : 0xFFFFFFFFu; })->opaque);
}

// The blend helpers the painters share, four pixels at a time with the rest one by one: exact on
// spans of every length.
TEST(SoftwareCanvasBlendTest, BlendAndFadeAreExactOnSpansOfAnyLength) {
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed;
  };
  for (int count = 0; count <= 11; ++count) {
    // One pixel more than the span, checked at the end to be untouched. Counts 0 to 11 take in no
    // pixels, spans shorter than four, and one or two blocks of four with 0 to 3 left over.
    std::vector<std::uint32_t> pixels(count + 1), colours(count);
    for (std::uint32_t& p : pixels) p = SoftwareCanvas::premultiplied(next());
    for (std::uint32_t& c : colours) c = SoftwareCanvas::premultiplied(next());
    const std::uint32_t factor = next() >> 24;
    std::vector<std::uint32_t> blended = pixels, faded = colours;
    SoftwareCanvas::blendSpan(blended.data(), colours.data(), count);
    SoftwareCanvas::fadeSpan(faded.data(), count, factor);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(blended[i], over(pixels[i], colours[i])) << count << " " << i;
      std::uint32_t fade = 0;
      for (int shift = 0; shift < 32; shift += 8) fade |= timesOver255(channel(colours[i], shift), factor) << shift;
      EXPECT_EQ(faded[i], fade) << count << " " << i;
    }
    EXPECT_EQ(blended[count], pixels[count]) << "past the span, " << count;
  }
}

}  // namespace
}  // namespace carom
