/*
 * Exercises how the map strip moves: dragging, coasting after a release, centring, wheel steps and
 * the snap at both ends. Most tests call the input's drag methods directly and read the strip's
 * local x, which falls as the player moves on along the path. The last two feed an input system
 * instead, so events take the route they take in play. Progress is set before the boot because it
 * decides where the strip starts: with 34 levels done both ends are far from the centre, while a
 * fresh start lies next to the left end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "meta/map/LevelButton.h"
#include "meta/map/LevelStartGate.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "tests/meta/map/MapTestScene.h"

namespace carom {
namespace {

class MapScrollInputTest : public MapTestScene {
 protected:
  MapScrollInput& input() { return *map->scrollInput; }
  float stripX() { return input().dragTarget->localPosition().x; }
  // The map shows, so its input runs every frame.
  void bootShownMap() {
    bootMap();
    map->enableMap(true);
  }
  bool stepUntilCentred(int maxFrames = 120) {
    return game.stepUntil([&] { return !input().IsCenteringObject(); }, maxFrames);
  }
};

TEST_F(MapScrollInputTest, AReleaseCoastsOnlyAboveTheStopSpeedAndTheSpeedDecaysPerFrame) {
  completeLevelsUpTo(34);
  bootShownMap();
  struct Case {
    float speed;
    bool coasts;
  };
  // The limit is exclusive at release: 0.1 stays put in either direction, 0.11 coasts.
  for (const Case c : {Case{0.1f, false}, Case{-0.1f, false}, Case{0.11f, true}, Case{-0.11f, true}, Case{3.0f, true}}) {
    SCOPED_TRACE(c.speed);
    input().beginDragAtPosition({100, 100});
    // Written between the start and end of a drag that does not move, so the release sees exactly
    // this speed.
    input().dragSpeed = c.speed;
    input().dragDidEnd();
    EXPECT_EQ(input().shouldCoast, c.coasts);
    if (!c.coasts) continue;
    // Each frame moves by the speed, then keeps 0.9 of it, until it falls below 0.1.
    float expected = stripX();
    float speed = c.speed;
    // Repeats the coasting sum beside the game. At 0.11 it lasts one frame, as 0.099 is left; at
    // 3.0 it lasts 33 frames and covers about 29 units.
    while (std::fabs(speed) >= 0.1f) {
      expected += speed;
      speed *= 0.9f;
      game.step();
      EXPECT_NEAR(stripX(), expected, 1e-3f);
    }
    EXPECT_FALSE(input().shouldCoast);
    // One frame more shows that the speed left over below the limit moves nothing.
    game.step();
    EXPECT_NEAR(stripX(), expected, 1e-3f);
  }
}

TEST_F(MapScrollInputTest, ADragFollowsTheFingerOneToOneAndSmoothsOnlyItsSpeed) {
  completeLevelsUpTo(34);
  bootShownMap();
  watch(MapScrollInput::kScrollingDidBegin);
  const float start = stripX();
  input().beginDragAtPosition({500, 300});
  EXPECT_EQ(posts[MapScrollInput::kScrollingDidBegin], 1);
  input().dragAtPosition({480, 300});
  input().dragAtPosition({440, 310});
  // Map units a screen pixel.
  const RectTransform& rect = *input().gameObject()->getComponent<RectTransform>();
  Vector2 a, b;
  ASSERT_TRUE(rect.screenPointToLocalPoint({500, 300}, a) && rect.screenPointToLocalPoint({501, 300}, b));
  // Two points one pixel apart give the scale, so the expected values hold whatever the canvas
  // size.
  const float unit = b.x - a.x;
  ASSERT_GT(unit, 0.0f);
  EXPECT_NEAR(stripX() - start, -60.0f * unit, 1e-3f);
  // The speed closes three quarters of the gap to the latest move. In pixels, 20 left gives -15,
  // then 40 left gives -15 + (-40 + 15) * 0.75 = -33.75, while the strip itself moves the full 60.
  const float first = -20.0f * unit * 0.75f;
  EXPECT_NEAR(input().dragSpeed, first + (-40.0f * unit - first) * 0.75f, 1e-3f);

  // Switched off, the input takes no new drag and posts nothing.
  input().dragDidEnd();
  input().forceStopCoasting();
  input().doLookForInput = false;
  const float before = stripX();
  input().beginDragAtPosition({500, 300});
  input().dragAtPosition({300, 300});
  EXPECT_EQ(stripX(), before);
  EXPECT_EQ(posts[MapScrollInput::kScrollingDidBegin], 1);
}

TEST_F(MapScrollInputTest, ReleasingPastAnEndOfTheStripCentresThatEndInsteadOfCoasting) {
  bootShownMap();
  watch(MapScrollInput::kScrollingDidComplete);
  // Level 1 opens the strip: dragged right, its left end passes the centre.
  input().beginDragAtPosition({0, 0});
  // The bound on x ends the loop if the edge fails to move; the checks below then fail instead of
  // the test hanging.
  for (float x = 10.0f; input().leftMapEdge->position().x < 100.0f && x < 5000.0f; x += 10.0f)
    input().dragAtPosition({x, 0});
  // Fast enough to coast, so it is the edge past the centre that prevents it.
  ASSERT_GT(std::fabs(input().dragSpeed), 0.1f);
  input().dragDidEnd();
  EXPECT_FALSE(input().shouldCoast);
  EXPECT_TRUE(input().IsCenteringObject());
  ASSERT_TRUE(stepUntilCentred());
  EXPECT_NEAR(input().leftMapEdge->position().x, 0.0f, 0.5f);
  EXPECT_EQ(posts[MapScrollInput::kScrollingDidComplete], 1);
  EXPECT_FALSE(game.log().contains("SNAP TO RIGHT EDGE!!!!"));

  // At the far end the coming-soon section closes the strip.
  ASSERT_TRUE(dragUntil(-300.0f, [&] { return input().rightMapEdge && map->activeSections.back()->sectionIndex == 6 &&
                                              input().rightMapEdge->position().x < -10.0f; }));
  // The right edge is unset until the last section is active, which is why the drag above tests it
  // before reading its position.
  input().dragDidEnd();
  EXPECT_TRUE(game.log().contains("SNAP TO RIGHT EDGE!!!!"));
  ASSERT_TRUE(stepUntilCentred());
  EXPECT_NEAR(input().rightMapEdge->position().x, 0.0f, 0.5f);
}

TEST_F(MapScrollInputTest, CoastingStopsAndSnapsInTheFirstFrameAnEdgeHasPassedTheCentreWithoutThatFramesMove) {
  bootShownMap();
  const float edge = input().leftMapEdge->position().x;
  ASSERT_LT(edge, 0.0f);
  // Released coasting right with the edge left of the centre: one frame takes it across.
  input().beginDragAtPosition({0, 0});
  // Enough to carry the edge 5 units past the centre in one frame: from -400, say, the speed is
  // 405.
  input().dragSpeed = -edge + 5.0f;
  input().dragDidEnd();
  ASSERT_TRUE(input().shouldCoast);
  game.step();
  EXPECT_GT(input().leftMapEdge->position().x, 0.0f);
  EXPECT_TRUE(input().shouldCoast);
  const float crossed = stripX();
  // Each frame looks at the edge before it moves. The first found it still left of the centre and
  // moved; this one finds it across, so it stops and starts centring without the 0.9 of the speed
  // still to come.
  game.step();
  EXPECT_FALSE(input().shouldCoast);
  EXPECT_TRUE(input().IsCenteringObject());
  EXPECT_NEAR(stripX(), crossed, 1e-3f);
  ASSERT_TRUE(stepUntilCentred());
  EXPECT_NEAR(input().leftMapEdge->position().x, 0.0f, 0.5f);
}

TEST_F(MapScrollInputTest, CentringWithACoolDownCountsAsCentringForOneSecondFromItsStart) {
  completeLevelsUpTo(34);
  bootShownMap();
  const Transform& button = *map->buttonForLevel(38)->transform();
  input().centerObject(button, false, true);
  EXPECT_FLOAT_EQ(input().centerSpeedMultiplier(), input().originalForwardSpeed);
  // The scroll itself ends well before the second is up.
  game.step(50);
  EXPECT_NEAR(button.position().x, 0.0f, 0.5f);
  EXPECT_TRUE(input().IsCenteringObject());
  game.step(12);
  EXPECT_FALSE(input().IsCenteringObject());

  // The second argument picks the speed factor for this call alone: 1 here, and the original
  // forward speed again with the next call.
  input().centerObject(*map->buttonForLevel(33)->transform(), true, false);
  EXPECT_FLOAT_EQ(input().centerSpeedMultiplier(), 1.0f);
  ASSERT_TRUE(stepUntilCentred());
  input().centerObject(*map->buttonForLevel(36)->transform(), false, false);
  EXPECT_FLOAT_EQ(input().centerSpeedMultiplier(), input().originalForwardSpeed);
}

TEST_F(MapScrollInputTest, OneScreenToTheLeftMovesTheStripByTheViewWidthAndSaysSoAtOnce) {
  completeLevelsUpTo(34);
  bootShownMap();
  watch(MapScrollInput::kScrollingDidComplete);
  const float start = stripX();
  const float width = input().gameObject()->getComponent<RectTransform>()->rect().width;
  ASSERT_GT(width, 0.0f);
  input().scrollOneScreen(-1.0f);
  EXPECT_NEAR(stripX(), start - width, 1e-3f);
  EXPECT_EQ(posts[MapScrollInput::kScrollingDidComplete], 1);
}

TEST_F(MapScrollInputTest, TheMouseWheelScrollsTheStripANotchAtATime) {
  InputSystem& mouse = game.game().addSystem<InputSystem>();
  completeLevelsUpTo(34);
  bootShownMap();
  // The boot's own centring has to be over, or its movement would mix with the wheel step.
  ASSERT_TRUE(stepUntilCentred());
  const float start = stripX();
  mouse.injectWheel({0.0f, -1.0f});  // towards the player: on along the path
  game.step(2);
  EXPECT_NEAR(stripX(), start - MapScrollInput::kWheelStep, 1e-3f);
  mouse.injectWheel({0.0f, 1.0f});
  // The opposite notch lands on the starting point, so a notch leaves no coasting behind.
  game.step(2);
  EXPECT_NEAR(stripX(), start, 1e-3f);
}

// Counts the presses the map's buttons hand to the map screen.
class CountingScreen : public LevelStartGate {
 public:
  void levelButtonWasPressed(int levelNumber) override { pressed.push_back(levelNumber); }
  std::vector<int> pressed;
};

TEST_F(MapScrollInputTest, APressThatBecomesADragOnALevelButtonScrollsAndDoesNotPressIt) {
  auto& inputSystem = game.game().addSystem<InputSystem>();
  game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 360, .height = 640});
  CountingScreen screen;
  // Declared after the screen, so the handle goes first and the gate does not outlive the object
  // it points to.
  SlotHandle screenSlot = LevelStartGate::install(screen);
  bootShownMap();
  game.step(2);
  const RectTransform& button = *map->buttonForLevel(1)->theButton->gameObject()->getComponent<RectTransform>();
  const Rect r = button.screenRect();
  const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};

  const float start = stripX();
  inputSystem.injectDrag(centre, {centre.x - 120.0f, centre.y}, 6);
  game.step(2);
  EXPECT_LT(stripX(), start - 10.0f);
  EXPECT_TRUE(screen.pressed.empty());

  // Two seconds let the strip come to rest; the drag moved the button, so its rectangle is read
  // again before the click.
  game.step(120);
  const Rect again = button.screenRect();
  inputSystem.injectClick({again.x + again.width * 0.5f, again.y + again.height * 0.5f});
  game.step(2);
  // The click gets through, which shows that the empty list after the drag was not just a button
  // that cannot be pressed.
  EXPECT_EQ(screen.pressed, std::vector<int>{1});
  screenSlot.reset();
}

}  // namespace
}  // namespace carom
