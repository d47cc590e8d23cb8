/*
 * Drives the two cloud save panels through the real panel stack. The first suite boots a store and
 * a level catalogue at a given level, reports a foreign copy, and reads the labels and ticks of
 * the choice panel. The second opens the sign-in note and presses its buttons while a local
 * sign-in service fails or succeeds. Its completion counter shows when the note has left the
 * screen, which takes a number of steps after the press.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/commands/CommandDispatch.h"
#include "foundation/cloudsave/CloudSavePanel.h"
#include "foundation/cloudsave/CloudSavePanelItem.h"
#include "foundation/cloudsave/GPGSCloudSave.h"
#include "foundation/cloudsave/SignIntoGooglePanel.h"
#include "levels/catalogue/LevelController.h"
#include "levels/difficulty/DifficultyController.h"
#include "platform/device/Preferences.h"
#include "platform/services/LocalSocialSignIn.h"
#include "tests/foundation/cloudsave/CloudSaveFixture.h"
#include "ui/dialogs/PleaseWaitPanel.h"

namespace carom {
namespace {

// The colons stand in different places on purpose: the panel is expected to show "Local save" and
// "Cloud save", so a colon must go whether it ends the text or sits in the middle. "<1>" is where
// the level or time is filled in.
const std::map<std::string, std::string> kTexts = {
    {"cloud_save_local", "Local save:"},       {"cloud_save_cloud", "Cloud: save"},    {"cloud_save_new", "New game"},
    {"cloud_save_highest_level", "Level <1>"}, {"cloud_save_last_saved", "Saved <1>"},
};

// One row pairs the two highest levels with what the panel should make of them. A local level of 0
// is the new game case.
struct ChoiceCase {
  const char* name;
  int local;
  int cloud;
  bool localIsNewGame;
  bool localPreselected;
};

class SaveChoice : public CloudSaveFixture, public ::testing::WithParamInterface<ChoiceCase> {
 protected:
  void SetUp() override {
    LocalizedTextLookup::setSource([](std::string_view key) {
      const auto it = kTexts.find(std::string(key));
      // An unknown key comes back as its own text, so a label without an entry in the table shows
      // its key instead of being empty.
      return it == kTexts.end() ? std::string(key) : it->second;
    });
    ASSERT_TRUE(state.boot());
  }
  // The commands registered during the test live in a shared dispatcher and would otherwise still
  // be there for the next one.
  void TearDown() override { CommandDispatch::dispatcher().clearCommandRegistry(); }

  // The catalogue reads its progress from the state store, as at boot.
  void bootCatalogueAt(int highestLevel) {
    // The progress must be in the state store before the catalogue's bootstrap reads it.
    GameStateController::setPlayerStringForKey("lvlctr", std::to_string(highestLevel));
    GameObject* catalogue = GameObject::create("LevelController");
    catalogue->addComponent<DifficultyController>();
    catalogue->addComponent<LevelController>()->bootstrap();
  }
  static std::string text(const Ref<Text>& label) { return label ? label->text : "<none>"; }
  // Looks at the label's own active flag and not at its parents, so a panel that is still moving
  // in does not affect the result.
  static bool shown(const Ref<Text>& label) { return label && label->gameObject()->activeSelf(); }
  static bool ticked(const CloudSavePanelItem& item) { return item.tick && item.tick->gameObject()->activeSelf(); }
};

TEST_P(SaveChoice, ShowsBothSavesAndPreselectsTheOneWithMoreProgress) {
  const ChoiceCase& setup = GetParam();
  // The catalogue comes before finishBoot, because the panel opens there and compares the local
  // level with the cloud's.
  bootCatalogueAt(setup.local);
  putCopy({{"cgid", "another-game"}, {"lvlctr", std::to_string(setup.cloud)}, {"tclkg", "2024/01/05 13:04:05"}},
          "another-game");
  state.store->cloudDidUpdate(&cloud);
  state.finishBoot();
  CloudSavePanel* panel = choicePanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(choiceIsShowing());
  const CloudSavePanelItem& local = *panel->localPanelItem;
  const CloudSavePanelItem& cloudItem = *panel->cloudSavePanelItem;

  if (setup.localIsNewGame) {
    EXPECT_EQ(text(local.saveTitle), "New game");
    // A new game has neither a level nor a save time worth showing, so both labels are hidden and
    // not just left blank.
    EXPECT_FALSE(shown(local.saveHighScore));
    EXPECT_FALSE(shown(local.saveTime));
  } else {
    EXPECT_EQ(text(local.saveTitle), "Local save");
    EXPECT_EQ(text(local.saveHighScore), "Level " + std::to_string(setup.local));
    EXPECT_TRUE(shown(local.saveTime));
  }
  EXPECT_EQ(text(cloudItem.saveTitle), "Cloud save");
  EXPECT_EQ(text(cloudItem.saveHighScore), "Level " + std::to_string(setup.cloud));
  // Checks the beginning only: rfind with position 0 matches nowhere else. The rest depends on how
  // the time is formatted.
  EXPECT_EQ(text(cloudItem.saveTime).rfind("Saved ", 0), 0u) << text(cloudItem.saveTime);
  EXPECT_EQ(panel->localSaveIsSelected(), setup.localPreselected);
  EXPECT_EQ(ticked(local), setup.localPreselected);
  // Exactly one of the two items is ticked, before and after the selection changes.
  EXPECT_EQ(ticked(cloudItem), !setup.localPreselected);

  // The argument true selects the local save and false the cloud save, so this always picks the
  // one that was not preselected.
  panel->selectSavePanel(!setup.localPreselected);
  EXPECT_EQ(ticked(local), !setup.localPreselected);
  EXPECT_EQ(ticked(cloudItem), setup.localPreselected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveChoice,
                         ::testing::Values(ChoiceCase{"NewGameAgainstTwelve", 0, 12, true, false},
                                           ChoiceCase{"TieGoesToTheCloud", 30, 30, false, false},
                                           ChoiceCase{"MoreLocalProgress", 31, 30, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets up the conditions for the note: the prompt is enabled, the platform is Google Play, and an
// earlier sign-in has failed. The first two are set before the boot in SetUp.
class SignInNote : public CloudSaveFixture {
 protected:
  SignInNote() {
    EnvironmentController::instance().addEnvironmentValueForKey("true", "GPGS Cloud Prompt enabled");
    PlatformSpecificCloudSave::overridePlatformKind(PlatformCloudKind::GooglePlay);
  }
  ~SignInNote() override {
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "GPGS Cloud Prompt enabled");
    // The sign-in service is shared, so its attempt count and chosen outcome are put back for the
    // next test.
    LocalSocialSignIn::shared().reset();
  }
  void SetUp() override {
    ASSERT_TRUE(state.boot());
    GPGSCloudSave::doNotAskPlayerToLogin(true);  // an earlier sign-in failed
  }
  SignIntoGooglePanel* openNote() {
    // The callback counts instead of setting a flag. A second completion would make the count 2,
    // and a wait for exactly 1 could then miss it.
    SignIntoGooglePanel::showSignIntoGooglePanel([this] { ++completions; });
    PanelMover* panel = menu->panelWithName(SignIntoGooglePanel::kPanelName);
    return panel ? panel->gameObject()->getComponent<SignIntoGooglePanel>() : nullptr;
  }
  bool noteIsShowing() const { return MenuController::panelIsShowing(SignIntoGooglePanel::kPanelName); }

  int completions = 0;
};

TEST_F(SignInNote, SayingNoOnceKeepsTheNoteAwayForGood) {
  EXPECT_TRUE(SignIntoGooglePanel::shouldShowSignIntoGooglePanel());
  SignIntoGooglePanel* note = openNote();
  ASSERT_NE(note, nullptr);
  ASSERT_TRUE(settle());
  note->noWasPressed();
  ASSERT_TRUE(state.game.stepUntil([this] { return completions == 1; }, 60));  // once it has left
  EXPECT_FALSE(noteIsShowing());
  // The refusal is stored in the device preferences and not in the game state, and it is what
  // makes the check below answer false.
  EXPECT_EQ(Preferences::device().getString(SignIntoGooglePanel::kDeclinedKey), "YES");
  EXPECT_FALSE(SignIntoGooglePanel::shouldShowSignIntoGooglePanel());
}

TEST_F(SignInNote, AFailedSignInLeavesTheNoteOpenAndASuccessfulOneClosesIt) {
  SignIntoGooglePanel* note = openNote();
  ASSERT_NE(note, nullptr);
  ASSERT_TRUE(settle());
  note->yesWasPressed();
  EXPECT_TRUE(MenuController::panelIsShowing(PleaseWaitPanel::kPanelName));
  // No outcome has been chosen yet, so this attempt fails. The wait is for the attempt to be
  // counted, not for its panels to close.
  ASSERT_TRUE(state.game.stepUntil([] { return LocalSocialSignIn::shared().attempts() == 1; }, 5));
  ASSERT_TRUE(settle());
  // A few more steps after the panels come to rest give a late completion the chance to show up
  // before the checks.
  state.game.step(3);
  EXPECT_FALSE(MenuController::panelIsShowing(PleaseWaitPanel::kPanelName));
  EXPECT_TRUE(noteIsShowing());
  EXPECT_EQ(completions, 0);

  // The note stayed open, so the same panel object can be pressed again without opening it anew.
  LocalSocialSignIn::shared().setSignInSucceeds(true);
  note->yesWasPressed();
  ASSERT_TRUE(state.game.stepUntil([this] { return completions == 1; }, 60));
  EXPECT_FALSE(noteIsShowing());
  EXPECT_FALSE(MenuController::panelIsShowing(PleaseWaitPanel::kPanelName));
  EXPECT_FALSE(SignIntoGooglePanel::shouldShowSignIntoGooglePanel());  // signed in now
}

TEST_F(SignInNote, PressingYesAgainWhileTheSignInRunsStillClosesTheNoteWhenItSucceeds) {
  LocalSocialSignIn::shared().setSignInSucceeds(true);
  SignIntoGooglePanel* note = openNote();
  ASSERT_NE(note, nullptr);
  ASSERT_TRUE(settle());
  note->yesWasPressed();
  // Both presses happen before any step, so the second one meets a sign-in that is still running.
  note->yesWasPressed();  // the second wait is refused; the first still hears the sign-in
  ASSERT_TRUE(state.game.stepUntil([this] { return completions == 1; }, 60));
  EXPECT_FALSE(noteIsShowing());
}

}  // namespace
}  // namespace carom
