/*
 * Drives BigScreenshot in a headless 40 by 24 game and checks the PNG it writes, both after a key
 * release and from a direct call. The fixture points the desktop folder into the game's data
 * folder, where shots can list the pictures. A picture taken by key changes the canvas and the
 * anti-aliasing for some frames, so the test looks right after the release and again after more
 * steps. Desktop folder and anti-aliasing are static settings, which is why the destructor resets
 * both.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "devtools/capture/BigScreenshot.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenSettings.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

std::pair<int, int> pngSize(const fs::path& path) {
  SDL_Surface* image = IMG_Load(path.c_str());
  // No expected picture is 0 by 0, so a file that does not load fails the comparison.
  if (image == nullptr) return {0, 0};
  const std::pair<int, int> size{image->w, image->h};
  SDL_FreeSurface(image);
  return size;
}

class BigScreenshotTest : public ::testing::Test {
 protected:
  BigScreenshotTest()
      : render(game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 40, .height = 24})),
        input(game.game().addSystem<InputSystem>()) {
    Files::setDesktopFolder(game.dataFolder() / "Desktop");
    GameObject* object = GameObject::create("BigScreenshot");
    tool = object->addComponent<BigScreenshot>();
    canvas = object->addComponent<CanvasGroup>();
    tool->uiCanvas = Ref<CanvasGroup>(canvas);
  }
  ~BigScreenshotTest() override {
    Files::setDesktopFolder({});
    ScreenSettings::setAntiAliasing(0);
  }

  // A desktop folder that does not exist yet counts as no pictures.
  std::vector<fs::path> shots() const {
    std::vector<fs::path> files;
    const fs::path desktop = game.dataFolder() / "Desktop";
    if (!fs::exists(desktop)) return files;
    for (const auto& entry : fs::directory_iterator(desktop)) files.push_back(entry.path());
    return files;
  }

  TestGame game{0.05};
  RenderSystem& render;
  InputSystem& input;
  BigScreenshot* tool = nullptr;
  CanvasGroup* canvas = nullptr;
};

TEST_F(BigScreenshotTest, ReleasingTheKeySavesTheScreenAtTheMultipleWithoutTheCanvasAndThenRestores) {
  ScreenSettings::setAntiAliasing(2);
  // The step between press and release puts them in different frames, so the test can tell which
  // of the two takes the picture.
  input.injectKey(Key::RightBracket, true);
  game.step();
  EXPECT_TRUE(shots().empty()) << "pressing is not enough";
  input.injectKey(Key::RightBracket, false);
  game.step();
  ASSERT_EQ(shots().size(), 1u);
  const std::string name = shots()[0].filename().string();
  EXPECT_TRUE(name.starts_with("BigScreenshot_16x_") && name.ends_with(".png")) << name;
  EXPECT_EQ(pngSize(shots()[0]), std::make_pair(640, 384));
  EXPECT_EQ(canvas->alpha, 0.0f);
  EXPECT_EQ(ScreenSettings::antiAliasing(), 8);

  // Eleven steps are 0.55 seconds. Anti-aliasing has to return to the 2 set at the start of the
  // test, not to a fixed value.
  game.step(11);
  EXPECT_EQ(canvas->alpha, 1.0f);
  EXPECT_EQ(ScreenSettings::antiAliasing(), 2);
  // The game goes on drawing at its own size.
  EXPECT_EQ(render.capture().width, 40);
}

TEST_F(BigScreenshotTest, TheMultipleIsLoweredUntilThePictureFitsTheLargestSide) {
  struct Case {
    int rezMultiplier;
    int largestSide;
    int expected;
  };
  // The screen's longer side is 40. Within 100, a multiple of 2 gives 80 while 3 would give 120;
  // within 30 even the plain 40 is too large, yet the multiple stays at 1. Where 16 * 40 = 640
  // fits, the asked multiple is kept.
  for (const Case& c : {Case{16, 8192, 16}, Case{16, 100, 2}, Case{16, 30, 1}, Case{3, 8192, 3}}) {
    tool->rezMultiplier = c.rezMultiplier;
    tool->largestSide = c.largestSide;
    EXPECT_EQ(tool->captureMultiple(), c.expected) << c.rezMultiplier << "x within " << c.largestSide;
  }
  tool->rezMultiplier = 16;
  tool->largestSide = 100;
  const fs::path written = tool->takeScreenshot();
  EXPECT_TRUE(written.filename().string().starts_with("BigScreenshot_2x_"));
  EXPECT_EQ(pngSize(written), std::make_pair(80, 48));
}

}  // namespace
}  // namespace carom
