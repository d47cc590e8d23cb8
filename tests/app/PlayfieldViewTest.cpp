/*
 * Checks what the first level looks like by reading pixels and object positions from frames drawn
 * at chosen screen sizes. SetUp boots the game and waits until it can be aimed; drawnAt then
 * resizes the screen and returns a frame, and rgbAt and onScreen project world points through the
 * main camera to sample it. Because that projection uses the camera as it is now, a frame may be
 * sampled only while the screen still has the size it was drawn at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/PlayfieldScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/FollowBall.h"
#include "playfield/character/CharacterAnimator.h"
#include "playfield/character/SidekickController.h"
#include "playfield/relays/AnimationWumbleActivateObjects.h"
#include "ui/animation/SimpleAnimator.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

// Colours are 0xRRGGBB, the form rgbAt returns, and are compared exactly, so a sample point has to
// fall on a flat part of the art, away from blended edges.
constexpr std::uint32_t kWallEdge = 0xc9a066;
constexpr std::uint32_t kCharacterBody = 0xff8a3d;
constexpr std::uint32_t kSidekickBody = 0x4fc3f7;
constexpr std::uint32_t kTrafficCap = 0xff9f1c;

// The game at its first level, on screens of every shape, drawn as a player would see them.
class PlayfieldViewTest : public PlayableGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bootIntoLevel()) << "the boot never ended";
    ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30)) << "no level to aim at";
  }

  // Resizes the screen and draws frames until the art has settled at its size.
  PixelBuffer drawnAt(int width, int height, const std::string& name) {
    RenderSystem& render = *RenderSystem::current();
    render.resize(width, height);
    for (int frame = 0; frame < 5; ++frame) {
      // A frame is requested before every step, so each of the five is really drawn and the
      // capture below shows the last one at the new size.
      render.requestFrame();
      test.step();
    }
    EXPECT_TRUE(render.saveCapture(test.dataFolder() / (name + ".png")));
    return render.capture();
  }

  // Screen y grows upwards while the buffer's rows run down from the top, hence the flip: on a
  // frame 1920 high, y 0 reads row 1919. The shift drops the lowest byte and leaves 0xRRGGBB. The
  // point must lie within the screen.
  static std::uint32_t rgbAt(const PixelBuffer& frame, Vector3 world) {
    const Vector3 screen = Camera::main()->worldToScreenPoint(world);
    return frame.at(static_cast<int>(screen.x), frame.height - 1 - static_cast<int>(screen.y)) >> 8;
  }

  static bool onScreen(const PixelBuffer& frame, Vector3 world) {
    const Vector3 screen = Camera::main()->worldToScreenPoint(world);
    return screen.x >= 0.0f && screen.y >= 0.0f && screen.x <= static_cast<float>(frame.width) &&
           screen.y <= static_cast<float>(frame.height);
  }
};

TEST_F(PlayfieldViewTest, EveryScreenShapeShowsBothWallsAndAllSevenColumnsWithNoBlockOnAWall) {
  // The orthographic size is half the view's height in world units. At 1080x1920 a size of 16
  // shows 32 * 1080 / 1920 = 18 units across, and at 1080x2400 a size of 20 shows 40 * 1080 / 2400
  // = 18 again, so the taller screen loses none of the field's width.
  const struct {
    int width;
    int height;
    float cameraSize;
  } screens[] = {{1080, 1920, 16.0f}, {1080, 2400, 20.0f}, {1536, 2048, PlayfieldFrame::kWideScreenCameraSize},
                 {1920, 1080, PlayfieldFrame::kWideScreenCameraSize}, {444, 960, 20.0f}, {540, 1170, 20.0f},
                 {1440, 1440, PlayfieldFrame::kWideScreenCameraSize}};
  for (const auto& screen : screens) {
    const std::string name = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    const PixelBuffer frame = drawnAt(screen.width, screen.height, "playfield-" + name);
    ASSERT_EQ(frame.width, screen.width);
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, screen.cameraSize) << name;
    for (const float side : {-1.0f, 1.0f}) {
      // A twentieth of a unit past the inner edge lands on the wall's edge colour rather than on
      // the field.
      const Vector3 wall{side * (PlayfieldFrame::kWallArtInnerX + 0.05f), 0.0f, 0.0f};
      EXPECT_TRUE(onScreen(frame, wall)) << name << " wall " << side;
      EXPECT_EQ(rgbAt(frame, wall), kWallEdge) << name << " wall " << side;
      for (int column = 1; column <= 3; ++column) {
        // Columns are 2.55 wide with one centred on x 0, so this is a column's outer edge: 3 *
        // 2.55 + 1.275 = 8.925 for the last one on either side.
        EXPECT_TRUE(onScreen(frame, {side * (static_cast<float>(column) * 2.55f + 1.275f), 0.0f, 0.0f}))
            << name << " column " << side * static_cast<float>(column);
      }
    }
    int blocks = 0;
    for (SpriteRenderer* art : findObjectsOfType<SpriteRenderer>()) {
      const Transform* parent = art->transform()->parent();
      // A block's art is recognised by its place in the hierarchy, a "body" sprite directly under
      // "visuals"; renaming either would leave nothing to measure, which the count after the loop
      // catches.
      if (art->gameObject()->name() != "body" || parent == nullptr || parent->gameObject()->name() != "visuals")
        continue;
      ++blocks;
      const float half = art->drawnSize().x * 0.5f * art->transform()->lossyScale().x;
      const float x = art->transform()->position().x;
      EXPECT_LE(std::abs(x) + half, PlayfieldFrame::kWallArtInnerX) << name << " block at x " << x;
    }
    EXPECT_GT(blocks, 0) << "the level's first rows are in";
  }
}

TEST_F(PlayfieldViewTest, TheCharacterStandsAtTheLauncherWithItsLineOfWaitingBalls) {
  const PixelBuffer frame = drawnAt(1080, 1920, "character");
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ASSERT_NE(director, nullptr);
  CharacterAnimator* character = director->characterAnimator();
  BallLauncher* launcher = director->characterBallLauncher();
  ASSERT_NE(character, nullptr);
  ASSERT_NE(launcher, nullptr);
  EXPECT_NEAR(character->transform()->position().x, launcher->transform()->position().x, 1e-4f);

  const Vector3 feet = character->characterGeo->position();
  EXPECT_TRUE(onScreen(frame, feet));
  EXPECT_LT(feet.y, PlayfieldFrame::kBottom) << "under the board";
  EXPECT_EQ(rgbAt(frame, feet + Vector3{0.0f, 1.7f, 0.0f}), kCharacterBody);

  const auto& line = character->line.ballsWhatFollow();
  EXPECT_EQ(line.size(), static_cast<std::size_t>(launcher->currentBallCount()));
  ASSERT_FALSE(line.empty());
  for (const auto& ball : line) {
    ASSERT_TRUE(ball->gameObject()->activeInHierarchy());
    const Vector3 at = ball->scalar->position();
    EXPECT_TRUE(onScreen(frame, at));
    const std::uint32_t rgb = rgbAt(frame, at);
    // Red and green must both be at least 224 of 255; blue is left free, so a pale ball with a
    // yellow tint passes.
    EXPECT_GE(rgb >> 16, 0xe0u) << std::hex << rgb << " is no ball";
    EXPECT_GE((rgb >> 8) & 0xff, 0xe0u) << std::hex << rgb << " is no ball";
  }

  // When the character dies the playfield darkens around it, leaving it in a circle of light.
  character->playDeath();
  // At 0.05 seconds a frame this is 3.6 seconds of game time for the darkening to come in.
  test.step(72);
  const PixelBuffer dead = drawnAt(1080, 1920, "death");
  const auto brightness = [](std::uint32_t rgb) { return (rgb >> 16) + ((rgb >> 8) & 0xff) + (rgb & 0xff); };
  const Vector3 afar{-5.0f, 5.0f, 0.0f};
  // Doubling the dark side asks for less than half the former brightness without rounding: a sum
  // of 301 must fall to 150 or lower.
  EXPECT_LT(brightness(rgbAt(dead, afar)) * 2, brightness(rgbAt(frame, afar)));
  const Vector3 besideTheCharacter = feet + Vector3{-1.5f, 1.7f, 0.0f};
  EXPECT_EQ(rgbAt(dead, besideTheCharacter), rgbAt(frame, besideTheCharacter)) << "the character's circle stays lit";
}

TEST_F(PlayfieldViewTest, ALevelThatWantsTheSidekickShowsItBesideTheCharacterInItsOutfit) {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ASSERT_NE(director, nullptr);
  SidekickController* sidekick = findObjectOfType<SidekickController>(true);
  ASSERT_NE(sidekick, nullptr);
  EXPECT_FALSE(sidekick->gameObject()->activeSelf()) << "hidden unless the level wants it";
  ASSERT_NE(director->currentLevel(), nullptr);
  // Kept as a copy, so its number, revision and map stay usable for both restarts whatever
  // clearing does to the director's current level.
  const LevelMeta level = *director->currentLevel();
  // Set before the level is cleared and started again, since the sidekick's visibility is settled
  // by that restart and not by the flag alone.
  director->enableSidekick = true;
  ASSERT_TRUE(director->gameShouldClear(level.levelNumber, level.revision, level.mapId));
  director->gameShouldStart();
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30)) << "no level to aim at";
  EXPECT_TRUE(sidekick->gameObject()->activeSelf());
  EXPECT_EQ(sidekick->currentModeAnimator.get(), sidekick->idleAnimator.get());

  CharacterAnimator* character = director->characterAnimator();
  ASSERT_NE(character, nullptr);
  character->equipTrafficOutfitAnimation(true);
  character->equipSunglassesAnimation();
  const PixelBuffer frame = drawnAt(1080, 1920, "sidekick");
  // Another 1.5 seconds for the outfit to be put on; the sidekick is sampled in the earlier frame,
  // the cap in the later one.
  test.step(30);
  const PixelBuffer dressed = drawnAt(1080, 1920, "outfit");
  EXPECT_EQ(rgbAt(frame, sidekick->transform()->position() + Vector3{0.0f, 1.2f, 0.0f}), kSidekickBody);
  const Ref<GameObject>& cap = character->wumbleAnimationObjectActivator->trafficOutfitPeices.front();
  ASSERT_TRUE(cap->activeInHierarchy());
  EXPECT_EQ(rgbAt(dressed, cap->transform()->position() + Vector3{0.0f, 0.1f, 0.0f}), kTrafficCap);

  // Clearing alone is enough here: the sidekick and the cap must be gone before any new start.
  director->enableSidekick = false;
  ASSERT_TRUE(director->gameShouldClear(level.levelNumber, level.revision, level.mapId));
  EXPECT_FALSE(sidekick->gameObject()->activeSelf());
  EXPECT_FALSE(cap->activeSelf()) << "a new level takes the outfits off";
}

}  // namespace
}  // namespace carom
