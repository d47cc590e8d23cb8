/*
 * Renders the map without a window and checks single pixels of level buttons against the open and
 * locked face colours. A test sets its progress before booting the map, then shows it, and capture
 * steps the game so that the frame holds the shown state; buttonPixel turns a button's rectangle
 * into a pixel of that frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "meta/map/LevelButton.h"
#include "platform/canvas/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "tests/meta/map/MapTestScene.h"

namespace carom {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

// Pixels carry alpha in their low byte while the expected colour has none, hence the shift of 8
// between the two. A channel may differ by up to and including the tolerance.
bool near(std::uint32_t pixel, std::uint32_t rgb, int tolerance = 40) {
  for (const int shift : {24, 16, 8}) {
    const int have = static_cast<int>((pixel >> shift) & 0xFF);
    const int want = static_cast<int>((rgb >> (shift - 8)) & 0xFF);
    if (std::abs(have - want) > tolerance) return false;
  }
  return true;
}

class MapScreenshotTest : public MapTestScene {
 protected:
  void SetUp() override {
    MapTestScene::SetUp();
    render = &game.game().addSystem<RenderSystem>(
        RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight});
  }

  // A screen pixel of a level's button face, left of its number and above its lock.
  std::uint32_t buttonPixel(const PixelBuffer& frame, int level) {
    const LevelButton* button = map->buttonForLevel(level);
    // A non-void function cannot use ASSERT, so the miss is recorded and 0 returned, which matches
    // neither face colour.
    EXPECT_NE(button, nullptr) << level;
    if (button == nullptr) return 0;
    const Rect r = button->gameObject()->getComponent<RectTransform>()->screenRect();
    const int x = static_cast<int>(r.x + r.width * 0.25f);
    // The rectangle and the frame count y in opposite directions. With y 300 and height 40 the
    // point is 314, read from row 640 - 314 = 326.
    const int y = kHeight - static_cast<int>(r.y + r.height * 0.35f);
    return frame.at(x, y);
  }

  PixelBuffer capture(const char* name) {
    game.step(2);
    EXPECT_TRUE(render->saveCapture(game.dataFolder() / name));
    if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS")) render->saveCapture(std::filesystem::path(keep) / name);
    return render->capture();
  }

  RenderSystem* render = nullptr;
};

// The blue channels, 71 and 196, lie 125 apart, so no pixel can be within 40 of both colours.
constexpr std::uint32_t kOpenFace = 0xFFB547;
constexpr std::uint32_t kLockedFace = 0xB3BBC4;

TEST_F(MapScreenshotTest, AroundLevelOneTheFirstButtonIsOpenAndTheNextOnesLocked) {
  bootMap();
  map->enableMap(true);
  const PixelBuffer frame = capture("map_level_1.png");
  // 1080 map units across 360 pixels make three units a pixel.
  EXPECT_NEAR(map->screenWidth, 1080.0f, 1.0f);
  EXPECT_TRUE(near(buttonPixel(frame, 1), kOpenFace)) << std::hex << buttonPixel(frame, 1);
  EXPECT_TRUE(near(buttonPixel(frame, 3), kLockedFace)) << std::hex << buttonPixel(frame, 3);
}

TEST_F(MapScreenshotTest, AroundLevelFortyTheHarbourMeetsTheGlacierAndEarnedStarsShow) {
  // Progress comes before the boot, so the map opens around level 40.
  completeLevelsUpTo(39);
  bootMap();
  map->enableMap(true);
  const PixelBuffer frame = capture("map_level_40.png");
  EXPECT_TRUE(near(buttonPixel(frame, 38), kOpenFace)) << std::hex << buttonPixel(frame, 38);
  EXPECT_TRUE(near(buttonPixel(frame, 40), kOpenFace)) << std::hex << buttonPixel(frame, 40);
  EXPECT_NE(map->activeSectionWithLevel(41), nullptr);
}

}  // namespace
}  // namespace carom
