/*
 * Boots the whole game as a developer or a release build, then works the debug panels and checks
 * what each tool changes, or that a release build opens none of them. Every test builds its own
 * DeveloperSession, boots it to the end and steps frames until a wanted panel shows or a time
 * limit runs out. Taps are sent by panel and element name, while some tools are pressed by calling
 * their component directly. Build kind, configuration and menu state live in shared singletons, so
 * the build kind must be set before the systems are installed and the session takes its
 * debug-button setting back when it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devtools/cheats/EditToolLoader.h"
#include "devtools/cheats/FreeStuffButton.h"
#include "devtools/panels/CloudDetailsPanel.h"
#include "devtools/panels/DeveloperBuild.h"
#include "devtools/panels/DeveloperPanels.h"
#include "devtools/panels/LoadEventTestButton.h"
#include "devtools/panels/LoadEventTestGrid.h"
#include "devtools/panels/PublicIpLookup.h"
#include "devtools/progression/GameProgressionPanel.h"
#include "devtools/widgets/DebugColorblindButton.h"
#include "devtools/widgets/DebugLanguageScreen.h"
#include "devtools/widgets/DemoSwitchPanel.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorblindSimulation.h"
#include "economy/chestreveal/ChestOpenPanel.h"
#include "editor/controller/LevelEditorController.h"
#include "editor/frame/LevelEditorTitleBar.h"
#include "foundation/clock/GameCalendar.h"
#include "foundation/clock/TimeController.h"
#include "levels/catalogue/LevelController.h"
#include "platform/device/Preferences.h"
#include "levels/catalogue/TimedPaletteSwaps.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/narrative/NarrativeController.h"
#include "platform/canvas/Text.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "platform/render/RenderSystem.h"
#include "screens/hud/MainMenu.h"
#include "screens/hud/ScoreCountDisplay.h"
#include "screens/options/LanguageChoice.h"
#include "ui/localization/LocalizationController.h"
#include "services/adverts/AdNetworkController.h"
#include "tests/app/DeveloperBuildKind.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ScreenTaps.h"
#include "tests/support/backend/LoopbackBackend.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Puts the shots beside the configured folder, not inside it: /out/shots gives /out/developer.
// Creating a folder that already exists does nothing, so calling this for each shot is fine.
fs::path screenshotFolder() {
  const fs::path folder = fs::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "developer";
  fs::create_directories(folder);
  return folder;
}

// The game at the phone's size, in a developer or a release build, with the debug buttons switched
// on by configuration either way (as remote configuration could).
class DeveloperSession : private BuildKind, public PlayableGame {
 public:
  // The build kind comes first: the game's systems read it as they are installed.
  explicit DeveloperSession(bool developer) : BuildKind(developer) {
    // Both base classes are complete before this body runs, so the render system already exists
    // and can be resized.
    RenderSystem::current()->resize(kWidth, kHeight);
    // Set for release builds too, so the release tests show that the build kind decides and not
    // the configuration.
    EnvironmentController::instance().addEnvironmentValueForKey("true", DeveloperBuild::kDebugButtonsKey);
  }
  // The configuration singleton outlives the session, so the value is cleared here; otherwise it
  // would carry over into the next test in the same process.
  ~DeveloperSession() override {
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, DeveloperBuild::kDebugButtonsKey);
  }
  // The game is a gtest fixture, and a fixture stays abstract without a test body. The empty one
  // lets a test create the session as a local object and choose the build kind itself.
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;

  // Allows ten seconds of game time for the map and returns false on a timeout, leaving it to the
  // caller to fail the test.
  bool onTheMap() {
    return stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 10);
  }
  // Steps one second of frames before the tap, then allows five seconds for the wanted panel.
  // False means either that the tap did not land or that the panel never showed.
  bool tapAndWait(const char* panel, const char* element, const char* opens) {
    test.step(kFramesPerSecond);
    if (!ScreenTaps::tap(panel, element)) return false;
    return stepSeconds([opens] { return MenuController::panelIsShowing(opens); }, 5);
  }
  // The map has to be showing before the menu button is tapped, so a caller with other panels open
  // clears them first.
  bool openDeveloperPanel() {
    return onTheMap() && tapAndWait("UI Root", DeveloperPanels::kMenuButton, FreeStuffButton::kPanelName);
  }
  // The frame is requested first and the two steps that follow give it time to be drawn before the
  // capture reads it. A failed save is reported without ending the test.
  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond);
    RenderSystem* render = RenderSystem::current();
    render->requestFrame();
    test.step(2);
    EXPECT_TRUE(FrameCapture::savePng(render->capture(), screenshotFolder() / (name + ".png"))) << name;
  }
};

// An id alone does not settle which button is meant, so the caller also says whether it wants the
// one that starts the event. Inactive buttons are passed over, and null means no active button
// matched.
LoadEventTestButton* gridButton(const std::string& id, bool activate) {
  for (LoadEventTestButton* button : findObjectsOfType<LoadEventTestButton>()) {
    if (button->gameObject()->activeInHierarchy() && button->assignedId == id && button->isActivateQuest == activate)
      return button;
  }
  return nullptr;
}

// A panel without its text gives an empty string, so a search in it fails as an ordinary
// expectation instead of crashing.
std::string detailsText(const CloudDetailsPanel* panel) {
  const Text* text = panel->DetailsText.get();
  return text ? text->text : std::string();
}

// The coin cheat pays through a chest reveal, so the balance is compared only after the reveal has
// been opened, claimed and closed. The second half opens each tool panel from a fresh developer
// panel.
TEST(DeveloperPanelsPlayTest, TheDeveloperMenuGrantsCoinsAndOpensEveryPanel) {
  DeveloperSession session(true);
  ASSERT_TRUE(session.bootToTheEnd());
  ASSERT_TRUE(session.openDeveloperPanel());
  session.screenshot("developer_panel");

  // Read before the tap, so the check measures the grant and does not depend on the balance the
  // game starts with.
  const int coins = PlaytimeOverseer::instance()->coinCount();
  session.test.step(session.kFramesPerSecond);
  ASSERT_TRUE(ScreenTaps::tap(FreeStuffButton::kPanelName, "CoinsButton"));
  ASSERT_TRUE(session.stepSeconds([] { return MenuController::panelIsShowing(ChestOpenPanel::kPanelName); }, 5));
  ChestOpenPanel* reveal = findObjectOfType<ChestOpenPanel>();
  ASSERT_NE(reveal, nullptr);
  session.test.step(session.kFramesPerSecond);
  reveal->openButtonWasPressed();
  // The condition is never true, so this simply runs four seconds between opening and claiming;
  // its false result is expected and ignored.
  session.stepSeconds([] { return false; }, 4);
  reveal->claimButtonWasPressed();
  ASSERT_TRUE(session.stepSeconds([] { return !MenuController::panelIsShowing(ChestOpenPanel::kPanelName); }, 10));
  EXPECT_EQ(PlaytimeOverseer::instance()->coinCount(), coins + FreeStuffButton::kCheatCoins);

  const struct {
    const char* button;
    const char* panel;
  } panels[] = {{"EventTestButton", LoadEventTestGrid::kPanelName},
                {"PaletteSwapsButton", DeveloperPanels::kPaletteSwapPanel},
                {"CloudDetailsButton", CloudDetailsPanel::kPanelName},
                {"ProgressionButton", GameProgressionPanel::kPanelName},
                {"TapTimingButton", DeveloperPanels::kTapTimingPanel},
                {"DeveloperLanguagesButton", DebugLanguageScreen::kPanelName}};
  // Failing to reach the developer panel ends the test, but a tool panel that does not open is
  // only recorded, so the remaining ones are still tried.
  for (const auto& entry : panels) {
    // Clears what the previous round left open, because the way to the developer panel starts from
    // the map.
    MenuController::clearToMain();
    ASSERT_TRUE(session.openDeveloperPanel()) << entry.panel;
    EXPECT_TRUE(session.tapAndWait(FreeStuffButton::kPanelName, entry.button, entry.panel)) << entry.panel;
    session.screenshot(std::string("developer_") + entry.panel);
  }
}

TEST(DeveloperPanelsPlayTest, TheEventGridForcesAnEventToRunNow) {
  DeveloperSession session(true);
  ASSERT_TRUE(session.bootToTheEnd());
  ASSERT_TRUE(session.openDeveloperPanel());
  ASSERT_TRUE(session.tapAndWait(FreeStuffButton::kPanelName, "EventTestButton", LoadEventTestGrid::kPanelName));
  LoadEventTestGrid* grid = findObjectOfType<LoadEventTestGrid>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->filterIndex, 1) << "the first opening shows the events near today";
  // Around to "all events", as a tester presses the filter.
  for (int press = 0; press < LoadEventTestGrid::kFilterCount - 1; ++press) {
    session.test.step(session.kFramesPerSecond / 2);
    ASSERT_TRUE(ScreenTaps::tap(LoadEventTestGrid::kPanelName, "FilterButton"));
  }
  session.test.step(session.kFramesPerSecond);
  EXPECT_EQ(grid->filterIndex, 0);
  EXPECT_EQ(grid->filterButtonLabel->text, "show: all events");

  const std::string id = "springfair20";
  LoadEventTestButton* activate = gridButton(id, true);
  ASSERT_NE(activate, nullptr);
  EXPECT_NE(activate->label->text.find("start event springfair20"), std::string::npos) << activate->label->text;
  // The same event object is read before and after the press, so the later checks see the dates
  // that the press moved.
  const auto event = EventsController::instance()->timedEventMetaWithId(id);
  ASSERT_TRUE(event);
  const DateTime now = TimeController::timeNow();
  // The event must not be running yet; otherwise the date checks after the press could pass
  // without the button having done anything.
  EXPECT_FALSE(event->startDateUTC <= now && now <= event->endDateUTC);
  activate->buttonWasPressed();
  // The clock is read again here because the game has moved on since the first reading; the new
  // start must not lie in the future.
  EXPECT_LE(event->startDateUTC, TimeController::timeNow());
  // Asks for more than 23 hours ahead instead of an exact length, which leaves room for the time
  // that passes between the press and the check.
  EXPECT_GT(event->endDateUTC, TimeController::timeNow() + std::chrono::hours(23));
  session.test.step(session.kFramesPerSecond);
  EXPECT_FALSE(MenuController::panelIsShowing(LoadEventTestGrid::kPanelName)) << "back on the main panel";
}

// Follows one panel through four states: waiting, answered, closed in the middle of a look-up, and
// failed. The text is checked each time together with whether a look-up is running.
TEST(DeveloperPanelsPlayTest, CloudDetailsLooksTheAddressUpAtOurBackend) {
  // Declared before the session and so destroyed after it, which keeps the server object alive
  // while the game shuts down.
  LoopbackBackend backend;
  ASSERT_TRUE(backend.start());
  DeveloperSession session(true);
  ASSERT_TRUE(session.bootToTheEnd());
  // Set before the panel is shown, since showing it starts a look-up without a press; the last
  // part of this test relies on that.
  EnvironmentController::instance().addEnvironmentValueForKey(backend.url() + "/ip", PublicIpLookup::kUrlKey);
  CloudDetailsPanel::ShowCloudDetailsPanel();
  ASSERT_TRUE(session.stepSeconds([] { return MenuController::panelIsShowing(CloudDetailsPanel::kPanelName); }, 5));
  CloudDetailsPanel* panel = findObjectOfType<CloudDetailsPanel>();
  ASSERT_NE(panel, nullptr);
  panel->RefreshButtonWasPressed();
  // A second press while the first look-up is running must still leave the panel waiting with its
  // placeholder.
  panel->RefreshButtonWasPressed();
  EXPECT_NE(detailsText(panel).find("IP Address: ...\n"), std::string::npos) << detailsText(panel);
  EXPECT_TRUE(panel->lookupIsRunning());
  // Each step completes the outstanding requests and then asks whether the panel has taken the
  // answer, so the wait is bounded by 120 steps and not by network speed.
  ASSERT_TRUE(session.test.stepUntil(
      [panel] {
        HttpClient::shared().finishAll();
        return !panel->lookupIsRunning();
      },
      120));
  // The request comes from this same machine, so the backend reports the loopback address.
  EXPECT_NE(detailsText(panel).find("IP Address: 127.0.0.1\n"), std::string::npos) << detailsText(panel);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(detailsText(panel).rfind("Bundle Version: ", 0), 0u);
  session.screenshot("developer_cloud_details_answered");

  // Closed while a look-up runs: it stops, and nothing is written afterwards.
  panel->RefreshButtonWasPressed();
  MenuController::clearToMain();
  ASSERT_TRUE(session.stepSeconds([] { return !MenuController::panelIsShowing(CloudDetailsPanel::kPanelName); }, 5));
  EXPECT_FALSE(panel->lookupIsRunning());
  // Completes the abandoned request after the panel has closed; the ten steps then give a late
  // answer every chance to be written. The panel object is still read afterwards, so the test
  // relies on closing not destroying it.
  HttpClient::shared().finishAll();
  session.test.step(10);
  EXPECT_NE(detailsText(panel).find("IP Address: ...\n"), std::string::npos);

  // A backend that does not answer shows the failure.
  backend.stop();
  CloudDetailsPanel::ShowCloudDetailsPanel();
  // The panel must be showing as well as idle. No look-up is running before it opens, so the idle
  // check alone would end the wait at once, before the new look-up had begun.
  ASSERT_TRUE(session.test.stepUntil(
      [panel] {
        HttpClient::shared().finishAll();
        return MenuController::panelIsShowing(CloudDetailsPanel::kPanelName) && !panel->lookupIsRunning();
      },
      300));
  EXPECT_NE(detailsText(panel).find("IP Address: Error\n"), std::string::npos) << detailsText(panel);
}

// Calls the cheats on their component and compares the stored state with the label. Each part
// first sets up a state that the cheat has to change or has to leave alone.
TEST(DeveloperPanelsPlayTest, TheCheatsKeepWhatTheyShouldAndResetWhatTheySay) {
  DeveloperSession session(true);
  ASSERT_TRUE(session.bootToTheEnd());
  ASSERT_TRUE(session.openDeveloperPanel());
  FreeStuffButton* cheats = findObjectOfType<FreeStuffButton>();
  ASSERT_NE(cheats, nullptr);

  // The interstitial switch twice: back to "NO" in the preference and "YES" on the label.
  cheats->toggleInterstitials();
  // The stored value and the label run opposite ways: an override of "YES" goes with interstitials
  // "NO". The empty default makes a missing preference fail the comparison.
  EXPECT_EQ(Preferences::device().getString("testing_ad_override", ""), "YES");
  EXPECT_EQ(cheats->interstitialText->text, "interstitials: NO");
  cheats->toggleInterstitials();
  EXPECT_EQ(Preferences::device().getString("testing_ad_override", ""), "NO");
  EXPECT_EQ(cheats->interstitialText->text, "interstitials: YES");

  // The big one-star run leaves a level that has stars as it was and gives the others one star.
  LevelController* levels = LevelController::instance();
  const LevelController::LevelRef second = levels->levelWithNumber(2, std::nullopt, "main");
  ASSERT_TRUE(second);
  levels->levelWasCompleted(levels->levelWithNumber(1, std::nullopt, "main"), 0);
  // Uses exactly the score that three stars need, so level 2 is the one that the run must not
  // lower to one star.
  levels->levelWasCompleted(second, second->scoreNeededForStar(3));
  ASSERT_EQ(levels->totalStarsEarnedOnLevel(2, "main"), 3);
  cheats->oneStarTwoHundredLevelsButtonPressed();
  EXPECT_EQ(levels->totalStarsEarnedOnLevel(2, "main"), 3);
  EXPECT_EQ(levels->totalStarsEarnedOnLevel(3, "main"), 1);
  // Asked after the run, so the expected last level comes from the catalogue and needs no edit
  // here when levels are added.
  const int last = levels->highestAvailableLevel("main");
  EXPECT_EQ(levels->totalStarsEarnedOnLevel(last, "main"), 1);
  EXPECT_EQ(cheats->unlockLotsText->text, "one star up to level: " + std::to_string(last));

  // After the advert-offer reset both offers pass their cooldowns at once.
  EnvironmentController& configuration = EnvironmentController::instance();
  // A thirty-minute interval for both offers means that neither cooldown can run out by itself
  // during the test.
  configuration.addEnvironmentValueForKey("30", "refill life with ad minutes interval");
  configuration.addEnvironmentValueForKey("30", "earn coins with ad minutes interval");
  // Resetting here starts the cooldown from now, as the two assertions below confirm; without that
  // the cheat would have nothing to undo.
  GameCalendar::resetRefillLifeAdCooldown();
  GameCalendar::resetEarnCoinsAdCooldown();
  ASSERT_FALSE(GameCalendar::refillLifeAdCooldownHasElapsed());
  ASSERT_FALSE(GameCalendar::earnCoinsAdCooldownHasElapsed());
  cheats->resetAdOffers();
  EXPECT_TRUE(GameCalendar::refillLifeAdCooldownHasElapsed());
  EXPECT_TRUE(GameCalendar::earnCoinsAdCooldownHasElapsed());

  // The daily reset makes today's challenge neither shown nor played.
  FreeStuffButton::resetDaily();
  // Both numbers must be one below today's, so neither equals today. A key that was never written
  // reads as 0 and fails the check.
  EXPECT_EQ(GameStateController::playerIntForKey("tcchalllastshown", 0), TimeController::GetTodayInt() - 1);
  EXPECT_EQ(GameStateController::playerIntForKey("tcchalllastplayed", 0), TimeController::GetTodayInt() - 1);
}

// Checks an event that has levels and then one that does not exist. The map button is there in
// both cases, so it has to be counted in each expectation.
TEST(DeveloperPanelsPlayTest, AnEventsLevelsComeWithTheButtonThatOpensItsMap) {
  DeveloperSession session(true);
  ASSERT_TRUE(session.bootToTheEnd());
  MenuController::showUI(LoadEventTestGrid::kPanelName);
  ASSERT_TRUE(session.stepSeconds([] { return MenuController::panelIsShowing(LoadEventTestGrid::kPanelName); }, 5));
  LoadEventTestGrid* grid = findObjectOfType<LoadEventTestGrid>();
  ASSERT_NE(grid, nullptr);
  session.test.step(session.kFramesPerSecond);
  grid->eventButtonWasPressed("springfair20");
  // This text is also the id of the map button, which is how the button is found further down.
  EXPECT_EQ(grid->currentEventCheck, "OPEN MAP: [springfair20]");
  const std::vector<LoadEventTestButton*> buttons = findObjectsOfType<LoadEventTestButton>();
  const auto levelButtons = std::count_if(buttons.begin(), buttons.end(), [](const LoadEventTestButton* button) {
    return button->gameObject()->activeInHierarchy() && button->isLevel;
  });
  // The map button counts as a level button too, so a count of 1 would mean that no levels were
  // listed.
  EXPECT_GT(levelButtons, 1) << "the event's levels and the map button";
  const LoadEventTestButton* first = gridButton(grid->currentEventCheck, false);
  ASSERT_NE(first, nullptr);
  // Index 0 is the first child of the grid.
  EXPECT_EQ(first->transform()->siblingIndex(), 0) << "the map button leads the grid";
  session.screenshot("developer_event_levels");
  // A check for an event that does not exist lists nothing but the map button.
  grid->eventButtonWasPressed("no_such_event");
  // Searched again because the second check refills the grid, and the earlier list describes the
  // old contents.
  const std::vector<LoadEventTestButton*> after = findObjectsOfType<LoadEventTestButton>();
  EXPECT_EQ(std::count_if(after.begin(), after.end(),
                          [](const LoadEventTestButton* button) { return button->gameObject()->activeInHierarchy(); }),
            1);
}

// Goes once round the vision modes and checks that the last press switches the effect off on the
// cameras, not just on the label.
TEST(DeveloperPanelsPlayTest, TheColourVisionButtonCyclesBackToNormalOnEveryCamera) {
  DeveloperSession session(true);
  ASSERT_TRUE(session.bootToTheEnd());
  ASSERT_TRUE(session.openDeveloperPanel());
  DebugColorblindButton* button = findObjectOfType<DebugColorblindButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->label->text, "normal vision mode");
  button->CycleButtonWasPressed();
  EXPECT_EQ(button->label->text, "protanopia vision mode");
  // Clears the panels so that the picture shows the map under the simulated vision. The button
  // component is still used afterwards, with its panel closed.
  MenuController::clearToMain();
  session.screenshot("developer_protanopia_map");
  // Together with the press above this makes four, a full round: normal, protanopia, two further
  // modes, and normal again.
  for (int press = 0; press < 3; ++press) button->CycleButtonWasPressed();
  EXPECT_EQ(button->selectedVisionType, VisionType::normal);
  EXPECT_EQ(button->label->text, "normal vision mode");
  const std::vector<Camera*> cameras = findObjectsOfType<Camera>(true);
  ASSERT_FALSE(cameras.empty());
  for (const Camera* camera : cameras) {
    const auto* effect = camera->gameObject()->getComponent<ColorblindSimulation>();
    // The component must be present on each camera but disabled: returning to normal switches it
    // off and does not remove it.
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->enabled());
  }
  EXPECT_EQ(ColorblindSimulation::active(), nullptr);
  // The parser has to accept a mode name written in capitals.
  EXPECT_EQ(DebugColorblindButton::visionTypeFromString("TRITANOPIA"), VisionType::tritanopia);
}

TEST(DeveloperPanelsPlayTest, TheLevelEditorOpensInsideTheGameAndItsBackButtonReturnsToTheMap) {
  DeveloperSession session(true);
  ASSERT_TRUE(session.bootToTheEnd());
  // The second round shows that the editor can be entered again after leaving, and that the
  // existing controller is used again.
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_TRUE(session.openDeveloperPanel()) << opening;
    ASSERT_TRUE(session.tapAndWait(FreeStuffButton::kPanelName, "EditToolButton", LevelEditorController::kEditPanel))
        << opening;
    EXPECT_FALSE(MenuController::panelIsShowing(FreeStuffButton::kPanelName)) << "the editor stands on the map";
    LevelEditorController* editor = LevelEditorController::current();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isEmbedded);
    EXPECT_EQ(findObjectsOfType<LevelEditorController>().size(), 1u) << "opened again, not built again";
    // A new row comes from the editor's own template, which the game's script does not define.
    EXPECT_NE(editor->addNewRow(0), nullptr);
    if (opening == 0) session.screenshot("developer_level_editor");
    session.test.step(session.kFramesPerSecond);
    ASSERT_TRUE(ScreenTaps::tap("EditorFrame", "BackToGame")) << opening;
    ASSERT_TRUE(session.onTheMap()) << opening;
    EXPECT_FALSE(MenuController::panelIsShowing(LevelEditorController::kEditPanel));
    // The editor is read after its panel has closed, so it has to stay alive between openings;
    // only its view is turned off, leaving the game's own picture.
    EXPECT_FALSE(editor->snapCam()->enabled()) << "the editor's view is off again";
  }
}

// The device switch asks for the top bar's editor button; only a build with the editor shows it.
TEST(DeveloperPanelsPlayTest, TheTopBarsEditButtonOpensTheLevelEditorInADeveloperBuildAndIsHiddenInARelease) {
  // Each round builds and destroys its own session, so the release round boots a new game and does
  // not inherit the developer one.
  for (const bool developer : {true, false}) {
    SCOPED_TRACE(developer ? "developer build" : "release build");
    DeveloperSession session(developer);
    // Written before the boot so that it is in place when the top bar loads, and in both rounds,
    // so the build kind is the only difference.
    Preferences::device().setInt(LevelEditorTitleBar::kShowAtLoadKey, 1);
    ASSERT_TRUE(session.bootToTheEnd());
    ASSERT_TRUE(session.onTheMap());
    session.test.step(session.kFramesPerSecond);
    if (!developer) {
      EXPECT_EQ(ScreenTaps::element("TopBar", "EditTool"), nullptr);
      continue;
    }
    ASSERT_TRUE(session.tapAndWait("TopBar", "EditTool", LevelEditorController::kEditPanel));
    ASSERT_NE(LevelEditorController::current(), nullptr);
    EXPECT_TRUE(LevelEditorController::current()->isEmbedded);
    session.screenshot("top_bar_level_editor");
  }
}

// The drawn rectangle of a part of the demo notice.
Rect noticePart(const char* element) {
  const RectTransform* rect = ScreenTaps::element(DemoSwitchPanel::kPanelName, element);
  // An element that is not found gives an empty rectangle in place of a null access.
  return rect ? rect->screenRect() : Rect{};
}

// Empty both when the element is missing and when it carries no text component.
std::string shownText(const char* panel, const char* element) {
  const RectTransform* rect = ScreenTaps::element(panel, element);
  const Text* text = rect ? rect->gameObject()->getComponent<Text>() : nullptr;
  return text ? text->text : std::string();
}

// The main menu's notice stands in every build, so a release build shows it.
TEST(DeveloperPanelsPlayTest, TheDemoNoticeOffersTheLanguageChoiceOnlyWhenNoScreenIsMissing) {
  DeveloperSession session(false);
  ASSERT_TRUE(session.bootToTheEnd());
  ASSERT_TRUE(session.onTheMap());
  MenuController::showUI(MainMenu::kPanelName);
  ASSERT_TRUE(session.stepSeconds([] { return MenuController::panelIsShowing(MainMenu::kPanelName); }, 5));
  ASSERT_TRUE(session.tapAndWait(MainMenu::kPanelName, "Shop", DemoSwitchPanel::kPanelName));
  EXPECT_EQ(ScreenTaps::element(DemoSwitchPanel::kPanelName, "LanguageSelectButton"), nullptr);
  // Continue stands where the language button would, and the card closes up below it.
  const Rect text = noticePart("DemoText");
  // Measured while the notice is in its short form, to be compared below with the form that has
  // the language button.
  const Rect alone = noticePart("ContinueButton");
  const Rect shortCard = noticePart("Card");
  // Compares proportions because the rectangles are in screen units while the layout has its own;
  // dividing height by width cancels the scale.
  EXPECT_NEAR(shortCard.height / shortCard.width, DemoSwitchPanel::kWithoutLanguage.cardHeight / 900.0f, 0.01f);
  // The fallback word differs from the empty string that a missing label gives, so a missing
  // translation and a missing label cannot pass as equal.
  EXPECT_EQ(shownText(DemoSwitchPanel::kPanelName, "DemoText"),
            LocalizationController::stringForKey("demo_notice_text").value_or("missing"));
  session.screenshot("demo_notice");
  ASSERT_TRUE(ScreenTaps::tap(DemoSwitchPanel::kPanelName, "ContinueButton"));
  ASSERT_TRUE(session.stepSeconds([] { return !MenuController::panelIsShowing(DemoSwitchPanel::kPanelName); }, 5));
  EXPECT_TRUE(MenuController::panelIsShowing(MainMenu::kPanelName)) << "continue closes the notice alone";

  MenuController::clearToMain();
  // Shown directly this time and not through the main menu's Shop button, which gives the full
  // form with the language button.
  MenuController::showUI(DemoSwitchPanel::kPanelName);
  ASSERT_TRUE(session.stepSeconds([] { return MenuController::panelIsShowing(DemoSwitchPanel::kPanelName); }, 5));
  session.test.step(session.kFramesPerSecond);
  const Rect fullText = noticePart("DemoText");
  const Rect language = noticePart("LanguageSelectButton");
  const Rect fullCard = noticePart("Card");
  // A rectangle's y is its lower edge, so the gap runs from the bottom of the text to the top of
  // the button below. With text at 500 and a button at 380 that is 100 high, it is 500 - 480 = 20.
  EXPECT_NEAR(text.y - (alone.y + alone.height), fullText.y - (language.y + language.height), 1.0f)
      << "the same gap under the text";
  EXPECT_NEAR(alone.y - shortCard.y, noticePart("ContinueButton").y - fullCard.y, 2.0f)
      << "the same margin under Continue";
  ASSERT_TRUE(session.tapAndWait(DemoSwitchPanel::kPanelName, "LanguageSelectButton", DemoSwitchPanel::kLanguagePanel));
  LocalizationController* texts = LocalizationController::instance();
  const Language before = texts->currentLanguage;
  session.test.step(session.kFramesPerSecond);
  ASSERT_TRUE(ScreenTaps::tap(DemoSwitchPanel::kLanguagePanel, "LanguageNext"));
  session.test.step(session.kFramesPerSecond);
  EXPECT_NE(texts->currentLanguage, before);
  EXPECT_EQ(shownText(DemoSwitchPanel::kLanguagePanel, "Language"),
            LocalizationController::stringForKey(LanguageChoice::languageNameKey(texts->currentLanguage)).value_or(""));
  session.screenshot("demo_language_select");
  // Stepping back checks the other arrow and also restores the language that was in use before the
  // test.
  ASSERT_TRUE(ScreenTaps::tap(DemoSwitchPanel::kLanguagePanel, "LanguagePrevious"));
  session.test.step(session.kFramesPerSecond);
  EXPECT_EQ(texts->currentLanguage, before);
}

// Tries the ways in one by one: the menu button, the editor loader, each panel by name, and
// forcing an event.
TEST(DeveloperPanelsPlayTest, AReleaseBuildOffersNoneOfThemWhateverTheConfigurationSays) {
  DeveloperSession session(false);
  ASSERT_TRUE(session.bootToTheEnd());
  ASSERT_TRUE(session.onTheMap());
  EXPECT_EQ(GameObject::find(DeveloperPanels::kMenuButton), nullptr);
  EXPECT_FALSE(EditToolLoader::load()) << "no way into the level editor";
  for (const char* panel : {FreeStuffButton::kPanelName, LoadEventTestGrid::kPanelName, CloudDetailsPanel::kPanelName,
                            DeveloperPanels::kPaletteSwapPanel, GameProgressionPanel::kPanelName,
                            DeveloperPanels::kTapTimingPanel, DebugLanguageScreen::kPanelName}) {
    // Asks for the panel by name, past any button, so hiding the buttons alone would not satisfy
    // this test.
    MenuController::showUI(panel);
    session.test.step(session.kFramesPerSecond);
    EXPECT_FALSE(MenuController::panelIsShowing(panel)) << panel;
    // The panel must not merely be hidden; no object of that name may be found.
    EXPECT_EQ(GameObject::find(panel), nullptr) << panel;
  }
  const auto event = EventsController::instance()->timedEventMetaWithId("springfair20");
  ASSERT_TRUE(event);
  // A copy taken before the call, since the event object itself is what a developer build would
  // change.
  const DateTime start = event->startDateUTC;
  EventsController::forceEventActive("springfair20");
  EXPECT_EQ(event->startDateUTC, start) << "a release build never forces an event";
}

}  // namespace
}  // namespace carom
