/*
 * Boots the game to the map, wins level 1 with automatic shots and checks how the map avatar then
 * walks to level 2. Observers turn the avatar's notifications into lines of one shared list, in
 * the order they arrive. The test clears that list after the win, so what it compares is only the
 * return to the map. The path's visible dots are counted before and after, to show that the way to
 * the next level has appeared.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelController.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapAvatar.h"
#include "meta/map/MapController.h"
#include "meta/map/MapSection.h"
#include "playfield/aim/DragInput.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ScreenTaps.h"

namespace carom {
namespace {

// A level that cannot be won stops here and fails the final wait, instead of being played without
// end.
constexpr int kMaxTurns = 60;

// The booted game at 1080x1920: level 1 played to a win from the map, and the way back.
class MapAvatarPlayTest : public PlayableGame {
 protected:
  void SetUp() override { RenderSystem::current()->resize(1080, 1920); }

  void watchTheAvatar() {
    GameObject* watcher = GameObject::create("avatar watcher");
    // These two notifications carry the button they concern, so their handlers take the payload;
    // the two further down carry nothing the test needs and note the name alone.
    for (const char* name : {MapAvatar::kAtLevelButton, MapAvatar::kMoveTowardsLevelButton})
      NotificationServer::instance().addObserver(watcher, name, [this, name](const std::any& payload) {
        // Casting through a pointer gives null for a payload of another type instead of throwing.
        // That case and an empty reference are both noted as "none".
        const auto* button = std::any_cast<Ref<GameObject>>(&payload);
        notes.push_back(std::string(name) + " " + (button && *button ? (*button)->name() : "none"));
      });
    for (const char* name : {MapAvatar::kIsMoving, MapAvatar::kHasStopped})
      NotificationServer::instance().addObserver(watcher, name,
                                                 NotificationServer::SimpleAction([this, name] { notes.push_back(name); }));
  }

  void winLevelOne() {
    MapPanel::tryStartLevel(1, "", "main");
    ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
    BallLauncher* launcher = PlaytimeOverseer::instance()->characterBallLauncher();
    const auto won = [] { return MenuController::panelIsShowing(GameSuccessPanel::kPanelName); };
    for (int turn = 0; turn < kMaxTurns && !won(); ++turn) {
      ASSERT_TRUE(stepSeconds([&] { return won() || DragInput::isActiveAndWaitingForDragInput(); }, 120)) << turn;
      // The wait ends on a win or on the next aim, so the win must be ruled out before another
      // shot is made.
      if (won()) break;
      bankShot(launcher->transform()->position(), turn);
      ASSERT_TRUE(stepSeconds([&] { return launcher->waitingForBalls(); }, 2)) << turn;
      test.step();
    }
    // The loop may run out of turns with the last throw still in play, so the win gets some more
    // time to show.
    ASSERT_TRUE(stepSeconds(won, 30)) << "level 1 was not won";
  }

  int shownDotsOfTheFirstSection() {
    const MapSection* section = MapController::instance()->activeSectionWithLevel(1);
    int shown = 0;
    // Without an active section the loop does not start and the count is 0.
    for (std::size_t i = 0; section && i < section->pathSVGParent->childCount(); ++i)
      shown += section->pathSVGParent->child(i)->gameObject()->activeInHierarchy() ? 1 : 0;
    return shown;
  }

  std::vector<std::string> notes;
};

TEST_F(MapAvatarPlayTest, AfterWinningLevelOneTheAvatarWalksToLevelTwoAndTheDotsOnTheWayAppear) {
  ASSERT_TRUE(bootToTheEnd());
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 10));
  test.step(kFramesPerSecond);
  MapAvatar* avatar = MapAvatar::instance();
  ASSERT_NE(avatar, nullptr);
  ASSERT_NE(avatar->lastLevelButton.get(), nullptr);
  EXPECT_EQ(avatar->lastLevelButton->name(), "LevelButton-[1]");
  const int dotsBefore = shownDotsOfTheFirstSection();

  watchTheAvatar();
  winLevelOne();
  // Starting and playing the level may have moved the avatar too; those notes would upset the
  // exact comparison below.
  notes.clear();
  test.step(kFramesPerSecond);
  ASSERT_TRUE(ScreenTaps::tap(GameSuccessPanel::kPanelName, "Continue"));
  // Standing still is not enough, since the avatar also stands still before it sets off. The
  // button's name tells the arrival from that moment.
  ASSERT_TRUE(stepSeconds([] { return !MapAvatar::instance()->isTravelling &&
                                      MapAvatar::instance()->lastLevelButton.get() != nullptr &&
                                      MapAvatar::instance()->lastLevelButton->name() == "LevelButton-[2]"; },
                          15));
  EXPECT_EQ(LevelController::instance()->highestLevelCompleted(), 1);
  // The avatar is first put back at the button it left, then names its target, moves, arrives and
  // stops. The comparison is exact, so an extra or repeated notification fails too.
  EXPECT_EQ(notes, (std::vector<std::string>{"AvatarAtLevelButton LevelButton-[1]", "MoveTowardsLevelButton LevelButton-[2]",
                                             "MapAvatarIsMoving", "AvatarAtLevelButton LevelButton-[2]",
                                             "MapAvatarHasStopped"}));
  test.step(2);
  const Vector3 at = avatar->avatar->position();
  const Vector3 button = MapController::instance()->buttonForLevel(2)->transform()->position();
  EXPECT_NEAR(at.x, button.x, 0.01f);
  EXPECT_NEAR(at.y, button.y, 0.01f);
  EXPECT_GT(shownDotsOfTheFirstSection(), dotsBefore);

  test.step(kFramesPerSecond);
  EXPECT_TRUE(saveScreen("map", "map_after_level_1"));
  // The extra copy is made only when the variable names a folder, and its result does not affect
  // the test.
  if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS"))
    RenderSystem::current()->saveCapture(std::filesystem::path(keep) / "map_after_level_1.png");
}

}  // namespace
}  // namespace carom
