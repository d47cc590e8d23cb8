/*
 * Drives the crafting panels the way a player would and reads the result off their widgets and the
 * controller behind them. The fixture boots game state, panel templates, menu and crafting
 * controller in that order, feeding the shipped crafting lines in before the controller completes
 * its boot. A test then awards ingredients or patterns through the controller, opens a panel
 * through MenuController and steps the game before checking labels, marks and active flags.
 * Environment values and tutorial preferences are shared beyond one panel, so the fixture clears
 * the ones its tests depend on.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "economy/crafting/CraftingController.h"
#include "economy/crafting/panels/CraftingIntroPanel.h"
#include "economy/crafting/panels/CraftingPanel.h"
#include "economy/crafting/panels/CraftingPanelTemplates.h"
#include "economy/crafting/panels/CraftingPatternCreatePanel.h"
#include "economy/crafting/panels/CraftingPatternUnlockPanel.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/state/GameStateController.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/core/Objects.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/ShippedTexts.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The crafting screens over the shipped crafting lines, texts and art, on a 1080 x 1920 frame.
class CraftingScreens : public PanelFixture {
 protected:
  // The PanelFixture base is built before these initialisers run, so game already exists when the
  // headless render system is added to it. The body is order-sensitive: templates are registered
  // before they are instantiated, the panels exist before the menu boots, and the crafting lines
  // run between bootstrap() and bootstrapDidComplete(). The two tutorial keys are deleted last, so
  // that a test reading 0 or 1 from them sees only what its own steps wrote.
  CraftingScreens()
      : PanelFixture(1.0 / 30.0),
        render(game.game().addSystem<RenderSystem>(
            RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight})) {
    store = GameObject::create("GameStateController")->addComponent<GameStateController>();
    store->bootstrap(BootCompletion("GameStateController", [] {}));
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    useShippedTexts();
    root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>();
    PanelStyle::fullScreen("Map", root->transform())->gameObject()->addComponent<Image>()->color =
        Rgba::fromHex(0x7CC4E8FF);
    CraftingPanelTemplates::registerAll();
    for (const char* name : CraftingPanelTemplates::kPanelNames) instantiate(name, root->transform())->setName(name);
    menu->bootstrap();
    crafting = GameObject::create("CraftingController")->addComponent<CraftingController>();
    crafting->bootstrap();
    runShippedLines();
    crafting->bootstrapDidComplete();
    game.step(2);
    Preferences::device().deleteKey(CraftingPanel::kPanelTutorialKey);
    Preferences::device().deleteKey(CraftingPatternUnlockPanel::kCraftingButtonTutorialKey);
  }
  // EnvironmentController is reached through a shared instance, so each key set during the test is
  // handed back as nullopt to keep it from leaking into the next one. A key configured twice is
  // listed twice and simply gets nullopt twice.
  ~CraftingScreens() override {
    for (const std::string& key : configured)
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
  }

  // Tests must change settings through here rather than on the controller directly, because the
  // destructor resets only the keys recorded in configured. Note that the controller takes the
  // value first and the key second.
  void configure(const std::string& key, const std::string& value) {
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
    configured.push_back(key);
  }

  // The crafting block of the shipped configuration: its keys and its records.
  void runShippedLines() {
    // If the file can't be opened, the loop body never runs and the crafting controller gets no
    // definitions from it.
    std::ifstream file(Files::contentFolder() / "config" / "crafting.txt");
    for (std::string line; std::getline(file, line);) {
      if (line.empty() || line.starts_with("//") || line.starts_with("::")) continue;
      if (line.starts_with("setEnv\t")) {
        // "setEnv" and its tab take 7 characters, so the key starts at index 7 and the search
        // finds the tab after it. For "setEnv\tmax rows\t4" that tab is at 15: the key is the 8
        // characters "max rows" and the value is "4". The split relies on that second tab being
        // there; spaces inside a key are kept.
        const std::size_t tab = line.find('\t', 7);
        configure(line.substr(7, tab - 7), line.substr(tab + 1));
        continue;
      }
      // Lines other than settings are commands and go to the dispatcher unchanged, in file order.
      CommandDispatch::dispatcher().runCommand(line);
    }
    // Runs after the file so that it wins over a value set there. With 0 the tests get the pattern
    // and ingredient pages; the locked-page test raises it to 5.
    configure("drop ingredients after level", "0");
  }

  // Advances the game by 30 steps before saving, so a check placed after a capture sees a later
  // state than one placed before it. The image goes to CAROM_SCREENSHOT_DIR when that variable is
  // set, otherwise to the data folder of the test game.
  void capture(const std::string& name) {
    game.step(30);
    const char* keep = std::getenv("CAROM_SCREENSHOT_DIR");
    render.saveCapture((keep ? std::filesystem::path(keep) : game.dataFolder()) / name);
  }

  CraftingPanel* panel() const { return findObjectOfType<CraftingPanel>(); }

  // The pattern rows as shown, in grid order: "id:state" with state locked, unlocked or crafted.
  std::vector<std::string> shownRows() const {
    std::vector<std::string> rows;
    CraftingPanel* screen = panel();
    // A missing screen or grid gives an empty list, which the caller's size assertion then
    // reports.
    if (screen == nullptr || !screen->patternsGroup) return rows;
    for (Transform* child : screen->patternsGroup->transform()->children()) {
      // Children that carry no pattern display, or are switched off, are not rows the player sees
      // and are left out.
      auto* row = child->gameObject()->getComponent<CraftingPatternDisplay>();
      if (row == nullptr || !child->gameObject()->activeSelf()) continue;
      // Crafted is tested first, so a row with both its crafted and unlocked objects active is
      // reported as crafted.
      const char* state =
          row->crafted->activeSelf() ? "crafted" : (row->unlocked->activeSelf() ? "unlocked" : "locked");
      rows.push_back(row->myPattern->itemID + ":" + state);
    }
    return rows;
  }

  // Unlike shownRows(), which looks at a row's own flag, this asks for activeInHierarchy, so a row
  // under an inactive parent isn't found. The result is null when no active row has the id, and
  // most callers dereference it at once.
  CraftingPatternDisplay* row(const std::string& id) const {
    for (CraftingPatternDisplay* candidate : findObjectsOfType<CraftingPatternDisplay>()) {
      if (candidate->myPattern && candidate->myPattern->itemID == id && candidate->gameObject()->activeInHierarchy())
        return candidate;
    }
    return nullptr;
  }

  RenderSystem& render;
  GameStateController* store = nullptr;
  CraftingController* crafting = nullptr;
  // Keys set through configure(), kept for the destructor.
  std::vector<std::string> configured;
};

TEST_F(CraftingScreens, BeforeIngredientsDropTheLockedPageNamesTheLevelAndHidesTheTabs) {
  // Replaces the 0 set by the fixture and has to come before the panel is shown.
  configure("drop ingredients after level", "5");
  MenuController::showUI(CraftingPanel::kPanelName);
  game.step(20);
  CraftingPanel* screen = panel();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->currentShowingPanel, screen->lockedPanelMover);
  EXPECT_TRUE(screen->lockedPanelMover->gameObject()->activeSelf());
  EXPECT_FALSE(screen->patternTabButton->gameObject()->activeSelf());
  EXPECT_FALSE(screen->ingredientsTabButton->gameObject()->activeSelf());
  // The digit ties the note to the level configured above rather than to fixed wording.
  EXPECT_NE(screen->lockNote->text.find('5'), std::string::npos) << screen->lockNote->text;
  // Both handlers are called directly, since the tab buttons themselves are hidden at this point.
  screen->showIngredientsWasPressed();
  screen->showPatternsWasPressed();
  EXPECT_EQ(screen->currentShowingPanel, screen->lockedPanelMover) << "the tabs do nothing";
  capture("crafting_locked.png");
}

TEST_F(CraftingScreens, OwnedPatternsShowWithOneLockedTeaserAndSelectingMovesTheCheckMark) {
  for (const char* id : {"pattern_beachball", "pattern_tennis", "pattern_disco"}) crafting->awardPatternByName(id);
  // These two are crafted directly on the pattern, before any ingredient is awarded, so the counts
  // checked later are just those from the three awards below.
  crafting->patternWithID("pattern_watermelon")->craft();
  crafting->patternWithID("pattern_planet")->craft();
  crafting->awardIngredient("feather", 3);
  crafting->awardIngredient("spring", 1);
  crafting->awardIngredient("gear", 1);
  crafting->selectPattern(crafting->patternWithID("pattern_watermelon"));
  MenuController::showUI(CraftingPanel::kPanelName);
  game.step(20);
  // Owned: the default, two crafted, three unlocked; the first locked one comes last as "???".
  const std::vector<std::string> rows = shownRows();
  // 1 default + 2 crafted + 3 unlocked + 1 locked teaser = 7. This is an assertion, not an
  // expectation, because the lines below index into the list.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows.front(), "standard_wumble:crafted");
  EXPECT_EQ(rows[1], "pattern_beachball:unlocked") << "the create lesson's first pattern stands second";
  // A crafted pattern stands behind the merely unlocked beachball, which shows that the lesson's
  // pattern is moved ahead of the normal crafted-before-unlocked order.
  EXPECT_EQ(rows[2], "pattern_watermelon:crafted");
  EXPECT_EQ(rows[4], "pattern_tennis:unlocked") << "then the unlocked by rarity";
  // Only the state of the teaser is fixed here, not which pattern it is: the text from the colon
  // on must be ":locked", and the text before the colon is the id used for the next lookup.
  EXPECT_EQ(rows.back().substr(rows.back().find(':')), ":locked");
  EXPECT_EQ(row(rows.back().substr(0, rows.back().find(':')))->nameLabel->text, "???");

  CraftingPatternDisplay* beach = row("pattern_beachball");
  ASSERT_NE(beach, nullptr);
  EXPECT_TRUE(beach->createButton->gameObject()->activeSelf());
  // The create button and the "more needed" object exclude each other; beachball checks one side
  // and tennis, whose recipe the awards don't cover, checks the other.
  EXPECT_FALSE(beach->moreNeeded->activeSelf());
  EXPECT_TRUE(beach->ingredientSvgs[1]->gameObject()->activeSelf());
  EXPECT_FALSE(beach->ingredientSvgs[2]->gameObject()->activeSelf()) << "a two-ingredient recipe hides the third slot";
  // Owned over needed: 3 feathers were awarded and the recipe takes 2.
  EXPECT_EQ(beach->ingredientCounts[0]->text, "3/2");
  CraftingPatternDisplay* tennis = row("pattern_tennis");
  EXPECT_FALSE(tennis->createButton->gameObject()->activeSelf());
  EXPECT_TRUE(tennis->moreNeeded->activeSelf());
  EXPECT_TRUE(row("pattern_watermelon")->checkMark->activeSelf());
  capture("crafting_patterns.png");

  // Selecting from one row has to reach the others too, so both the newly chosen row and the
  // previously selected one are checked afterwards.
  row("pattern_planet")->selectButtonWasPressed();
  game.step(20);
  EXPECT_EQ(crafting->getCurrentActivePattern()->itemID, "pattern_planet");
  EXPECT_TRUE(row("pattern_planet")->checkMark->activeSelf());
  EXPECT_TRUE(row("pattern_planet")->glow->activeSelf());
  EXPECT_FALSE(row("pattern_watermelon")->checkMark->activeSelf()) << "every row updated at once";
  EXPECT_FALSE(row("pattern_watermelon")->glow->activeSelf());
}

TEST_F(CraftingScreens, CreatingSpendsTheIngredientsAndRevealsTheNewPattern) {
  crafting->awardPatternByName("pattern_beachball");
  // Exactly what the recipe takes, 2 feathers and 1 spring, so the feather count must end at 0.
  crafting->awardIngredient("feather", 2);
  crafting->awardIngredient("spring", 1);
  MenuController::showUI(CraftingPanel::kPanelName);
  game.step(20);
  row("pattern_beachball")->createButtonWasPressed();
  game.step(12);
  EXPECT_TRUE(MenuController::panelIsShowing(CraftingPatternCreatePanel::kPanelName));
  // The pattern already counts as crafted and the feathers are gone while the reveal is still up;
  // nothing waits for it to close.
  EXPECT_TRUE(crafting->patternIsCrafted("pattern_beachball"));
  EXPECT_EQ(crafting->ingredientWithID("feather")->count(), 0);
  EXPECT_EQ(crafting->getCurrentActivePattern()->itemID, "pattern_beachball") << "the reveal selects it";
  capture("crafting_created.png");
  // These steps add to the 30 taken inside capture(), so the reveal has had 192 steps since the
  // button press by the time it must be gone.
  game.step(150);
  EXPECT_FALSE(MenuController::panelIsShowing(CraftingPatternCreatePanel::kPanelName)) << "it closes itself";
  EXPECT_TRUE(MenuController::panelIsShowing(CraftingPanel::kPanelName));
  EXPECT_TRUE(row("pattern_beachball")->crafted->activeSelf()) << "the screen refills when it shows again";
}

TEST_F(CraftingScreens, TheIngredientsPageGreysWhatThePlayerLacks) {
  crafting->awardIngredient("feather", 4);
  crafting->awardIngredient("crystal", 1);
  // The startingPanel parameter opens the ingredients page directly, without pressing its tab.
  MenuController::showUI(
      CraftingPanel::kPanelName,
      std::unordered_map<std::string, std::string, AsciiCaseHash, AsciiCaseEqual>{{"startingPanel", "ingredients"}});
  game.step(20);
  CraftingPanel* screen = panel();
  EXPECT_EQ(screen->currentShowingPanel, screen->ingredientsPanelMover);
  EXPECT_FALSE(screen->noIngredientsNote->activeSelf()) << "the player has had an ingredient";
  std::vector<std::string> counts;
  for (Transform* child : screen->ingredientGroup->transform()->children()) {
    auto* shown = child->gameObject()->getComponent<CraftingIngredientDisplay>();
    if (shown == nullptr || !child->gameObject()->activeSelf()) continue;
    // Each visible entry becomes one string such as "feather x4" or "spring x0 grey", so a single
    // comparison below checks order, count and greying together.
    counts.push_back(shown->myIngredient->itemID + " " + shown->countLabel->text +
                     (shown->isDesaturated() ? " grey" : ""));
  }
  // Ingredients with a count of zero stay on the page in grey instead of disappearing: five of the
  // seven here.
  EXPECT_EQ(counts, (std::vector<std::string>{"feather x4", "spring x0 grey", "leaf x0 grey", "gear x0 grey",
                                              "crystal x1", "comet x0 grey", "stardust x0 grey"}));
  capture("crafting_ingredients.png");
}

TEST_F(CraftingScreens, TheUnlockRevealShowsTheQueuedPatternOrClosesWhenThereIsNone) {
  // With nothing queued, "none" names no pattern, so the panel must not stay open and the failed
  // lookup is logged.
  CraftingPatternUnlockPanel::showPatternUnlockPanel("none");
  game.step(10);
  EXPECT_FALSE(MenuController::panelIsShowing(CraftingPatternUnlockPanel::kPanelName));
  EXPECT_TRUE(game.log().contains("[CraftingPatternUnlockPanel] Cannot find pattern to unlock: 'none'"));

  // Puts a pattern in the queue, so the same "none" call now has something to reveal.
  crafting->namedPatternDidDrop("pattern_galaxy");
  CraftingPatternUnlockPanel::showPatternUnlockPanel("none");
  game.step(10);
  EXPECT_TRUE(MenuController::panelIsShowing(CraftingPatternUnlockPanel::kPanelName));
  // The unlock and the emptying of the queue happen when the reveal opens, before the claim button
  // is pressed.
  EXPECT_TRUE(crafting->patternIsUnlocked("pattern_galaxy"));
  EXPECT_FALSE(crafting->hasPatternToUnlock());
  capture("crafting_unlocked.png");

  // Any pattern but the first one opens the crafting screen with it highlighted.
  findObjectOfType<CraftingPatternUnlockPanel>()->claimButtonWasPressed();
  game.step(20);
  ASSERT_TRUE(MenuController::panelIsShowing(CraftingPanel::kPanelName));
  ASSERT_NE(row("pattern_galaxy"), nullptr);
  EXPECT_TRUE(row("pattern_galaxy")->patternHighlightIndicator->gameObject()->activeSelf());
  // Still 0, because the map lesson belongs to the first pattern only.
  EXPECT_EQ(Preferences::device().getInt(CraftingPatternUnlockPanel::kCraftingButtonTutorialKey, 0), 0);

  // The first pattern hands the lesson to the map screen instead.
  MenuController::clearToMain();
  crafting->namedPatternDidDrop("pattern_beachball");
  CraftingPatternUnlockPanel::showPatternUnlockPanel("none");
  game.step(10);
  findObjectOfType<CraftingPatternUnlockPanel>()->claimButtonWasPressed();
  game.step(10);
  EXPECT_FALSE(MenuController::panelIsShowing(CraftingPanel::kPanelName));
  EXPECT_EQ(Preferences::device().getInt(CraftingPatternUnlockPanel::kCraftingButtonTutorialKey, 0), 1);
}

TEST_F(CraftingScreens, TheIntroductionShowsTheFirstIngredientAndHandsTheButtonLessonToTheMap) {
  MenuController::showUI(CraftingIntroPanel::kPanelName);
  game.step(20);
  auto* intro = findObjectOfType<CraftingIntroPanel>();
  ASSERT_NE(intro, nullptr);
  // The icon must hold a vector sprite before its name can be read.
  ASSERT_NE(intro->ingredientIcon->sprite.vector, nullptr);
  EXPECT_EQ(intro->ingredientIcon->sprite.vector->name(), "ingredient_feather");
  EXPECT_TRUE(game.log().contains("INGREDIENT feather"));
  intro->continueButtonWasPressed();
  game.step(20);
  EXPECT_FALSE(MenuController::panelIsShowing(CraftingIntroPanel::kPanelName));
  // The same preference key that claiming the first pattern sets, so either route leads to the one
  // map lesson.
  EXPECT_EQ(Preferences::device().getInt(CraftingPatternUnlockPanel::kCraftingButtonTutorialKey, 0), 1);
}

}  // namespace
}  // namespace carom
