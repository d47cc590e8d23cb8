/*
 * Boots the whole game and drives its crafting: a pattern is crafted, selected, carried over a
 * restart and seen on the thrown balls; rewarded ingredients are counted against their configured
 * weights; and the crafting screen is opened from the map and left again. The tests reach the
 * running game through its controllers' instance() pointers and move it on by stepping frames or
 * by waiting, with a time limit, for a condition. Those pointers belong to the game booted at the
 * moment, so they are fetched after each boot.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "economy/crafting/CraftingController.h"
#include "economy/crafting/panels/CraftingPanel.h"
#include "economy/rewards/AwardPanelController.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/state/GameStateController.h"
#include "platform/canvas/Button.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/vector/SvgDocument.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/FollowBall.h"
#include "playfield/balls/Physics2DBall.h"
#include "screens/hud/BottomBar.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// A booted game as a plain object instead of a fixture, so that one test can run two games in
// turn. The empty TestBody makes the class instantiable, and the using lines open up the fixture
// members that the tests call from outside.
class CraftingSession : public PlayableGame {
 public:
  explicit CraftingSession(const fs::path& dataFolder = {}) : PlayableGame(dataFolder) {}
  void TestBody() override {}
  using PlayableGame::bootIntoLevel;
  using PlayableGame::bootToTheEnd;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;
};

// A missing renderer, or a sprite without vector art, gives "none", so a comparison with a pattern
// name fails cleanly instead of following a null pointer.
std::string artOf(const SpriteRenderer* renderer) {
  return renderer && renderer->sprite.vector ? renderer->sprite.vector->name() : std::string("none");
}

// The player crafts the first pattern from its ingredients and selects it; after a restart the
// selection is still there and the next level throws balls wearing it.
TEST(CraftedPatternPlayTest, ACraftedPatternSurvivesARestartAndIsThrownInTheNextLevel) {
  std::string folder = (fs::temp_directory_path() / "carom-craft-XXXXXX").string();
  // mkdtemp replaces the XXXXXX inside the string's own buffer, so the string must be writable and
  // the path is taken from it only afterwards.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const fs::path kept = folder;
  {
    // The inner scope ends the first game before the second is constructed; the two must not
    // overlap, since both are reached through the same instance() calls.
    CraftingSession game;
    ASSERT_TRUE(game.bootToTheEnd());
    CraftingController* crafting = CraftingController::instance();
    ASSERT_NE(crafting, nullptr);
    EXPECT_EQ(crafting->getCurrentActivePattern()->itemID, "standard_wumble");
    // The recipe needs the pattern itself and its ingredients: two feathers and a spring. Crafting
    // uses them up, which the feather count of 0 after the restart confirms.
    crafting->awardPatternByName("pattern_beachball");
    crafting->awardIngredient("feather", 2);
    crafting->awardIngredient("spring", 1);
    const auto beach = crafting->patternWithID("pattern_beachball");
    ASSERT_TRUE(crafting->tryCraftPattern(*beach));
    crafting->selectPattern(beach);
    game.test.step(20);
    // The quit call comes before the copy, so the copy holds whatever the game writes on quitting.
    // The copy fills the folder made above, which the second game then starts from.
    ApplicationPauseController::instance()->ApplicationWantsToQuit();
    fs::copy(game.test.dataFolder(), kept, fs::copy_options::recursive);
  }
  CraftingSession again(kept);
  ASSERT_TRUE(again.bootIntoLevel(1));
  // Fetched again because the earlier pointer belonged to the first game, which is gone.
  CraftingController* crafting = CraftingController::instance();
  ASSERT_NE(crafting, nullptr);
  EXPECT_EQ(crafting->getCurrentActivePattern()->itemID, "pattern_beachball");
  EXPECT_TRUE(crafting->patternIsCrafted("pattern_beachball"));
  EXPECT_EQ(crafting->ingredientWithID("feather")->count(), 0);

  ASSERT_TRUE(again.stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 15));
  // One waiting ball with the pattern is enough here, whereas the balls in flight are checked one
  // by one below.
  bool waitingBallWearsIt = false;
  for (FollowBall* waiting : findObjectsOfType<FollowBall>()) {
    if (artOf(waiting->idleRenderer.get()) == "pattern_beachball") waitingBallWearsIt = true;
  }
  EXPECT_TRUE(waitingBallWearsIt) << "the balls beside the character wear the pattern";
  PlayableGame::aimAlong(0.3f, 1.0f);
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  ASSERT_TRUE(again.stepSeconds([&] { return director->characterBallLauncher()->ballsLaunched() > 0; }, 10));
  again.test.step(4);
  int thrown = 0;
  for (Physics2DBall* ball : findObjectsOfType<Physics2DBall>()) {
    // Inactive balls are not in play, so their art does not matter. The count of the remaining
    // ones guards against a loop that checked nothing.
    if (!ball->gameObject()->activeInHierarchy()) continue;
    EXPECT_EQ(artOf(ball->geo.get()), "pattern_beachball");
    ++thrown;
  }
  EXPECT_GT(thrown, 0);
  std::error_code ignored;
  // The error_code overload does not throw, so a failed clean-up cannot fail the test.
  fs::remove_all(kept, ignored);
}

// Ingredients the booted game hands out as rewards follow the shipped rarity weights: a seeded
// run of grants, counted per ingredient, against Pearson's 0.1% bound for six degrees of freedom.
// Every grant writes the save at once, so the run is short: the rarest still expects about seven.
TEST(CraftedPatternPlayTest, RewardedIngredientsFollowTheShippedWeights) {
  CraftingSession game;
  ASSERT_TRUE(game.bootToTheEnd());
  CraftingController* crafting = CraftingController::instance();
  ASSERT_NE(crafting, nullptr);
  // With the level threshold at 0 and both locks opened, a player who has finished no level can be
  // granted ingredients. The override is taken back at the end of the test with std::nullopt.
  EnvironmentController::instance().addEnvironmentValueForKey("0", "drop ingredients after level");
  GameStateController::unlockItem(GameStateLocks::firstIngredient);
  GameStateController::unlockItem(GameStateLocks::firstPattern);
  // The fixed seed makes the draws, and so the statistic, the same on each run; without it a
  // correct game would still exceed a 0.1% bound now and then.
  const testing::SeedGuard seed(61);
  constexpr int kGrants = 700;
  for (int i = 0; i < kGrants; ++i) AwardPanelController::awardItemNoFanfare("crafting_ingredient", 1, "test", 0);
  std::map<std::string, double> weights;
  double total = 0;
  EnvironmentController& environment = EnvironmentController::instance();
  for (const auto& ingredient : crafting->ingredientMap) {
    const std::string rarity = ingredient->rarity == CraftingRarity::common     ? "common"
                               : ingredient->rarity == CraftingRarity::uncommon ? "uncommon"
                               : ingredient->rarity == CraftingRarity::rare     ? "rare"
                               : ingredient->rarity == CraftingRarity::epic     ? "epic"
                                                                                : "legendary";
    // A rarity whose key is not configured counts with a weight of 500. The weight belongs to each
    // ingredient, so two of the same rarity both add it to the total.
    weights[ingredient->itemID] = environment.intForKey("ingredient_loot_weight_" + rarity, 500);
    total += weights[ingredient->itemID];
  }
  // Seven ingredients give the six degrees of freedom behind the 22.46 below. If the number of
  // ingredients changes, that bound has to change with it.
  ASSERT_EQ(weights.size(), 7u);
  double chiSquared = 0;
  int granted = 0;
  for (const auto& [id, weight] : weights) {
    const int held = crafting->ingredientWithID(id)->count();
    granted += held;
    // An ingredient with 1% of the total weight is expected 0.01 * 700 = 7 times. Holding 10 of it
    // would add (10 - 7)^2 / 7, about 1.29, to the sum.
    const double wanted = weight / total * kGrants;
    chiSquared += std::pow(held - wanted, 2) / wanted;
  }
  // Each grant is for one ingredient, so the counts must add up to the number of grants; a lost or
  // doubled grant shows here even if the proportions look right.
  EXPECT_EQ(granted, kGrants);
  EXPECT_LT(chiSquared, 22.46);
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "drop ingredients after level");
}

}  // namespace
}  // namespace carom

namespace carom {
namespace {

// On the map the bottom bar's crafting button is there and opens the crafting screen; its
// background leads back to the map.
TEST(CraftedPatternPlayTest, TheBottomBarsCraftingButtonOpensTheCraftingScreen) {
  CraftingSession game;
  ASSERT_TRUE(game.bootToTheEnd());
  ASSERT_TRUE(game.stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 10));
  BottomBar* bar = BottomBar::bar();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->craftingButtonAnimator.get(), nullptr);
  // The animator sits on the button's object or somewhere beneath it, so the button is looked up
  // through the parents.
  Button* button = bar->craftingButtonAnimator->gameObject()->getComponentInParent<Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->gameObject()->activeInHierarchy()) << "crafting is shown, so its button stays";
  // Emitting the click runs the button's listeners directly, without simulating a touch.
  button->onClick().emit();
  ASSERT_TRUE(game.stepSeconds([] { return MenuController::panelIsShowing(CraftingPanel::kPanelName); }, 5));
  game.test.step(20);
  CraftingPanel* screen = findObjectOfType<CraftingPanel>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->currentShowingPanel, screen->lockedPanelMover) << "a new player has not reached level 5";
  screen->backgroundWasPressed();
  ASSERT_TRUE(game.stepSeconds([] { return !MenuController::panelIsShowing(CraftingPanel::kPanelName); }, 5));
  EXPECT_TRUE(MenuController::panelIsShowing(MapPanel::kPanelName));
}

}  // namespace
}  // namespace carom
