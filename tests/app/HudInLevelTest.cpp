/*
 * Checks the heads-up display over level 1 of the booted game: what its labels read, where its
 * parts lie, and how the main menu is first built. The base fixture boots into the level and waits
 * until it can be aimed at. The shape fixture adds a resize and repeats one layout check for each
 * window size in the list at the end. Layout follows a new size only as frames are stepped, so
 * capture() comes before rectangles are measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/PlayfieldScene.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/blocks/BlockCountLabel.h"
#include "playfield/blocks/BlockDamageUI.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/physics/PlayfieldPhysics.h"
#include "screens/hud/BallCountDisplay.h"
#include "screens/hud/BottomBar.h"
#include "screens/hud/MainMenu.h"
#include "screens/hud/ObjectiveDisplay.h"
#include "screens/hud/PlayerMagnetButton.h"
#include "screens/hud/TopBar.h"
#include "screens/text/ScreenText.h"
#include "tests/app/PlayableGame.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// Level 1 of the shipped game with its heads-up display, drawn mid-volley at the reference size.
class HudInLevelTest : public PlayableGame {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a level
    // that is ready to aim.
    ASSERT_TRUE(bootIntoLevel()) << "the boot never ended";
    ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30)) << "no level to aim at";
    RenderSystem::current()->resize(1080, 1920);
  }

  // Paths start at the root above the top bar, so they reach the bottom bar too. A path that leads
  // nowhere gives a marker with the path in it, which makes the comparison fail with a readable
  // message. An object that is found must carry a Text.
  static std::string text(const char* path) {
    const Transform* top = findObjectOfType<TopBar>()->transform()->root();
    const Transform* found = top->find(path);
    return found ? found->gameObject()->getComponent<Text>()->text : "<missing " + std::string(path) + ">";
  }

  void capture(const std::string& name) {
    // The bars follow a new screen shape on the next frames.
    for (int frame = 0; frame < 3; ++frame) test.step();
    RenderSystem& render = *RenderSystem::current();
    // The frame has to be requested before the step that draws it; the capture is then saved from
    // that frame.
    render.requestFrame();
    test.step();
    EXPECT_TRUE(render.saveCapture(test.dataFolder() / name));
    // With the variable set, a second copy goes to a folder of the user's choice. Its result is
    // not checked, so a failure there does not fail the test.
    if (const char* keep = std::getenv("CAROM_SCREENSHOTS")) render.saveCapture(std::filesystem::path(keep) / name);
  }
};

TEST_F(HudInLevelTest, ShowsScoreLevelObjectiveBallsAndCoinsWithDamageNumbersBesideTheBlocksOwn) {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  EXPECT_EQ(text("SafeArea/TopBar/ScorePanel/Level/Number"), "1");
  EXPECT_EQ(text("SafeArea/TopBar/ScorePanel/Score"), "0");
  EXPECT_EQ(text("SafeArea/TopBar/ScorePanel/Objective/Count"),
            "0/" + std::to_string(director->objectiveTotalCount()));
  EXPECT_EQ(text("SafeArea/BottomBar/Holder/Balls/Count"),
            std::to_string(director->characterBallLauncher()->currentBallCount()));

  bankShot(director->characterBallLauncher()->transform()->position(), 0);
  bool damageShown = false;
  // Stops at the first frame with an active damage number, or after ten seconds of frames. The
  // active state is what counts, since the objects can exist without being shown.
  for (int frame = 0; frame < 10 * kFramesPerSecond && !damageShown; ++frame) {
    test.step();
    for (BlockDamageUI* number : findObjectsOfType<BlockDamageUI>()) damageShown |= number->gameObject()->activeSelf();
  }
  ASSERT_TRUE(damageShown) << "no block was hit";
  const TopBar* top = findObjectOfType<TopBar>();
  EXPECT_TRUE(top->barBackdropGame->activeInHierarchy()) << "a level shows the game's backdrop behind the top bar";
  EXPECT_FALSE(top->barBackdropMenu->activeInHierarchy()) << "not the menus' one";
  const BottomBar* bottom = findObjectOfType<BottomBar>();
  // The magnet's place is only worth measuring once it has come in, so the overlap check below
  // waits for it.
  ASSERT_TRUE(stepSeconds([bottom] { return bottom->magnetButtonIsIn; }, 10)) << "the magnet never came in";
  capture("hud-mid-volley.png");
  // The magnet has slid in: the pause button stays clear of it.
  const Rect magnet = bottom->magnetButton->gameObject()->getComponent<RectTransform>()->screenRect();
  const Transform* pause = top->transform()->root()->find("PauseButton");
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(pause->gameObject()->activeInHierarchy());
  const Rect paused = pause->gameObject()->getComponent<RectTransform>()->screenRect();
  // Two rectangles overlap when they do so on both axes. The comparisons are strict, so touching
  // edges pass: a button that ends at x 900 is clear of one that starts at 900.
  const bool overlap = paused.xMin() < magnet.xMax() && magnet.xMin() < paused.xMax() &&
                       paused.yMin() < magnet.yMax() && magnet.yMin() < paused.yMax();
  EXPECT_FALSE(overlap) << "the pause button covers the magnet";
  // Each damage number floats clear of every block number beside it.
  for (BlockDamageUI* number : findObjectsOfType<BlockDamageUI>()) {
    // Only numbers still showing in this frame are compared; hidden ones have no place on the
    // screen to defend.
    if (!number->gameObject()->activeSelf()) continue;
    const Vector3 at = number->transform()->position();
    for (BlockCountLabel* label : findObjectsOfType<BlockCountLabel>()) {
      if (!label->showsNumber()) continue;
      const Vector3 own = label->transform()->position();
      // A damage number is in the way when its centre falls inside a box of kWidth by kHeight
      // around the block's own number. A centre exactly half a width away is already clear.
      const bool overlaps = std::abs(at.x - own.x) < BlockCountLabel::kWidth * 0.5f &&
                            std::abs(at.y - own.y) < BlockCountLabel::kHeight * 0.5f;
      EXPECT_FALSE(overlaps) << "damage " << number->amount() << " over a block's " << label->number();
    }
  }
  // Waiting for the next aim lets the volley finish, so the score and ball count below have
  // stopped changing.
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 60)) << "the volley never ended";
  EXPECT_EQ(text("SafeArea/TopBar/ScorePanel/Score"), ScreenText::groupedNumber(director->scoreThisLevel()));
  EXPECT_EQ(text("SafeArea/BottomBar/Holder/Balls/Count"),
            std::to_string(director->characterBallLauncher()->currentBallCount()));
}

TEST_F(HudInLevelTest, TheMenuButtonBuildsTheMainMenuOnItsFirstOpeningAndShowsItOnTop) {
  const Transform* top = findObjectOfType<TopBar>()->transform()->root();
  // The later lookup repeats this search after the button press, so the pair shows that the
  // opening is what creates the menu.
  EXPECT_EQ(top->find("MainMenu"), nullptr) << "built before it was opened";
  BottomBar::bar()->menuButtonWasPressed();
  stepSeconds([] { return false; }, 1);
  ASSERT_NE(top->find("MainMenu"), nullptr);
  EXPECT_NE(top->find("MainMenu")->gameObject()->getComponent<MainMenu>(), nullptr);
  EXPECT_TRUE(MenuController::panelIsShowing("MainMenu"));
  capture("hud-main-menu.png");
}

// Every window shape the camera supports: phones, a square window, a tablet and a landscape window.
class HudOnScreenShapeTest : public HudInLevelTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // The level is started at the base size and then takes the shape under test, so the display has
  // to adapt to a resize while it is running.
  void SetUp() override {
    HudInLevelTest::SetUp();
    RenderSystem::current()->resize(GetParam().first, GetParam().second);
  }

  // The smallest rectangle around both. A rectangle without width and height counts as nothing
  // yet, so a running union can start from an empty one without pulling in the screen's corner.
  // For example, {10, 10, 20, 20} and {40, 0, 10, 10} give {10, 0, 40, 30}.
  static Rect unite(Rect a, Rect b) {
    if (a.width <= 0 && a.height <= 0) return b;
    const float x = std::min(a.xMin(), b.xMin());
    const float y = std::min(a.yMin(), b.yMin());
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
  }

  // What a bar draws on the screen: every visible graphic under it, cut to the screen.
  static Rect drawnOnScreen(const GameObject& bar) {
    Rect drawn;
    for (const Graphic* graphic : bar.getComponentsInChildren<Graphic>()) {
      // Disabled or fully transparent graphics cover nothing the player can see, so they must not
      // make the bar look larger.
      if (!graphic->enabled() || graphic->color.a <= 0.0f) continue;
      const Rect rect = graphic->gameObject()->getComponent<RectTransform>()->screenRect();
      // Cuts the graphic to the screen: on a width of 1080, one from -100 to 1200 becomes 0 to
      // 1080. One that lies wholly outside, from 1100 to 1300, gets a width of -20 and is dropped
      // below.
      const float x = std::max(rect.xMin(), 0.0f);
      const float y = std::max(rect.yMin(), 0.0f);
      const float width = std::min(rect.xMax(), static_cast<float>(Screen::width())) - x;
      const float height = std::min(rect.yMax(), static_cast<float>(Screen::height())) - y;
      if (width > 0 && height > 0) drawn = unite(drawn, {x, y, width, height});
    }
    return drawn;
  }

  // The character with its launcher and the balls waiting beside it, in screen pixels.
  static Rect characterOnScreen() {
    const Transform* holder = PlaytimeOverseer::instance()->characterBallLauncher()->characterTransform;
    Rect drawn;
    for (const SpriteRenderer* sprite : holder->gameObject()->getComponentsInChildren<SpriteRenderer>()) {
      if (!sprite->enabled() || sprite->color.a <= 0.0f) continue;
      const Vector3 at = sprite->transform()->position();
      const Vector3 scale = sprite->transform()->lossyScale();
      // Half the drawn size in world units. The scale is taken without its sign because a mirrored
      // sprite has a negative one, which would swap the corners: size 2 at scale -1.5 gives a half
      // of 1.5.
      const Vector2 half{sprite->drawnSize().x * std::abs(scale.x) * 0.5f,
                         sprite->drawnSize().y * std::abs(scale.y) * 0.5f};
      // The two opposite corners are converted one by one, so the size in pixels follows from the
      // camera's current view.
      const Vector2 low = screenOf({at.x - half.x, at.y - half.y, 0.0f});
      const Vector2 high = screenOf({at.x + half.x, at.y + half.y, 0.0f});
      drawn = unite(drawn, {low.x, low.y, high.x - low.x, high.y - low.y});
    }
    return drawn;
  }
};

TEST_P(HudOnScreenShapeTest, BarsLeaveTheColumnsTheTopRowAndTheCharacterUncovered) {
  const auto [width, height] = GetParam();
  // Besides saving the picture, this steps the frames in which the bars and the camera take up the
  // new size. The measurements below depend on that.
  capture("hud-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
  const float screenWidth = static_cast<float>(width);
  const float screenHeight = static_cast<float>(height);

  // The camera shows both walls, the top row and the character whole.
  const Vector2 leftWall = screenOf({-PlayfieldPhysics::kWallX, PlayfieldFrame::kTop, 0.0f});
  const Vector2 rightWall = screenOf({PlayfieldPhysics::kWallX, PlayfieldFrame::kTop, 0.0f});
  const Rect character = characterOnScreen();
  EXPECT_GE(leftWall.x, 0.0f);
  EXPECT_LE(rightWall.x, screenWidth);
  EXPECT_LE(leftWall.y, screenHeight) << "the top row is above the screen";
  EXPECT_GE(character.yMin(), 0.0f) << "the character's feet are below the screen";

  // The top bar ends above the top row; the bottom bar below the character.
  const Rect top = drawnOnScreen(*TopBar::bar()->gameObject());
  const Rect bottom = drawnOnScreen(*BottomBar::bar()->gameObject());
  // Screen y grows upwards, so the top bar's lower edge must be at or above the top row, and the
  // bottom bar's upper edge at or below the character's feet.
  EXPECT_GE(top.yMin(), leftWall.y) << "the top bar covers the top row";
  EXPECT_LE(bottom.yMax(), character.yMin()) << "the bottom bar covers the character";
  // Both still span the screen and read at no less than the smallest scale.
  EXPECT_NEAR(top.width, screenWidth, 1.0f);
  EXPECT_NEAR(bottom.width, screenWidth, 1.0f);
  // Keeps a bar from passing by shrinking to almost nothing. At 1080x1920 each must be taller than
  // 96 pixels, at 1920x1080 taller than 54.
  EXPECT_GT(top.height, screenHeight * 0.05f);
  EXPECT_GT(bottom.height, screenHeight * 0.05f);
}

// Each size becomes a test of its own, named like 1080x1920, so a failure names the shape. Test
// names may hold only letters, digits and underscores, which is why an x joins the numbers.
INSTANTIATE_TEST_SUITE_P(Shapes, HudOnScreenShapeTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{444, 960},
                                           std::pair{540, 1170}, std::pair{1440, 1440}, std::pair{1536, 2048},
                                           std::pair{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace carom
