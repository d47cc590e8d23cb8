#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/screencap/LayoutReport.h"
#include "economy/crafting/panels/CraftingPanel.h"
#include "economy/shop/ShopPanel.h"
#include "engine/time/CloudTime.h"
#include "foundation/clock/GameCalendar.h"
#include "levels/catalogue/LevelController.h"
#include "meta/calendar/CalendarPanel.h"
#include "meta/events/EventsListEmptyNote.h"
#include "meta/events/EventsListPanel.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/options/OptionsPanel.h"
#include "screens/progress/ProgressPanel.h"
#include "tests/app/PlayableGame.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/support/ScreenTaps.h"
#include "tests/support/net/LoopbackTimeServer.h"
#include "ui/panels/MenuController.h"
#include "ui/text/LocalizedUIDynamicText.h"

namespace carom {
namespace {

// A returning player past the level that opens the events, on a day of the winter calendar.
class MapButtonsWalk : public PlayableGame {
 public:
  MapButtonsWalk() {
    RenderSystem::current()->resize(1080, 1920);
    clock.utc = GameCalendar::parseDate("2027-01-02 10:00:00 am");
  }
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::buttonsShowing;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::settleOnTheMap;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;
  using PlayableGame::topPanel;

  bool onTheMap() {
    return stepSeconds([] { return topPanel() == MapPanel::kPanelName; }, 10);
  }
  // Lets the panel settle before the tap, as a player's eye does.
  bool tap(const char* root, const char* element) {
    test.step(kFramesPerSecond);
    return ScreenTaps::tap(root, element);
  }
  // What the screen shows now, kept as a picture: every label a text a player reads.
  void checkTexts(const std::string& screen) {
    test.step(kFramesPerSecond);
    EXPECT_TRUE(saveScreen("buttons", screen)) << screen;
    for (const ShownText& label : LayoutReport::ofScreen()) {
      EXPECT_FALSE(label.rawKey) << screen << ": " << label.object << " shows the key \"" << label.text << "\"";
    }
  }

  FakeTrustedTime clock;
  LoopbackTimeServer timeServer;
};

// Each button of the map screen's bars and of the map itself, pressed from the map: it opens its
// screen, the screen reads as text, and the way out leads back to the main map.
TEST(MapButtonsWalkTest, EveryButtonOfTheBarsAndTheMapOpensItsScreenAndLeadsBackToTheMap) {
  MapButtonsWalk game;
  ASSERT_TRUE(game.bootToTheEnd());
  ASSERT_TRUE(game.stepSeconds([] { return CloudTime::IsReady(); }, 120)) << "the network time";
  LevelController* catalogue = LevelController::instance();
  for (int level = 1; level <= 6; ++level) catalogue->levelWasCompleted(catalogue->levelWithName(std::to_string(level)), 100);
  ASSERT_TRUE(game.settleOnTheMap()) << "on " << MapButtonsWalk::topPanel();

  // How each screen is left: the bottom bar's map button, or the screen's close button.
  constexpr const char* kByMap = "Map";
  constexpr const char* kByClose = "CloseButton";
  const struct {
    const char* root;
    const char* button;
    const char* opens;
    const char* leaveBy;
  } buttons[] = {
      {"TopBar", "Options", OptionsPanel::kPanelName, kByClose},
      {"TopBar", "CoinButton", ShopPanel::kPanelName, kByMap},
      {"SafeArea", "Shop", ShopPanel::kPanelName, kByMap},
      {"SafeArea", "Progress", ProgressPanel::kPanelName, kByMap},
      {"SafeArea", "Events", EventsListPanel::kPanelName, kByMap},
      {"SafeArea", "Crafting", CraftingPanel::kPanelName, kByMap},
      {MapPanel::kPanelName, "CalendarButton", CalendarPanel::kPanelName, kByClose},
  };
  for (const auto& pressed : buttons) {
    SCOPED_TRACE(std::string(pressed.root) + "/" + pressed.button);
    ASSERT_TRUE(game.settleOnTheMap()) << "on " << MapButtonsWalk::topPanel();
    ASSERT_TRUE(game.tap(pressed.root, pressed.button)) << "showing:" << MapButtonsWalk::buttonsShowing();
    EXPECT_TRUE(game.stepSeconds([&] { return MapButtonsWalk::topPanel() == pressed.opens; }, 5))
        << "on " << MapButtonsWalk::topPanel();
    game.checkTexts(pressed.opens);
    ASSERT_TRUE(game.tap(pressed.leaveBy == kByMap ? "SafeArea" : "UI Root", pressed.leaveBy));
    EXPECT_TRUE(game.onTheMap()) << "left by " << pressed.leaveBy << ", still on " << MapButtonsWalk::topPanel();
    EXPECT_EQ(MapController::instance()->mapID().value_or("main"), "main");
  }

  // 2 January falls between the first two fairs: the events list says when the next one opens,
  // counted from the schedule's trusted time.
  ASSERT_TRUE(game.settleOnTheMap());
  ASSERT_TRUE(game.tap("SafeArea", "Events"));
  ASSERT_TRUE(game.stepSeconds([] { return MapButtonsWalk::topPanel() == EventsListPanel::kPanelName; }, 5));
  game.checkTexts("events_between_fairs");
  const auto* list = findObjectOfType<EventsListPanel>(true);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->shownRows().empty());
  ASSERT_TRUE(list->emptyNote->gameObject()->activeInHierarchy());
  EXPECT_EQ(list->emptyNote->nextEventText->gameObject()->getComponent<Text>()->text, "Spring Fair starts in 3 days.");
  ASSERT_TRUE(game.tap("SafeArea", kByMap));
  EXPECT_TRUE(game.onTheMap());

  // The map's own level buttons open the level's detail screen.
  ASSERT_TRUE(game.settleOnTheMap());
  const LevelButton* first = MapController::instance()->buttonForLevel(1);
  ASSERT_NE(first, nullptr);
  game.test.step(MapButtonsWalk::kFramesPerSecond);
  ASSERT_TRUE(InputSystem::current()->injectClickOn(*first->theButton->gameObject()->getComponent<RectTransform>()));
  EXPECT_TRUE(game.stepSeconds([] { return MapButtonsWalk::topPanel() == LevelDetailPanel::kPanelName; }, 5));
  game.checkTexts(LevelDetailPanel::kPanelName);
  ASSERT_TRUE(game.tap("UI Root", kByClose));
  EXPECT_TRUE(game.onTheMap());
}

}  // namespace
}  // namespace carom
