/*
 * Checks that the messages the panel stack sends to a panel arrive at the virtual hooks of a
 * PanelComponent on the same object. The popup carries two listeners: the fixture's
 * MessageRecorder hears messages by name and HookRecorder overrides the hooks. Both write the same
 * line for a context that is not a string, so the two logs can be compared directly. The tests
 * drive the panel through MenuController, the mover or a broadcast by name, and wait for the
 * popup's tween where a move must end first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/panels/PanelFixture.h"
#include "ui/panels/PanelComponent.h"

namespace carom {
namespace {

using Messages = std::vector<std::string>;

struct Question {
  std::string text;
};

// Overrides every hook and records it as MessageRecorder records the message by name (a context
// that is not a string without its text); takes a Question as its context.
class HookRecorder : public PanelComponent {
 public:
  explicit HookRecorder(Messages& hooks) : hooks_(hooks) {}

  void setPanelContext(const std::any& context) override {
    hooks_.push_back("Popup setPanelContext");
    // With a context of another type contextAs gives null, so `asked` keeps the text of the last
    // Question.
    if (const Question* question = contextAs<Question>(context)) asked = question->text;
  }
  void panelWillMoveIn() override { hooks_.push_back("Popup panelWillMoveIn"); }
  void panelDidMoveIn() override { hooks_.push_back("Popup panelDidMoveIn"); }
  void panelWillMoveOut() override { hooks_.push_back("Popup panelWillMoveOut"); }
  void panelDidMoveOut() override { hooks_.push_back("Popup panelDidMoveOut"); }
  void panelAlreadyIn() override { hooks_.push_back("Popup panelAlreadyIn"); }
  void panelWillReShow() override { hooks_.push_back("Popup panelWillReShow"); }

  std::string asked;

 private:
  Messages& hooks_;
};

// Overrides nothing: the defaults answer every message without effect.
class QuietPanel : public PanelComponent {};

class PanelComponentTest : public PanelFixture {
 protected:
  PanelComponentTest() {
    addPanel("Main", false);
    popup = addPanel("Popup", true, 0.5f);
    recorder = popup->gameObject()->addComponent<HookRecorder>(hooks);
    popup->gameObject()->addComponent<QuietPanel>();
    menu->switchMainGroup("Main");
    menu->bootstrap();
    MenuController::showUI("Main");
    // Showing Main, which has no tween, has already filled the by-name log; emptying it lets a
    // test see its own messages alone.
    takeMessages();
  }

  bool settle() {
    return game.stepUntil([this] { return !popup->panelIsMoving(); }, 60);
  }

  // The by-name messages of the popup alone, to compare with its hooks.
  Messages popupMessages() {
    Messages popupOnly;
    for (const std::string& line : takeMessages()) {
      if (line.starts_with("Popup ")) popupOnly.push_back(line);
    }
    return popupOnly;
  }

  PanelMover* popup = nullptr;
  HookRecorder* recorder = nullptr;
  Messages hooks;
};

TEST_F(PanelComponentTest, EachMessageOfTheStackReachesItsHookInTheOrderSent) {
  MenuController::showUI("Popup", Question{"sure?"});
  ASSERT_TRUE(settle());
  MenuController::showUI("Popup");
  // Goes past the stack straight to the mover: a panel that is already in answers with
  // panelAlreadyIn, while showing the top panel again through the stack gives panelWillReShow.
  popup->movePanelIn(nullptr);
  MenuController::popUI();
  ASSERT_TRUE(settle());

  const Messages expected{"Popup setPanelContext", "Popup panelWillMoveIn", "Popup panelDidMoveIn",
                          "Popup panelWillReShow", "Popup panelAlreadyIn",  "Popup panelWillMoveOut",
                          "Popup panelDidMoveOut"};
  // Popping the popup also shows Main again, so the by-name log is filtered to the popup before it
  // is compared.
  EXPECT_EQ(popupMessages(), expected);
  EXPECT_EQ(hooks, expected);
  EXPECT_EQ(recorder->asked, "sure?");
}

TEST_F(PanelComponentTest, AMessageSentByNameReachesTheHook) {
  // Bootstrapping left the popup parked and inactive, and no show activates it in this test.
  popup->gameObject()->setActive(true);
  popup->gameObject()->broadcastMessage(PanelMessages::setPanelContext, Question{"by name"});
  popup->gameObject()->broadcastMessage(PanelMessages::panelWillReShow);
  EXPECT_EQ(hooks, (Messages{"Popup setPanelContext", "Popup panelWillReShow"}));
  EXPECT_EQ(recorder->asked, "by name");
}

TEST_F(PanelComponentTest, AContextOfAnotherTypeIsLoggedAndLeavesThePanelAsItWas) {
  MenuController::showUI("Popup", Question{"first"});
  ASSERT_TRUE(settle());
  MenuController::popUI();
  ASSERT_TRUE(settle());
  // Drops the hooks of the first show and hide, so the list below holds the second show alone.
  hooks.clear();

  MenuController::showUI("Popup", std::string("not a question"));
  ASSERT_TRUE(settle());
  // The wrong type stops neither the hook nor the move-in; only the conversion inside the hook
  // fails.
  EXPECT_EQ(hooks, (Messages{"Popup setPanelContext", "Popup panelWillMoveIn", "Popup panelDidMoveIn"}));
  EXPECT_EQ(recorder->asked, "first");
  EXPECT_TRUE(game.log().contains("HookRecorder] the panel context is a "));
  EXPECT_TRUE(game.log().contains("where a Question is expected"));
}

}  // namespace
}  // namespace carom
