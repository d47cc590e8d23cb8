/*
 * Tests how the Escape key, a controller's menu button and the on-screen close button dismiss
 * panels. The fixture builds a main panel, two popups and the quit question, then boots the menu
 * with the main panel alone on the stack. A press pops the top panel or, when nothing can be
 * popped, opens the question, whose yes button leads to the application's quit handlers. A
 * one-shot handler can take the place of the pop, and presses that follow too quickly are ignored,
 * so the cases call wait() between presses that should count.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"
#include "platform/input/InputSystem.h"
#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"
#include "tests/support/ShippedTexts.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/BackButtonHandler.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/PanelUIButtonTwiddler.h"

namespace carom {
namespace {

using Names = std::vector<std::string>;

class BackKeyTest : public PanelFixture {
 protected:
  BackKeyTest()
      : input(game.game().addSystem<InputSystem>()), controllers(game.game().addSystem<ControllerSystem>().input()) {
    close = root->addComponent<CloseButton>();
    GameObject* button = GameObject::create("Close", root->transform());
    button->setActive(false);
    close->closeButton = Ref<GameObject>(button);
    backKey = root->addComponent<BackButtonHandler>();

    addPanel("Main", false)->gameObject()->addComponent<PanelUIButtonTwiddler>();
    for (const char* name : {"Popup", "Popup2"}) {
      GameObject* popup = addPanel(name, true)->gameObject();
      popup->addComponent<CloseButtonPanelControl>();
    }
    useShippedTexts();
    DialogTemplates::registerAll();
    // The instance gets the panel's own name, since the tests find it by name under the root and
    // in the stack.
    instantiate(AreYouSurePopup::kPanelName, root->transform())->setName(AreYouSurePopup::kPanelName);
    menu->switchMainGroup("Main");
    menu->bootstrap();
    MenuController::clearToMain();
    // Returning false refuses the quit, so the request is counted and the test process keeps
    // running.
    quitHandler = Application::addWantsToQuit([this] {
      ++quitAsks;
      return false;
    });
  }
  // The handler captures this fixture and is registered with the application, so it has to go
  // before the fixture does.
  ~BackKeyTest() override { Application::removeWantsToQuit(quitHandler); }

  // Press and release need a step each, otherwise the key would go down and up before the game had
  // looked at it.
  void pressEscape() {
    input.injectKey(Key::Escape, true);
    game.step();
    input.injectKey(Key::Escape, false);  // the back key acts on its release
    game.step();
  }
  void pressMenu() {
    // Each call attaches another virtual pad and uses its index for both halves of the press.
    const int pad = controllers.attachVirtualController("Pad", ControllerStyle::Xbox360);
    controllers.injectButton(pad, SDL_CONTROLLER_BUTTON_START, true);
    game.step();
    controllers.injectButton(pad, SDL_CONTROLLER_BUTTON_START, false);
    game.step();
  }
  // Past the wait between presses and any panel's slide.
  void wait() { game.step(6); }

  InputSystem& input;
  ControllerInput& controllers;
  CloseButton* close = nullptr;
  BackButtonHandler* backKey = nullptr;
  Application::HandlerId quitHandler{};
  int quitAsks = 0;
};

TEST_F(BackKeyTest, TheBackKeyPopsTheTopPanelAndWithNothingToPopAsksTheQuitQuestion) {
  MenuController::showUI("Popup");
  pressEscape();  // before the game has booted the key does nothing
  EXPECT_FALSE(backKey->hasBooted());
  // The stack is listed from the top down, so the popup comes before the main panel.
  EXPECT_EQ(stackNames(), (Names{"Popup", "Main"}));
  wait();
  ASSERT_TRUE(backKey->hasBooted());

  pressEscape();
  EXPECT_EQ(stackNames(), (Names{"Main"}));
  EXPECT_FALSE(close->closeButton->activeSelf());  // the main panel hides it again
  wait();

  pressEscape();
  EXPECT_EQ(stackNames(), (Names{"AreYouSure", "Main"}));
  const auto* question = root->transform()->find("AreYouSure")->gameObject()->getComponentInChildren<Text>();
  EXPECT_EQ(question->text, "Leave the game for now?");
  wait();

  pressMenu();  // the controller's menu button is a back press: it answers "no"
  wait();
  EXPECT_EQ(stackNames(), (Names{"Main"}));
  // Answering "no" closes the question without reaching the quit handlers, which makes the count
  // of 1 below the work of the yes button.
  EXPECT_EQ(quitAsks, 0);

  pressEscape();
  wait();
  findObjectOfType<AreYouSurePopup>()->yesButtonWasPressed();
  EXPECT_EQ(quitAsks, 1);
  EXPECT_TRUE(game.log().contains("[BackButtonHandler] No tap-to-dismiss panels... Check for standard close button"));
  EXPECT_TRUE(game.log().contains("Check for app exit I guess..."));
}

TEST_F(BackKeyTest, ASecondPressWithinTheWaitTimeIsIgnored) {
  wait();
  MenuController::showUI("Popup");
  MenuController::showUI("Popup2");
  pressEscape();
  EXPECT_EQ(stackNames(), (Names{"Popup", "Main"}));
  // Another popup is still open beneath the one removed, so the close button stays visible.
  EXPECT_TRUE(close->closeButton->activeSelf());

  game.step(1);  // the second press comes 0.3 s after the first
  // The first press acted in the last step of pressEscape. One step was added, and this press acts
  // in its second step, so three steps of 0.1 s lie between them.
  pressEscape();
  EXPECT_EQ(stackNames(), (Names{"Popup", "Main"}));
  EXPECT_TRUE(game.log().contains("CloseButton prevented from functioning. Time since it was last pressed: "));
  EXPECT_FALSE(game.log().contains("Check for app exit"));  // the ignored press still ends the list

  wait();
  pressEscape();
  EXPECT_EQ(stackNames(), (Names{"Main"}));
}

TEST_F(BackKeyTest, AOneShotHandlerRunsInsteadOfThePopAndMayInstallTheNext) {
  wait();
  MenuController::showUI("Popup");
  std::vector<std::string> ran;
  close->closeButtonHandler = [&] {
    ran.push_back("first");
    // The running handler fills the very field it was called from. Clearing that field after the
    // call instead of before would wipe out "second".
    close->closeButtonHandler = [&] { ran.push_back("second"); };
  };
  close->closeButtonWasPressed();
  wait();
  close->closeButtonWasPressed();
  EXPECT_EQ(ran, (Names{"first", "second"}));
  // Both presses were used up by handlers, so the popup is still there; the third press finds none
  // and pops it.
  EXPECT_EQ(stackNames(), (Names{"Popup", "Main"}));
  wait();
  close->closeButtonWasPressed();
  EXPECT_EQ(stackNames(), (Names{"Main"}));
}

// The app going to the background mid-level opens the pause panel only while the pause button shows.
TEST_F(BackKeyTest, TheAppPausingOpensThePausePanelWhenThePauseButtonShows) {
  // This panel is added after the fixture booted the menu, so it has to be booted here.
  addPanel("pausePanel", true)->bootstrap();
  helper->bootstrap();
  GameObject* pause = GameObject::create("Pause", root->transform());
  close->pauseButton = Ref<GameObject>(pause);
  pause->setActive(false);
  CloseButton::androidAppPause();
  game.step(3);
  // With the pause button hidden the request has no effect, and the same call succeeds once the
  // button is shown.
  EXPECT_EQ(stackNames(), (Names{"Main"}));
  pause->setActive(true);
  CloseButton::androidAppPause();
  game.step(3);
  EXPECT_EQ(stackNames(), (Names{"pausePanel", "Main"}));
}

}  // namespace
}  // namespace carom
