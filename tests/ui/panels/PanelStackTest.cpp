/*
 * Drives the panel stack by name and compares the messages the panels receive, the names on the
 * stack, top first, and the log. Main and Other have no tween and finish a move within the call,
 * while Popup takes half a second, so its messages arrive in two parts with settle() between them.
 * takeMessages empties the log as it reads it, so an expectation covers what happened since the
 * last one. The final test uses a PanelMover alone, without a stack.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "tests/ui/panels/PanelFixture.h"

namespace carom {
namespace {

using Messages = std::vector<std::string>;
using Names = std::vector<std::string>;

class PanelStackTest : public PanelFixture {
 protected:
  PanelStackTest() {
    mainPanel = addPanel("Main", false);
    popup = addPanel("Popup", true, 0.5f);
    other = addPanel("Other", false);
    menu->switchMainGroup("Main");
    menu->bootstrap();
  }

  bool settle() {
    // The popup is watched as well as the menu, since a panel that has been replaced or popped can
    // still be sliding out.
    return game.stepUntil([this] { return !popup->panelIsMoving() && !menu->panelIsMoving(); }, 60);
  }

  PanelMover* mainPanel = nullptr;
  PanelMover* popup = nullptr;
  PanelMover* other = nullptr;
};

TEST_F(PanelStackTest, OpeningStackingReplacingAndPoppingByNameDeliversTheMessagesInOrder) {
  EXPECT_TRUE(takeMessages().empty());  // booting parks panels without a word
  EXPECT_FALSE(mainPanel->gameObject()->activeSelf());

  MenuController::showUI("main", std::string("map"));
  EXPECT_EQ(takeMessages(), (Messages{"Main setPanelContext map", "Main panelWillMoveIn", "Main panelDidMoveIn"}));

  MenuController::showUI("POPUP", std::string("question"));
  EXPECT_EQ(takeMessages(), (Messages{"Popup setPanelContext question", "Popup panelWillMoveIn"}));
  EXPECT_TRUE(menu->panelIsMoving());
  ASSERT_TRUE(settle());
  EXPECT_EQ(takeMessages(), (Messages{"Popup panelDidMoveIn"}));
  EXPECT_EQ(stackNames(), (Names{"Popup", "Main"}));  // modal: stacked over the main panel

  // Showing the panel that is already on top neither moves it nor takes the new context; the popup
  // keeps "question".
  MenuController::showUI("Popup", std::string("ignored"));
  EXPECT_EQ(takeMessages(), (Messages{"Popup panelWillReShow"}));
  EXPECT_EQ(std::any_cast<std::string>(popup->panelContext), "question");

  // Other is not modal, so it takes the popup's place on the stack. It is fully in before the call
  // returns, while the popup is still sliding out.
  MenuController::showUI("Other");
  EXPECT_EQ(takeMessages(), (Messages{"Popup panelWillMoveOut", "Other panelWillMoveIn", "Other panelDidMoveIn"}));
  ASSERT_TRUE(settle());
  EXPECT_EQ(takeMessages(), (Messages{"Popup panelDidMoveOut"}));
  EXPECT_EQ(stackNames(), (Names{"Other", "Main"}));  // replaced, same depth
  EXPECT_FALSE(popup->panelContext.has_value());

  MenuController::popUI();
  // The panel below is shown again from the move-out's completion, before the hide.
  EXPECT_EQ(takeMessages(), (Messages{"Other panelWillMoveOut", "Main panelWillReShow", "Other panelDidMoveOut"}));
  EXPECT_EQ(stackNames(), (Names{"Main"}));

  // Main is the last entry and also the main group, so popping it does not empty the stack: it
  // moves out and straight back in.
  MenuController::popUI();
  EXPECT_EQ(takeMessages(), (Messages{"Main panelWillMoveOut", "Main panelWillMoveIn", "Main panelDidMoveIn"}));
  EXPECT_EQ(stackNames(), (Names{"Main"}));
  EXPECT_TRUE(mainPanel->gameObject()->activeSelf());
  EXPECT_EQ(mainPanel->panelState(), PanelMoverState::onscreen);
  EXPECT_TRUE(game.log().contains("[MenuController] Pop UI"));
  EXPECT_TRUE(game.log().contains("CLEAR TO MAIN Main"));
}

TEST_F(PanelStackTest, ShowingAPanelLowerInTheStackPopsTheModalTopAndStacksItAgain) {
  MenuController::showUI("Main", std::string("first"));
  MenuController::showUI("Popup");
  takeMessages();
  // Main is already on screen beneath the popup, so it gets panelAlreadyIn and no move-in. Its
  // context is replaced all the same, but without a setPanelContext message.
  MenuController::showUI("Main", std::string("second"));
  EXPECT_EQ(takeMessages(), (Messages{"Popup panelWillMoveOut", "Main panelAlreadyIn"}));
  EXPECT_EQ(stackNames(), (Names{"Main", "Main"}));
  EXPECT_EQ(std::any_cast<std::string>(mainPanel->panelContext), "second");

  ASSERT_TRUE(settle());
  MenuController::showUI("Popup");
  // The stack is Popup, Main, Main at this point.
  MenuController::hideUI("Main");  // every entry goes, the others keep their order
  EXPECT_EQ(stackNames(), (Names{"Popup"}));
  EXPECT_FALSE(mainPanel->isShowing());
}

TEST_F(PanelStackTest, HidePanelLeavesTheStackAndALaterShowMovesItInAgain) {
  MenuController::showUI("Other", std::string("a"));
  // Hides the panel but keeps its entry. The later show must therefore go by whether the panel is
  // showing, not by its place on top, or Other would get a mere panelWillReShow and stay hidden.
  menu->hidePanel("Other");
  EXPECT_EQ(stackNames(), (Names{"Other"}));
  EXPECT_FALSE(MenuController::panelIsShowing("other"));
  takeMessages();
  MenuController::showUI("Other", std::string("b"));
  EXPECT_EQ(takeMessages(), (Messages{"Other setPanelContext b", "Other panelWillMoveIn", "Other panelDidMoveIn"}));
}

TEST_F(PanelStackTest, MoveInWithoutTheStackShowsThePanelAndLeavesTheStackAlone) {
  MenuController::showUI("Main");
  // Lets time pass after Main was shown, so the time check below can hold only if the move-in
  // without the stack updates it too.
  game.step(3);
  menu->moveInUINoStack("Other", std::string("save choice"));
  EXPECT_TRUE(other->isShowing());
  EXPECT_TRUE(mainPanel->isShowing());
  EXPECT_EQ(stackNames(), (Names{"Main"}));
  EXPECT_DOUBLE_EQ(menu->lastTimePanelChanged, Time::timeSinceLevelLoad());
  menu->moveInUINoStack("Missing", {});
  EXPECT_TRUE(game.log().contains("[MenuController] Cannot find UI with name: Missing"));
}

TEST_F(PanelStackTest, ClearToMainMovesEveryPanelOutAndLeavesOnlyTheMainGroup) {
  MenuController::showUI("Other");
  game.step(5);
  MenuController::showUI("Popup");
  EXPECT_DOUBLE_EQ(menu->lastTimePanelChanged, Time::timeSinceLevelLoad());
  EXPECT_GT(menu->lastTimePanelChanged, 0.0);
  ASSERT_TRUE(settle());
  // Main was never shown in this test; it comes onto the stack because it is the main group.
  MenuController::clearToMain();
  ASSERT_TRUE(settle());
  EXPECT_EQ(stackNames(), (Names{"Main"}));
  EXPECT_FALSE(popup->isShowing());
  EXPECT_FALSE(other->isShowing());
  EXPECT_TRUE(game.log().contains("moveOutUIpopup"));
  EXPECT_TRUE(game.log().contains("move out ui other"));
}

TEST_F(PanelStackTest, AnUnknownNameChangesNothing) {
  MenuController::showUI("Main");
  MenuController::showUI("NoSuchPanel");
  MenuController::hideUI("NoSuchPanel");
  EXPECT_EQ(stackNames(), (Names{"Main"}));
  EXPECT_TRUE(game.log().contains("[PanelHelper] Cannot find PanelProxy 'NoSuchPanel'"));
  EXPECT_TRUE(game.log().contains("[MenuController] Cannot find UI with name: NoSuchPanel"));
  EXPECT_FALSE(MenuController::panelIsShowing("NoSuchPanel"));
}

TEST_F(PanelStackTest, AMoveOutThatCannotRunStillLeavesTheStackConsistent) {
  GameObject* holder = GameObject::create("Hidden Holder", root->transform());
  PanelMover* hidden = addPanel("Tucked", true, 0.5f, holder->transform());
  // Tucked was added after the fixture's bootstrap, so it has to be registered before it can be
  // shown by name.
  menu->bootstrap();  // registers the late panel too
  MenuController::showUI("Main");
  MenuController::showUI("Popup");
  ASSERT_TRUE(settle());

  // A tween that never reports: the stack is already right, the panel below waits.
  popup->panelMover->setEnabled(false);
  MenuController::popUI();
  game.step(20);
  EXPECT_EQ(stackNames(), (Names{"Main"}));
  EXPECT_EQ(popup->panelState(), PanelMoverState::movingOffscreen);

  // A panel whose object is hidden finishes its move-out at once, so the one below is shown again.
  menu->showPanel("Tucked");
  // Hides the parent, so the panel's own object is not switched off directly. Tucked itself
  // receives no messages after this; Main's is the only one.
  holder->setActive(false);
  takeMessages();
  MenuController::popUI();
  EXPECT_EQ(takeMessages(), (Messages{"Main panelWillReShow"}));
  EXPECT_EQ(stackNames(), (Names{"Main"}));
  EXPECT_EQ(hidden->panelState(), PanelMoverState::offscreen);
}

TEST(PanelMover, MovesWithoutATweenOrAReceiverAndKeepsItsFirstKey) {
  TestGame game;
  GameObject* object = GameObject::create("PausePanel");
  auto* panel = object->addComponent<PanelMover>();
  EXPECT_EQ(panel->panelState(), PanelMoverState::unknown);
  // The key is the name in lower case as it was when first read, so the rename below does not
  // change how the panel is found.
  EXPECT_EQ(panel->panelKey(), "pausepanel");
  object->setName("Renamed");
  EXPECT_EQ(panel->panelKey(), "pausepanel");
  panel->bootstrap();
  EXPECT_EQ(panel->panelState(), PanelMoverState::offscreen);

  int done = 0;
  // The three callbacks run inside their calls: no frame is stepped, yet the count reaches 3
  // whether the panel has to move or is already there.
  panel->movePanelOut([&] { ++done; });  // already offscreen: at once
  panel->movePanelIn([&] { ++done; });
  EXPECT_EQ(panel->panelState(), PanelMoverState::onscreen);
  panel->movePanelIn([&] { ++done; });  // already in
  EXPECT_EQ(done, 3);
}

}  // namespace
}  // namespace carom
