/*
 * Times drawing at several depths: whole frames of a busy game screen, its layout pass and texture
 * lookup, then trail meshes and textured quads painted straight into a software canvas, and last a
 * draw list over a backdrop. Two function-local statics carry the costly set-up, a game with its
 * canvas and a render target with its kept pictures; each is built on first use and shared by the
 * benchmarks that ask for it. The trail benchmarks make their own surface and canvas for each run.
 * Geometry comes from fixed rules, so repeated runs paint the same shapes.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "platform/app/Game.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/LineStrip.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/render/SoftwareMeshPainter.h"
#include "platform/render/SoftwareQuadPainter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TexturePixelStore.h"

using namespace carom;

namespace {

// A headless game drawing a full-screen canvas of 200 elements (two grids of images) and 60
// labels, over 100 vector sprites.
class BusyScreen {
 public:
  BusyScreen() : game(options(folder)), render(game.addSystem<RenderSystem>()) {
    GameObject::create("Main Camera")->addComponent<Camera>()->orthographicSize = 9.6f;
    const SvgDocument* ball = render.vectorImages().find("demo_ball");
    for (int i = 0; i < 100; ++i) {
      GameObject* sprite = GameObject::create("sprite " + std::to_string(i));
      // Ten columns from x = -5 to 4 and ten rows from y = -8 to 6.4, inside the camera's half
      // height of 9.6. The row i / 10 must stay an integer division: sprite 57 lands at (2, 0).
      sprite->transform()->setPosition({-5.0f + (i % 10), -8.0f + (i / 10) * 1.6f, 0});
      sprite->addComponent<SpriteRenderer>()->sprite = Sprite::fromVector(ball, 64.0f);
    }
    GameObject* root = GameObject::create("Canvas");
    canvas = root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>();
    for (int g = 0; g < 2; ++g) {
      RectTransform* panel = RectTransform::create("panel", root->transform());
      // The anchors split the canvas height: panel 0 takes 0 to 0.5, panel 1 takes 0.5 to 1.
      panel->anchorMin = {0, g * 0.5f};
      panel->anchorMax = {1, g * 0.5f + 0.5f};
      panel->sizeDelta = {0, 0};
      auto* grid = panel->gameObject()->addComponent<GridLayoutGroup>();
      grid->cellSize = {100, 90};
      grid->spacing = {8, 8};
      panel->gameObject()->addComponent<Image>()->color = Rgba::fromHex(0x203050FF);
      // 99 cells and the panel's own image make 100 images a grid, 200 in all. The first 30 cells
      // of each grid get a label, which gives the 60 texts, "Lv 0" to "Lv 29" and "Lv 100" to "Lv
      // 129".
      for (int i = 0; i < 99; ++i) {
        RectTransform* cell = RectTransform::create("cell", panel->transform());
        auto* image = cell->gameObject()->addComponent<Image>();
        image->color = Rgba::fromHex(0x4060A0FF);
        if (i < 30) {
          RectTransform* label = RectTransform::create("label", cell->transform());
          label->stretchToParent();
          auto* text = label->gameObject()->addComponent<Text>();
          text->text = "Lv " + std::to_string(g * 100 + i);
          text->fontSize = 28;
          text->alignment = TextAnchor::MiddleCenter;
        }
      }
    }
    // One frame is drawn here so that work done only on a first draw falls outside the timed
    // loops.
    render.renderFrame();
  }

  // Runs in the constructor's initialiser list, before game exists, so it is static and is handed
  // the one member that is ready by then.
  static GameOptions options(const ScratchFolder& in) {
    GameOptions o;
    o.headless = true;
    o.logToFile = false;
    o.dataFolder = in.path();
    return o;
  }

  // The order of these members matters. The folder must exist before the game, whose options take
  // its path, and the game before render, which refers to a system added to it. Destruction runs
  // the other way, so the folder outlives the game.
  ScratchFolder folder;
  Game game;
  RenderSystem& render;
  Canvas* canvas = nullptr;
};

BusyScreen& busyScreen() {
  // Made after (so destroyed before) the object model's own statics.
  static BusyScreen screen = [] {
    // Comes before the game is built, so that what it logs while starting does not mix with the
    // benchmark's own output on the console.
    Log::setEchoToStderr(false);
    // Returned as a temporary, so the screen is constructed directly in the static and never
    // moved; a move would be trouble for the render reference, which is tied to this object's own
    // game.
    return BusyScreen();
  }();
  return screen;
}

void BM_HeadlessFrameOfABusyScreen(benchmark::State& state) {
  BusyScreen& screen = busyScreen();
  for (auto _ : state) screen.render.renderFrame();
  // Read after the loop, so draws and runs describe the last frame only and not a sum over the
  // iterations.
  state.counters["draws"] =
      static_cast<double>(screen.render.lastDraws().screenCount() + screen.render.lastDraws().worldCount());
  state.counters["runs"] = static_cast<double>(screen.render.lastDraws().runCount());
  state.counters["rasterisations"] = static_cast<double>(screen.render.vectorTextures().rasterisations());
}
BENCHMARK(BM_HeadlessFrameOfABusyScreen)->Unit(benchmark::kMillisecond);

void BM_LayoutPassWithNothingChanged(benchmark::State& state) {
  BusyScreen& screen = busyScreen();
  for (auto _ : state) screen.canvas->updateLayout();
}
BENCHMARK(BM_LayoutPassWithNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_VectorTextureLookup(benchmark::State& state) {
  BusyScreen& screen = busyScreen();
  const SvgDocument* ball = screen.render.vectorImages().find("demo_ball");
  VectorTextureCache& cache = screen.render.vectorTextures();
  // The cache belongs to the shared screen and its count is a running total, so only the
  // difference from here on says what these lookups caused.
  const std::size_t before = cache.rasterisations();
  float size = 100.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.texture(*ball, size, size));
    // Ten sizes go round, 100.0 to 104.5: at 104.0 the test still fails and the size grows once
    // more, then 104.5 wraps back to 100.
    size = size > 104.0f ? 100.0f : size + 0.5f;  // a scale tween inside one size step
  }
  state.counters["new rasterisations"] = static_cast<double>(cache.rasterisations() - before);
}
BENCHMARK(BM_VectorTextureLookup);

// 200 balls' speed trails at 1080x1920 as the game draws them in flight: 60 pixels per unit, 0.56
// units wide at the ball, fading out over 0.2 s at 30 units per second, one point a frame, each
// trail bouncing off the frame's sides. `seen` scales the colours' alpha (0 leaves them wholly clear).
struct TrailSet {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  double triangles = 0;
  double pixels = 0;

  explicit TrailSet(float seen) {
    constexpr int kTrails = 200;
    constexpr float kWidth = 1080.0f;
    constexpr float kHeight = 1920.0f;
    // Pixels a frame: 30 units per second times 60 pixels per unit, over 60 frames a second.
    constexpr float kStep = 30.0f;
    constexpr float kHeadWidth = 0.56f * 60.0f;
    std::uint32_t seed = 20261227u;
    // A small generator of its own keeps the trails the same wherever this runs. The unsigned
    // product wraps by definition, and the top 24 bits over 2^24 give a float from 0 up to but not
    // including 1. The `seen` factor takes no part in it, so clear and visible sets share the same
    // points.
    const auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    std::vector<LineStrip::Point> strip;
    std::vector<SDL_Vertex> trailVertices;
    std::vector<int> trailIndices;
    for (int t = 0; t < kTrails; ++t) {
      Vector2 at{20.0f + next() * (kWidth - 40.0f), 20.0f + next() * (kHeight - 40.0f)};
      const float angle = next() * 6.2831853f;
      Vector2 step{std::cos(angle) * kStep, std::sin(angle) * kStep};
      // How far the trail is between two frames. With a phase of 0.5 the ages run from 0.5 / 12 to
      // 11.5 / 12 and the thirteenth point, at 12.5 / 12, ends the loop, leaving twelve points. A
      // thirteenth fits only when the phase is practically zero.
      const float phase = next();
      strip.clear();
      for (int k = 0; k < 13; ++k) {
        const float age = (static_cast<float>(k) + phase) / 12.0f;
        if (age > 1.0f) break;
        const Rgba colour{1.0f, 0.95f, 0.7f, 0.8f * (1.0f - age) * seen};
        // Width and alpha fall in step with age: halfway along, the trail is 16.8 pixels wide with
        // alpha 0.4 times `seen`.
        strip.push_back({at, kHeadWidth * (1.0f - age), colour});
        at = at - step;
        // The trail is walked backwards from the ball. A point past a side is put on that side and
        // the step turned round: from x = 10 with step.x = 25 it would reach -15, so it becomes 0
        // and the next point lies at 25. The comma keeps both assignments under the if.
        if (at.x < 0.0f || at.x > kWidth) step.x = -step.x, at.x = std::clamp(at.x, 0.0f, kWidth);
        if (at.y < 0.0f || at.y > kHeight) step.y = -step.y, at.y = std::clamp(at.y, 0.0f, kHeight);
      }
      LineStrip::build(strip, false, trailVertices, trailIndices);
      // Each strip's indices count from its own first vertex, so they are shifted by the number of
      // vertices already gathered. This has to be read before the insert below changes it.
      const int base = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), trailVertices.begin(), trailVertices.end());
      for (const int index : trailIndices) indices.push_back(base + index);
    }
    triangles = static_cast<double>(indices.size() / 3);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const SDL_FPoint a = vertices[indices[i]].position;
      const SDL_FPoint b = vertices[indices[i + 1]].position;
      const SDL_FPoint c = vertices[indices[i + 2]].position;
      // Half the absolute cross product of two edges is the triangle's area, whichever way it
      // winds: (0, 0), (10, 0), (0, 4) gives 40 * 0.5 = 20. Overlapping triangles each count in
      // full, so this is the area submitted and not the number of distinct pixels covered.
      pixels += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
  }
};

// Paints one prebuilt TrailSet over and over, onto the same canvas without clearing it between
// iterations. Building the set, flushing and releasing all stay outside the timed loop, so the
// time is the painter's alone.
void paintTrails(benchmark::State& state, float seen, bool shaded = false) {
  const auto surface = RenderSurface::create({.headless = true});
  SoftwareCanvas canvas;
  if (!surface || !canvas.begin(surface->sdl())) {
    state.SkipWithError("no 1080x1920 target");
    return;
  }
  const TrailSet trails(seen);
  for (auto _ : state) {
    if (shaded) {
      SoftwareMeshPainter::paintShaded(canvas, trails.vertices, trails.indices);
    } else {
      SoftwareMeshPainter::paint(canvas, trails.vertices, trails.indices);
    }
    benchmark::ClobberMemory();
  }
  canvas.flush(surface->sdl());
  canvas.release();
  state.counters["triangles"] = trails.triangles;
  state.counters["pixels"] = trails.pixels;
  // The library multiplies by the iterations, divides by the measured time and then inverts, which
  // leaves seconds per pixel: a million pixels painted in 2 ms reads as 2 ns.
  state.counters["time_per_pixel"] = benchmark::Counter(trails.pixels, benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}

void BM_TwoHundredTrailsPainted1080x1920(benchmark::State& state) { paintTrails(state, 1.0f); }
BENCHMARK(BM_TwoHundredTrailsPainted1080x1920)->Unit(benchmark::kMicrosecond);

// The same trails with every channel stepped, as meshes of varying colour are.
void BM_TwoHundredTrailsPaintedShaded1080x1920(benchmark::State& state) { paintTrails(state, 1.0f, true); }
BENCHMARK(BM_TwoHundredTrailsPaintedShaded1080x1920)->Unit(benchmark::kMicrosecond);

// The same triangles wholly clear: what the painter spends on triangles that show nothing.
void BM_TwoHundredClearTrailsPainted1080x1920(benchmark::State& state) { paintTrails(state, 0.0f); }
BENCHMARK(BM_TwoHundredClearTrailsPainted1080x1920)->Unit(benchmark::kMicrosecond);

// Quads painted straight into the software canvas of a 1080x1920 headless target, from art kept
// as the game keeps it (a soft dot, a round ball, an opaque square).
class QuadBench {
 public:
  QuadBench() : surface(RenderSurface::create({.headless = true})) {
    canvas.begin(surface->sdl());
    // The order of these calls fixes the order of `textures`; the backdrop benchmark takes the
    // ball as textures[1]. The shapes are plain function pointers, so the lambdas cannot capture.
    dot = keep(40, [](float r) { return r < 1.0f ? (1.0f - r) * (1.0f - r) : 0.0f; });
    ball = keep(30, [](float r) { return r < 0.95f ? 1.0f : r < 1.0f ? 0.5f : 0.0f; });
    square = keep(64, [](float) { return 1.0f; });
    // Towards the picture's corners r rises to about 1.41, so this one is opaque within the circle
    // and about a quarter opaque outside it, never wholly clear.
    large = keep(256, [](float r) { return r < 1.0f ? 1.0f : 0.25f; });
  }
  ~QuadBench() {
    // The destructor's body runs before the members are destroyed, so the surface is still there
    // while the canvas lets go and the textures made with its renderer are destroyed.
    canvas.release();
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
  }

  // A side x side picture whose alpha falls with the distance r from its centre (1 at the rim).
  const TexturePicture* keep(int side, float (*alphaAt)(float r)) {
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        // Samples at pixel centres, which keeps the picture symmetric: with a side of 40 the first
        // column lies at -0.975 and the last at 0.975.
        const float dx = (x + 0.5f) / side * 2.0f - 1.0f, dy = (y + 0.5f) / side * 2.0f - 1.0f;
        const auto alpha = static_cast<std::uint32_t>(255.0f * alphaAt(std::sqrt(dx * dx + dy * dy)));
        // The pitch is in bytes, hence the division by 4 to step in 32-bit pixels. Green rises
        // from left to right while red and blue stay fixed, so the picture is not one flat colour.
        static_cast<std::uint32_t*>(art->pixels)[y * art->pitch / 4 + x] =
            (alpha << 24) | (0xF0u << 16) | (static_cast<std::uint32_t>(x * 255 / side) << 8) | 0x40u;
      }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(surface->sdl(), art);
    store.keep(texture, art);
    SDL_FreeSurface(art);
    textures.push_back(texture);
    return store.find(texture);
  }

  // A w x h quad centred on (cx, cy), turned by degrees, showing its whole picture.
  static std::array<SDL_Vertex, 4> quad(float cx, float cy, float w, float h, float degrees, SDL_Color tint) {
    const float c = std::cos(degrees * 3.14159265f / 180.0f), s = std::sin(degrees * 3.14159265f / 180.0f);
    // The corners go round from top left to top right, bottom right and bottom left; u and v below
    // must keep the same order or the picture would be twisted.
    const float dx[4] = {-w / 2, w / 2, w / 2, -w / 2}, dy[4] = {-h / 2, -h / 2, h / 2, h / 2};
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    std::array<SDL_Vertex, 4> corners{};
    for (int i = 0; i < 4; ++i) {
      // Turns each offset about the centre. As y grows downwards, positive degrees look clockwise:
      // a 20 x 10 quad at (100, 100) turned by 90 has its top left corner moved from (90, 95) to
      // about (105, 90).
      corners[i] = {{cx + dx[i] * c - dy[i] * s, cy + dx[i] * s + dy[i] * c}, tint, {u[i], v[i]}};
    }
    return corners;
  }

  std::unique_ptr<RenderSurface> surface;
  SoftwareCanvas canvas;
  TexturePixelStore store;
  std::vector<SDL_Texture*> textures;
  const TexturePicture* dot = nullptr;
  const TexturePicture* ball = nullptr;
  const TexturePicture* square = nullptr;
  const TexturePicture* large = nullptr;
};

// The first call does the set-up, and callers reach it before their timed loop starts. The canvas
// is shared as well, so one benchmark paints over what another left there.
QuadBench& quadBench() {
  static QuadBench bench;
  return bench;
}

// Quads gathered in ten clouds as the game's effects gather them (or spread over the whole target),
// each with its own tint; placed by a fixed rule, so every run paints the same.
void paintQuads(benchmark::State& state, const TexturePicture& picture, int count, float side, float degrees,
                SDL_Color (*tintOf)(int), bool clouds = false) {
  QuadBench& bench = quadBench();
  std::vector<std::array<SDL_Vertex, 4>> quads;
  for (int i = 0; i < count; ++i) {
    // Remainders scatter the quads without a generator: number 30 goes to x = 40 + 110 and y = 40
    // + 1590. As 37 shares no factor with 1000, the first thousand have different x.
    float x = 40.0f + static_cast<float>((i * 37) % 1000), y = 40.0f + static_cast<float>((i * 53) % 1840);
    if (clouds) {
      // Turning by the golden angle while the radius grows with a square root fills a disc evenly.
      // Five columns and two rows of clouds take turns: number 7 belongs to column 2, row 1,
      // centred at (540, 1200), about 40 pixels out. The leftmost clouds can reach past the
      // target's edge.
      const float radius = 150.0f * std::sqrt(static_cast<float>(i % 97) / 97.0f), angle = 2.39996f * i;
      x = 216.0f * static_cast<float>(i % 5) + 108.0f + radius * std::cos(angle);
      y = 600.0f * static_cast<float>(i % 10 / 5) + 600.0f + radius * std::sin(angle);
    }
    // Flooring before adding half the side puts the edges of an unturned quad with a whole side on
    // whole pixels. The angle is a multiple from 0 to 6 of `degrees`, so one quad in seven stays
    // upright even in the rotated case.
    quads.push_back(QuadBench::quad(std::floor(x) + side / 2, std::floor(y) + side / 2, side, side,
                                    degrees * static_cast<float>(i % 7), tintOf(i)));
  }
  for (auto _ : state) {
    for (const auto& corners : quads) SoftwareQuadPainter::paint(bench.canvas, picture, corners.data());
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = count;
}

// Alpha runs from 40 to 239, so no quad is wholly clear or fully opaque by its tint; number 10
// gets 40 + 290 % 200 = 130.
SDL_Color fading(int i) { return {255, 255, 255, static_cast<Uint8>(40 + (i * 29) % 200)}; }
SDL_Color white(int) { return {255, 255, 255, 255}; }
SDL_Color coloured(int i) { return {static_cast<Uint8>(100 + i % 150), 200, 80, 255}; }

void BM_QuadsParticlesFading(benchmark::State& state) {
  paintQuads(state, *quadBench().dot, 2000, 40.0f, 0.0f, fading, true);
}
BENCHMARK(BM_QuadsParticlesFading)->Unit(benchmark::kMicrosecond);

// Differs from the fading particles above only in placement, so comparing the two shows what
// gathering the quads in clouds changes.
void BM_QuadsParticlesSpread(benchmark::State& state) {
  paintQuads(state, *quadBench().dot, 2000, 40.0f, 0.0f, fading);
}
BENCHMARK(BM_QuadsParticlesSpread)->Unit(benchmark::kMicrosecond);

void BM_QuadsBallsWhite(benchmark::State& state) { paintQuads(state, *quadBench().ball, 200, 30.0f, 0.0f, white); }
BENCHMARK(BM_QuadsBallsWhite)->Unit(benchmark::kMicrosecond);

void BM_QuadsBallsTinted(benchmark::State& state) {
  paintQuads(state, *quadBench().ball, 200, 30.0f, 0.0f, coloured);
}
BENCHMARK(BM_QuadsBallsTinted)->Unit(benchmark::kMicrosecond);

// The ball's art is 30 pixels wide, so a side of 36 enlarges it by 1.2 where the white case draws
// it at its own size.
void BM_QuadsBallsScaled(benchmark::State& state) { paintQuads(state, *quadBench().ball, 200, 36.0f, 0.0f, white); }
BENCHMARK(BM_QuadsBallsScaled)->Unit(benchmark::kMicrosecond);

// Balls turned to face the way they fly, as a volley's balls are after their first bounces.
void BM_QuadsBallsTurned(benchmark::State& state) {
  QuadBench& bench = quadBench();
  // Two headings and their mirror images: 180 - 73.37 = 106.63 and 180 - 15.18 = 164.82, then the
  // same four negated, as bounces off upright and level walls would give. None is a multiple of
  // 90, so no quad lies square to the pixels.
  constexpr float kHeadings[] = {15.18f, 73.37f, 106.63f, 164.82f, -15.18f, -73.37f, -106.63f, -164.82f};
  std::vector<std::array<SDL_Vertex, 4>> quads;
  for (int i = 0; i < 200; ++i) {
    const float x = 40.0f + static_cast<float>((i * 37) % 1000), y = 40.0f + static_cast<float>((i * 53) % 1840);
    quads.push_back(QuadBench::quad(x, y, 30.0f, 30.0f, kHeadings[i % 8], white(i)));
  }
  for (auto _ : state) {
    for (const auto& corners : quads) SoftwareQuadPainter::paint(bench.canvas, *bench.ball, corners.data());
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = 200;
}
BENCHMARK(BM_QuadsBallsTurned)->Unit(benchmark::kMicrosecond);

void BM_QuadsOpaqueSquares(benchmark::State& state) {
  paintQuads(state, *quadBench().square, 100, 64.0f, 0.0f, white);
}
BENCHMARK(BM_QuadsOpaqueSquares)->Unit(benchmark::kMicrosecond);

// Steps of 13 degrees give seven angles, 0 to 78, and the fading tint makes the otherwise opaque
// square see-through.
void BM_QuadsRotated(benchmark::State& state) { paintQuads(state, *quadBench().square, 50, 64.0f, 13.0f, fading); }
BENCHMARK(BM_QuadsRotated)->Unit(benchmark::kMicrosecond);

// One quad showing the 256-pixel picture at twice its size, from (40, 40) to (552, 552).
void BM_QuadLarge(benchmark::State& state) { paintQuads(state, *quadBench().large, 1, 512.0f, 0.0f, white); }
BENCHMARK(BM_QuadLarge)->Unit(benchmark::kMicrosecond);

// Whole frames of a 1080x1920 headless target through one draw list: opaque art over all of it,
// then 200 balls that move a little each frame, as a level draws its backdrop and volley.
void BM_FramesOverOneBackdrop1080x1920(benchmark::State& state) {
  QuadBench& bench = quadBench();
  SDL_Renderer* sdl = bench.surface->sdl();
  const int width = bench.surface->width();
  const int height = bench.surface->height();
  SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      static_cast<std::uint32_t*>(art->pixels)[y * art->pitch / 4 + x] =
          0xFF000000u | static_cast<std::uint32_t>(y * 255 / height) << 8 | static_cast<std::uint32_t>(x * 255 / width);
    }
  }
  SDL_Texture* backdrop = SDL_CreateTextureFromSurface(sdl, art);
  bench.store.keep(backdrop, art);
  SDL_FreeSurface(art);
  // The second picture the QuadBench constructor kept; the bench still owns it, so it is not
  // destroyed here.
  SDL_Texture* ball = bench.textures[1];
  const auto rectangle = [](float x, float y, float w, float h) {
    DrawList::Quad quad;
    quad.corners[0] = {x, y};
    quad.corners[1] = {x + w, y};
    quad.corners[2] = {x + w, y + h};
    quad.corners[3] = {x, y + h};
    return quad;
  };
  DrawList list;
  long frame = 0;
  for (auto _ : state) {
    list.clear();
    list.setTexturePixels(&bench.store);
    // Goes in ahead of the balls so that they are drawn over it.
    list.addScreenQuad(backdrop, rectangle(0, 0, static_cast<float>(width), static_cast<float>(height)));
    for (int i = 0; i < 200; ++i) {
      // Balls move 3 pixels right and 5 down a frame. Wrapping at 1040 and 1880 keeps a 30-pixel
      // ball inside the target, at most 1069 and 1909: ball 100 in frame 10 is at (610, 1590).
      const float x = static_cast<float>((i * 37 + frame * 3) % 1040);
      const float y = static_cast<float>((i * 53 + frame * 5) % 1880);
      list.addScreenQuad(ball, rectangle(x, y, 30.0f, 30.0f));
    }
    list.beginFrame(sdl, Rgba::black());
    list.drawScreen(sdl, height);
    list.endFrame(sdl);
    ++frame;
  }
  // The store is looked up by texture pointer and outlives this run, so the entry goes before the
  // texture does; a later texture could be given the same address.
  bench.store.forget(backdrop);
  SDL_DestroyTexture(backdrop);
}
BENCHMARK(BM_FramesOverOneBackdrop1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
