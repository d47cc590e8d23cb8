/*
 * Checks the pieces of a level button on the map: its open and locked looks, stars, hard marker,
 * best score, and the lookups that find it. The first tests use buttons of the booted map, while
 * the later ones put single components on bare objects, so that each rule can be tried without the
 * map. Player progress comes from the catalogue, and a button shows a change after its display is
 * updated.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "meta/map/LevelButton.h"
#include "meta/map/LevelButtonController.h"
#include "meta/map/LevelHighScoreDisplay.h"
#include "meta/map/NarrativeMapButton.h"
#include "meta/map/StarController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "tests/meta/map/MapTestScene.h"

namespace carom {
namespace {

class LevelButtonTest : public MapTestScene {
 protected:
  LevelButton* bootedButton(int level) {
    bootMap();
    // Scrolls there before the lookup, so the part of the map that holds the button is in place.
    // The lookup can still give null, so tests assert on the result.
    map->scrollToLevelIndex(level, false, false);
    return map->buttonForLevel(level);
  }

  static int fullStars(const LevelButton& button) {
    int full = 0;
    // Adds each flag as 0 or 1, which makes the sum the number of full stars.
    for (const auto& star : button.stars) full += star->starIsFull;
    return full;
  }
};

TEST_F(LevelButtonTest, UnlockedButtonsShowTheirNumberAndEarnedStarsLockedOnesTheLockedLookWithEmptyStars) {
  completeLevelsUpTo(2);
  // A second win with a high score raises level 2 to three stars. Level 4 stays out of reach,
  // since just levels 1 and 2 are done.
  catalogue->levelWasCompleted(catalogue->levelWithName("2"), 100000);
  LevelButton* earned = bootedButton(2);
  ASSERT_NE(earned, nullptr);
  EXPECT_EQ(earned->gameObject()->name(), "LevelButton-[2]");
  EXPECT_TRUE(earned->theButton->gameObject()->activeSelf());
  EXPECT_FALSE(earned->levelButtonDisabled->activeSelf());
  EXPECT_TRUE(earned->levelNumberLabel->gameObject()->activeSelf());
  EXPECT_EQ(earned->levelNumberLabel->text, "2");
  EXPECT_EQ(fullStars(*earned), 3);
  EXPECT_EQ(earned->world()->worldID, "world_meadow");

  LevelButton* locked = map->buttonForLevel(4);
  ASSERT_NE(locked, nullptr);
  EXPECT_FALSE(locked->theButton->gameObject()->activeSelf());
  EXPECT_TRUE(locked->levelButtonDisabled->activeSelf());
  EXPECT_TRUE(locked->levelNumberLabelLocked->gameObject()->activeSelf());
  EXPECT_FALSE(locked->levelNumberLabel->gameObject()->activeSelf());
  // Stars the catalogue holds for a level the player cannot reach stay empty.
  locked->levelNumber = 2;
  // The locked button now stands for level 2, which has three stars in the catalogue. Expecting 0
  // shows that the locked look ignores the stored stars.
  locked->showLockedLevel();
  EXPECT_EQ(fullStars(*locked), 0);
}

TEST_F(LevelButtonTest, TheHardMarkerShowsOnHardLevelsOnlyWithSkullIconsOn) {
  LevelButton* button = bootedButton(3);
  ASSERT_NE(button, nullptr);
  // All four combinations: the marker needs both the setting and a hard level.
  const struct {
    const char* skullIcons;
    bool hard;
    bool marked;
  } cases[] = {{"true", true, true}, {"true", false, false}, {"false", true, false}, {"false", false, false}};
  for (const auto& c : cases) {
    setKey("enable skull icon on hard levels", c.skullIcons);
    // Starts from a new catalogue in each round, so the changed setting is taken in and no hard
    // mark is left over. The level lines must be run and the boot completed before level 3 can be
    // marked.
    catalogue = bootCatalogue();
    run(Files::readText(std::filesystem::path(CAROM_ASSETS) / "config/levels.txt").value_or(""));
    catalogue->bootstrapDidComplete();
    catalogue->markLevelHard("3", c.hard);
    button->updateDisplay();
    EXPECT_EQ(button->hardLevelIndicator->activeSelf(), c.marked) << c.skullIcons << " hard " << c.hard;
    EXPECT_FALSE(button->docLevelIndicator->activeSelf());
  }
}

TEST_F(LevelButtonTest, ButtonLookupsStopAtTheListEndsAndPreferTheChatOverTheChest) {
  GameObject* object = GameObject::create("Section");
  auto* controller = object->addComponent<LevelButtonController>();
  // The section covers levels 11 to 13, so 13 is its third and last button. Levels 10 and 14 lie
  // one step outside either end and must give null instead of a neighbour.
  controller->startLevelNumber = 11;
  for (int level = 11; level <= 13; ++level) {
    auto* button = GameObject::create(LevelButton::objectName(level), object->transform())->addComponent<LevelButton>();
    button->levelNumber = level;
    controller->buttons.push_back(Ref<LevelButton>(button));
  }
  EXPECT_EQ(controller->buttonForLevel(10), nullptr);
  EXPECT_EQ(controller->buttonForLevel(14), nullptr);
  EXPECT_EQ(controller->buttonForLevel(13)->levelNumber, 13);

  auto* chest = GameObject::create("MapChest-[12]", object->transform())->addComponent<NarrativeMapButton>();
  auto* chat = GameObject::create("MapNarrative-[12]", object->transform())->addComponent<NarrativeMapButton>();
  // Both buttons wait for the same level. The chest answers while it is alone, and the chat takes
  // over once it is added, though it came later.
  chest->unlockAfterLevel = chat->unlockAfterLevel = 12;
  controller->mapChestButtons.push_back(Ref<NarrativeMapButton>(chest));
  EXPECT_EQ(controller->buttonForNarrative(12), chest);
  controller->narrativeButtons.push_back(Ref<NarrativeMapButton>(chat));
  EXPECT_EQ(controller->buttonForNarrative(12), chat);
  EXPECT_EQ(controller->buttonForNarrative(11), nullptr);
}

TEST_F(LevelButtonTest, AStarHiddenWhileEmptyStaysHiddenOnceFull) {
  GameObject* object = GameObject::create("Star");
  auto* star = object->addComponent<StarController>();
  // The empty star's image sits on the star's own object, while the full star is a child.
  // Switching the object off therefore hides both.
  auto* empty = object->addComponent<Image>();
  GameObject* full = GameObject::create("Full", object->transform());
  star->emptyStar = Ref<Image>(empty);
  star->fullStar = Ref<GameObject>(full);
  star->show(false);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(empty->enabled());
  EXPECT_FALSE(full->activeSelf());
  star->showsWhenEmpty = false;
  star->hide();
  EXPECT_FALSE(object->activeSelf());
  // show(true) switches the full star on but does not wake the object that hide() turned off, so
  // the star stays out of sight until something else activates it.
  star->show(true);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_TRUE(full->activeSelf());
  EXPECT_FALSE(empty->enabled());
}

TEST_F(LevelButtonTest, TheBestScoreShowsGroupedDigitsAndHidesWithoutAScore) {
  GameObject* object = GameObject::create("Best Score");
  auto* display = object->addComponent<LevelHighScoreDisplay>();
  display->scoreText = Ref<Text>(GameObject::create("Score", object->transform())->addComponent<Text>());
  const auto level = catalogue->levelWithName("5");
  ASSERT_TRUE(level);
  // Without a score the whole object is switched off, not just the text, and the same display
  // comes back once a score exists.
  display->UpdateDisplayForLevel(*level);
  EXPECT_FALSE(object->activeSelf());
  catalogue->levelWasCompleted(level, 1234567);
  display->UpdateDisplayForLevel(*level);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(display->scoreText->text, "1,234,567");
}

}  // namespace
}  // namespace carom
