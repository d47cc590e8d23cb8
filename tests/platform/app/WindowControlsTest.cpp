/*
 * Tests the window a player sees: the size it opens at, the fullscreen keys, the remembered size
 * and the pixels that reach it. The size rule is a plain function checked with a table; the rest
 * runs a Game with headless off on SDL's dummy video driver. Input is imitated by pushing SDL
 * events, which take effect only when game.step handles the queue. Each test has a temporary data
 * folder of its own, so a remembered size cannot leak from one test to another.
 */
#include "platform/app/WindowControls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "platform/app/Game.h"
#include "platform/app/WindowSize.h"
#include "platform/device/Preferences.h"
#include "platform/render/Presentation.h"
#include "platform/render/RenderSystem.h"

namespace carom {
namespace {

using Area = Display::Area;

TEST(WindowSize, OpensPortraitOnMostOfTheScreenUnlessARememberedSizeStillFits) {
  struct Case {
    const char* name;
    std::optional<Area> screen;
    std::optional<Area> remembered;
    Area expected;
  };
  // A new window takes nine tenths of the screen in a 9:16 shape, rounded down: 1050 * 0.9 = 945
  // high and 945 * 9 / 16 = 531 wide. On the 400 wide screen the width is the limit: 360, hence
  // 640 high. A remembered size is used whole or not at all; 600 by 800 on a 700 high screen gives
  // way to a fresh 354 by 630.
  const Case cases[] = {
      {"landscape screen", Area{1920, 1050}, std::nullopt, {531, 945}},
      {"remembered size fits", Area{1920, 1050}, Area{600, 800}, {600, 800}},
      {"remembered size too tall now", Area{1280, 700}, Area{600, 800}, {354, 630}},
      {"screen narrower than the shape", Area{400, 1000}, std::nullopt, {360, 640}},
      {"unknown screen", std::nullopt, std::nullopt, WindowSize::kFallback},
      {"unknown screen, remembered size", std::nullopt, Area{700, 900}, {700, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Area size = WindowSize::fit(c.screen, c.remembered);
    EXPECT_EQ(size.width, c.expected.width);
    EXPECT_EQ(size.height, c.expected.height);
  }
}

class WindowedGame : public testing::Test {
 protected:
  void SetUp() override {
    // Must be set before a Game starts SDL's video. The final 0 keeps a driver already chosen in
    // the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // An array and not a pointer to a literal, because mkdtemp writes the finished name into it.
    char pattern[] = "/tmp/carom-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    Preferences::discardDevice();
    std::filesystem::remove_all(folder_);
  }

  GameOptions options() const {
    GameOptions o;
    o.headless = false;
    o.dataFolder = folder_;
    o.logToFile = false;
    return o;
  }
  // Works only while a Game with its Presentation installed is alive, as it goes through the
  // current render system's surface.
  static SDL_Window* window() { return SDL_RenderGetWindow(RenderSystem::current()->surface()->sdl()); }
  // Only queues the key; the caller must step the game before looking at the effect. The window id
  // ties the event to the game's own window.
  static void press(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window());
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }
  // SDL's desktop fullscreen flag contains this bit as well, so the test is true for both kinds of
  // fullscreen.
  static bool fullscreen() { return SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN; }

  std::filesystem::path folder_;
};

TEST_F(WindowedGame, F11AndAltEnterToggleFullscreen) {
  Game game(options());
  Presentation::install(game);
  // The game may have fallen back to headless although the options asked for a window; stopping
  // here keeps window() from being used without one.
  ASSERT_FALSE(game.options().headless) << "no dummy video driver";
  game.step();
  EXPECT_FALSE(fullscreen());
  press(SDLK_F11);
  game.step();
  EXPECT_TRUE(fullscreen());
  press(SDLK_RETURN, KMOD_LALT);
  game.step();
  EXPECT_FALSE(fullscreen());
  press(SDLK_RETURN);  // Enter alone is the game's
  game.step();
  EXPECT_FALSE(fullscreen());
}

TEST_F(WindowedGame, ASizeThePlayerDragsToIsWhereTheNextStartOpens) {
  {
    Game game(options());
    Presentation::install(game);
    ASSERT_FALSE(game.options().headless) << "no dummy video driver";
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_RESIZED;
    resized.window.windowID = SDL_GetWindowID(window());
    // For a resize event data1 is the new width and data2 the new height. Only the event is sent;
    // the window itself is not resized here.
    resized.window.data1 = 420;
    resized.window.data2 = 700;
    SDL_PushEvent(&resized);
    game.step();
  }
  // Drops the preferences held in the process, so the second game has to get the size from the
  // data folder.
  Preferences::discardDevice();
  Game game(options());
  Presentation::install(game);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window(), &width, &height);
  EXPECT_EQ(width, 420);
  EXPECT_EQ(height, 700);
}

// The colour of a pixel of the window's own framebuffer, as 0xRRGGBBAA.
std::uint32_t windowPixel(SDL_Window* window, int x, int y) {
  // Fetched anew on each call, because SDL makes the old surface invalid when the window changes
  // size. The window owns it, so it is not freed here.
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  if (!shown || x >= shown->w || y >= shown->h) return 0;
  // The pitch is the length of a row in bytes and can exceed the visible pixels, so the row is
  // found in bytes and only then read as 32-bit pixels.
  const auto* row = static_cast<const std::uint8_t*>(shown->pixels) + static_cast<std::ptrdiff_t>(y) * shown->pitch;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], shown->format, &r, &g, &b, &a);
  // Widening before the shift matters: a red of 0x80 or more shifted by 24 would not fit a signed
  // int.
  return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
}

TEST_F(WindowedGame, WithoutAGpuOurPaintersDrawTheFrameThatTheWindowShowsAtItsEverySize) {
  Game game(options());
  Presentation::install(game);
  ASSERT_FALSE(game.options().headless) << "no dummy video driver";
  RenderSystem& render = *RenderSystem::current();
  EXPECT_NE(render.texturePixels(), nullptr) << "the software renderer's art is kept for our painters";
  render.clearColor = Rgba::fromHex(0x2080C0FF);
  game.step();
  EXPECT_EQ(windowPixel(window(), 10, 10), 0x2080C0FFu);

  SDL_SetWindowSize(window(), 300, 500);
  // A different colour from the first frame's, so pixels left over from before the resize cannot
  // pass.
  render.clearColor = Rgba::fromHex(0xC04020FF);
  game.step();
  EXPECT_EQ(render.surface()->width(), 300);
  EXPECT_EQ(render.surface()->height(), 500);
  const PixelBuffer frame = render.capture();
  EXPECT_EQ(frame.width, 300);
  // The far corner has this colour only if the frame was drawn over the full 300 by 500.
  EXPECT_EQ(frame.at(299, 499), 0xC04020FFu);
  EXPECT_EQ(windowPixel(window(), 299, 499), 0xC04020FFu);

  press(SDLK_F11);
  // The first step handles the key press; the second gives a whole frame at the size that came of
  // it.
  game.step();
  game.step();
  int width = 0;
  int height = 0;
  SDL_GetWindowSizeInPixels(window(), &width, &height);
  EXPECT_EQ(render.surface()->width(), width);
  EXPECT_EQ(render.surface()->height(), height);
  EXPECT_EQ(windowPixel(window(), width - 1, height - 1), 0xC04020FFu);
}

}  // namespace
}  // namespace carom
