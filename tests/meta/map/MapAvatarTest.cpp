/*
 * Checks where the map's avatar stands, how it walks and which notifications it posts on the way.
 * Tests set progress, show the map, discard the notes gathered so far, then trigger a movement and
 * compare the ordered notes and the avatar's last button. A walk announces its target at once but
 * its arrival only after its frames have run. Later tests step the avatar left and right with the
 * controller and press the button it stands at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "meta/map/LevelButton.h"
#include "meta/map/MapChestButton.h"
#include "meta/map/NarrativeMapButton.h"
#include "platform/core/Transform.h"
#include "tests/meta/map/MapAvatarScene.h"

namespace carom {
namespace {

// Two frames more than a walk needs: 1.8 seconds at 60 frames a second is 108 frames.
constexpr int kWalkFrames = 110;

class MapAvatarTest : public MapAvatarScene {
 protected:
  Vector3 buttonPosition(int level) { return map->buttonForLevel(level)->transform()->position(); }
  // Reads the button the avatar holds as its last, not its place on screen, so it can be checked
  // without stepping frames.
  std::string standingAt() {
    const GameObject* button = MapAvatar::instance()->lastLevelButton.get();
    return button ? button->name() : "nothing";
  }
};

TEST_F(MapAvatarTest, AReloadPutsTheAvatarAtTheNextButtonAtOnceWithoutAWalk) {
  MapAvatar* avatar = showMap();
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(takeNotes(), (std::vector<std::string>{"AvatarAtLevelButton LevelButton-[1]",
                                                   "AvatarAtLevelButton LevelButton-[1]"}))
      << "placed by the reload, then told again as the shown map enables it";
  EXPECT_FALSE(avatar->isTravelling);
  EXPECT_TRUE(avatar->avatar->gameObject()->activeInHierarchy());
  EXPECT_NEAR(avatarPosition().x, buttonPosition(1).x, 0.01f);
  EXPECT_NEAR(avatarPosition().y, buttonPosition(1).y, 0.01f);
}

TEST_F(MapAvatarTest, AfterAWinTheAvatarWalksForOnePointEightSecondsToTheNewLevelAndStops) {
  MapAvatar* avatar = showMap();
  // Completed after the map is shown, so the avatar still stands at level 1; done earlier, the
  // reload would place it at level 2 with no walk to measure.
  completeLevelsUpTo(1);
  takeNotes();
  avatar->moveToHighestLevel();
  EXPECT_EQ(takeNotes(), (std::vector<std::string>{"MoveTowardsLevelButton LevelButton-[2]", "MapAvatarIsMoving"}));
  EXPECT_TRUE(avatar->isTravelling);
  // Frame 55 of 110 must find the avatar at least one unit clear of both buttons, and no arrival
  // told yet.
  game.step(kWalkFrames / 2);
  const float halfway = avatarPosition().x;
  EXPECT_GT(halfway, buttonPosition(1).x + 1.0f);
  EXPECT_LT(halfway, buttonPosition(2).x - 1.0f);
  EXPECT_TRUE(notes.empty());
  // Subtracting the first half, rather than halving again, keeps the sum at the full walk even if
  // the constant becomes odd.
  game.step(kWalkFrames - kWalkFrames / 2);
  EXPECT_EQ(takeNotes(), (std::vector<std::string>{"AvatarAtLevelButton LevelButton-[2]", "MapAvatarHasStopped"}));
  EXPECT_FALSE(avatar->isTravelling);
  EXPECT_EQ(avatar->lastLevelId, 2);
  game.step(2);
  EXPECT_NEAR(avatarPosition().x, buttonPosition(2).x, 0.01f);
  EXPECT_NEAR(avatarPosition().y, buttonPosition(2).y, 0.01f);
}

TEST_F(MapAvatarTest, AWalkToAMapChestEndsInACelebration) {
  completeLevelsUpTo(8);
  MapAvatar* avatar = showMap();
  EXPECT_EQ(standingAt(), "MapChest-[8]") << "the unopened chest comes before level 9";
  // The reload already put the avatar at the chest, so it goes back to level 8 first to have a
  // walk to make.
  avatar->moveToLevel(8);
  takeNotes();
  avatar->moveToHighestLevel();
  game.step(kWalkFrames);
  // At a chest MapAvatarCelebrating takes the place of the MapAvatarHasStopped that ends a walk to
  // a level button.
  EXPECT_EQ(takeNotes(), (std::vector<std::string>{"MoveTowardsLevelButton MapChest-[8]", "MapAvatarIsMoving",
                                                   "AvatarAtLevelButton MapChest-[8]", "MapAvatarCelebrating"}));
}

TEST_F(MapAvatarTest, DisabledDuringAWalkTheAvatarLandsAtItsDestinationAndSaysSoWhenEnabled) {
  MapAvatar* avatar = showMap();
  completeLevelsUpTo(1);
  avatar->moveToHighestLevel();
  game.step(20);
  takeNotes();
  // Twenty frames are far short of 108, so the walk is still under way here. Switching the avatar
  // off settles it at once, with no further frame needed.
  avatar->gameObject()->setActive(false);
  EXPECT_FALSE(avatar->isTravelling);
  EXPECT_EQ(standingAt(), "LevelButton-[2]");
  avatar->gameObject()->setActive(true);
  // These notes cover both the switch off and the switch on, so the arrival must be told exactly
  // once.
  EXPECT_EQ(takeNotes(), std::vector<std::string>{"AvatarAtLevelButton LevelButton-[2]"});
  game.step(kWalkFrames);
  EXPECT_TRUE(notes.empty()) << "the cancelled walk never arrives";
}

TEST_F(MapAvatarTest, TheControllerStepsAlongTheNavigationOrderOnlyWhileTheMapScreenIsOnTop) {
  completeLevelsUpTo(3);
  MapAvatar* avatar = showMap();
  avatar->moveToLevel(4);
  // The chat after level 4 sits between buttons 4 and 5 in the navigation order, so two steps
  // right lead to level 5 and two steps left lead back to 4.
  map->navigateToRight();
  EXPECT_EQ(standingAt(), "MapNarrative-[4]");
  map->navigateToRight();
  EXPECT_EQ(standingAt(), "LevelButton-[5]");
  map->navigateToLeft();
  map->navigateToLeft();
  EXPECT_EQ(standingAt(), "LevelButton-[4]");

  MenuController::showUI("OtherPanel");
  game.step(2);
  map->navigateToRight();
  EXPECT_EQ(standingAt(), "LevelButton-[4]");
}

TEST_F(MapAvatarTest, NavigatingRightFromTheLastReleasedButtonStopsBeforeTheComingSoonSection) {
  completeLevelsUpTo(59);
  MapAvatar* avatar = showMap();
  ASSERT_NE(map->buttonForLevel(60), nullptr);
  avatar->moveToLevel(60);
  map->navigateToRight();
  EXPECT_EQ(standingAt(), "LevelButton-[60]");
  map->navigateToLeft();
  EXPECT_EQ(standingAt(), "LevelButton-[59]");
}

TEST_F(MapAvatarTest, NavigationCrossesIntoTheNextSectionFromTheLastEntry) {
  completeLevelsUpTo(9);
  MapAvatar* avatar = showMap();
  // Level 10 ends its section and 11 begins the next, so the neighbour has to be loaded for the
  // step to have a button to land on.
  ASSERT_NE(map->buttonForLevel(11), nullptr);
  avatar->moveToLevel(10);
  map->navigateToRight();
  EXPECT_EQ(standingAt(), "LevelButton-[11]");
  map->navigateToLeft();
  EXPECT_EQ(standingAt(), "LevelButton-[10]");
}

TEST_F(MapAvatarTest, PressingTheAvatarOrSubmittingUnderItPressesItsButton) {
  completeLevelsUpTo(8);
  MapAvatar* avatar = showMap();
  // With eight levels completed the avatar stands at the chest after level 8, so pressing the
  // avatar opens that chest.
  avatar->avatarWasPressed();
  game.step(40);
  EXPECT_EQ(reveal.reveals, std::vector<std::string>{"chest_8 coins:100 bomb freeze"});
  avatar->pressButtonUnderAvatar();
  game.step(40);
  EXPECT_EQ(reveal.reveals.size(), 1u) << "an opened chest pays once";
}

}  // namespace
}  // namespace carom
