#include "platform/app/WindowControls.h"

#include <SDL.h>
#include <gtest/gtest.h>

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
    setenv("SDL_VIDEODRIVER", "dummy", 0);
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
  static SDL_Window* window() { return SDL_RenderGetWindow(RenderSystem::current()->surface()->sdl()); }
  static void press(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window());
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }
  static bool fullscreen() { return SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN; }

  std::filesystem::path folder_;
};

TEST_F(WindowedGame, F11AndAltEnterToggleFullscreen) {
  Game game(options());
  Presentation::install(game);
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
    resized.window.data1 = 420;
    resized.window.data2 = 700;
    SDL_PushEvent(&resized);
    game.step();
  }
  Preferences::discardDevice();
  Game game(options());
  Presentation::install(game);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window(), &width, &height);
  EXPECT_EQ(width, 420);
  EXPECT_EQ(height, 700);
}

}  // namespace
}  // namespace carom
