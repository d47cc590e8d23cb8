/*
 * Checks three notice panels on the interface that OptionsTest builds: when a build is told to
 * update, how the storage warning closes, and when the credits text is composed. The tests put
 * settings in place before the panel that reads them opens, step the game so the change settles,
 * then read the top panel, the log or the shown text.
 */
#include <optional>

#include "screens/notices/CreditsPanel.h"
#include "screens/notices/FreeStorageSpaceWarningPanel.h"
#include "screens/notices/UpdateNeededPanel.h"
#include "tests/screens/options/OptionsFixture.h"
#include "ui/controller/ControllerSupportManager.h"

namespace carom::testing {
namespace {

class NoticePanels : public OptionsTest {};

TEST_F(NoticePanels, AnOutdatedBuildIsToldToUpdateAndSentToTheStorePage) {
  struct Case {
    std::optional<const char*> buildNumber;
    bool shows;
  };
  // Build 9379 counts as current, while 9378, one short of it, is told to update. A build without
  // a number is treated as outdated too.
  for (const Case& c : {Case{"9378", true}, Case{"9379", false}, Case{std::nullopt, true}}) {
    EnvironmentController::instance().addEnvironmentValueForKey(
        c.buildNumber ? std::optional<std::string>(*c.buildNumber) : std::nullopt, "buildNumber");
    configured.push_back("buildNumber");
    EXPECT_EQ(UpdateNeededPanel::needsToShowUpdatePanel(), c.shows) << c.buildNumber.value_or("none");
  }
  configure("app update url", "https://127.0.0.1/store/carom");
  show("UpdateNeededPanel");
  press("UpdateNeededPanel/Card/UpdateButton");
  test.step(8);
  EXPECT_EQ(opened, std::vector<std::string>{"https://127.0.0.1/store/carom"});
  EXPECT_EQ(top(), "UpdateNeededPanel") << "it stays";
}

TEST_F(NoticePanels, TwoQuickTapsCloseTheStorageWarningOnceAndRunItsCompletionOnce) {
  int completions = 0;
  FreeStorageSpaceWarningPanel::showFreeStorageSpaceWarningPanel([&completions] { ++completions; });
  test.step(8);
  ASSERT_EQ(top(), "FreeStorageSpaceWarningPanel");
  show("Credits");
  ASSERT_EQ(top(), "Credits");
  MenuController::popUI();
  test.step(8);
  ASSERT_EQ(top(), "FreeStorageSpaceWarningPanel");
  press("FreeStorageSpaceWarningPanel/Card");
  // No step runs between the two taps, so the second arrives before the first has had a frame to
  // take the panel away.
  press("FreeStorageSpaceWarningPanel/Backdrop");
  test.step(8);
  EXPECT_EQ(top(), "");
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(test.log().contains("[FreeStorageSpaceWarningPanel] Panel did tap"));
}

TEST_F(NoticePanels, TheCreditsAreFilledInAtTheFirstShowingOnly) {
  configure("bundleversion", "2.3.4");
  auto* input = GameObject::create("Input")->addComponent<ControllerSupportManager>();
  input->LastInputType = ControllerSupportManager::InputType::Keyboard;
  GameStateController::setPlayerBoolForKey("time_clshen", true);
  show("Credits");
  const std::string first = text("Credits/Card/ScrollView/CreditsText");
  EXPECT_NE(first.find("Version 2.3.4"), std::string::npos) << first;
  EXPECT_NE(first.find("Keyboard ts"), std::string::npos) << first;
  MenuController::popUI();
  test.step(8);
  // Text composed afresh would now name the controller instead of the keyboard, so an unchanged
  // text shows that the first one was kept.
  input->LastInputType = ControllerSupportManager::InputType::Controller;
  show("Credits");
  EXPECT_EQ(text("Credits/Card/ScrollView/CreditsText"), first);
}

}  // namespace
}  // namespace carom::testing
