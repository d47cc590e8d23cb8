/*
 * Drives the shared dialogs and several small controls inside one booted menu scene. The
 * constructor builds the canvas, creates both dialogs from their templates and boots the menu with
 * Editor as its main panel. The tests then open a dialog through its static call, feed in clicks,
 * keys and text, and read back labels, callbacks and the panel stack. Injected input is handled by
 * a later frame, so a step has to come between injecting it and checking its effect.
 */
#include <gtest/gtest.h>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "tests/support/ShippedTexts.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/controller/ControllerSupportManager.h"
#include "ui/controls/BasicFillImageRectangle.h"
#include "ui/controls/ButtonDebouncer.h"
#include "ui/controls/MakeUIInvisibleToEvents.h"
#include "ui/controls/PersistentListener.h"
#include "ui/controls/TapToContinue.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/InputDialogPanel.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

using Names = std::vector<std::string>;

class GeneralDialogsTest : public PanelFixture {
 protected:
  // The reference can be bound in the initialiser because the base fixture, and the game with it,
  // is constructed before this class's own members.
  GeneralDialogsTest() : input(game.game().addSystem<InputSystem>()) {
    useShippedTexts();
    Screen::setSize(1080, 1920);
    root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>();
    addPanel("Editor", false);
    addPanel("Saved", true);
    // Registration comes before the two instantiate calls below, which ask for the dialogs by
    // panel name.
    DialogTemplates::registerAll();
    dialog = instantiate(InputDialogPanel::kPanelName, root->transform())->getComponent<InputDialogPanel>();
    dialog->gameObject()->setName(InputDialogPanel::kPanelName);
    instantiate(AreYouSurePopup::kPanelName, root->transform())->setName(AreYouSurePopup::kPanelName);
    menu->switchMainGroup("Editor");
    menu->bootstrap();
    MenuController::clearToMain();
    game.step();
  }

  // Ten frames of 0.1 s give the dialog a full second to open before a test touches it.
  void show(InputDialogPanel::SuccessAction success, InputDialogPanel::CancelAction cancel) {
    InputDialogPanel::showInputDialog("Name this level", "Save", "Cancel", std::move(success), std::move(cancel));
    game.step(10);
  }
  // The click focuses the field and gets a frame of its own before the text arrives. A failed
  // ASSERT leaves only this helper, and the calling test carries on.
  void type(const std::string& text) {
    root->getComponent<Canvas>()->updateLayout();  // no renderer here to do it each frame
    ASSERT_TRUE(input.injectClickOn(*dialog->inputField->gameObject()->getComponent<RectTransform>()));
    game.step();
    input.injectText(text);
    game.step();
  }

  InputSystem& input;
  InputDialogPanel* dialog = nullptr;
};

TEST_F(GeneralDialogsTest, TheInputDialogHandsOnThePlainTextAndOpensEmptyEachTime) {
  std::vector<std::string> saved;
  show([&saved](const std::string& name) { saved.push_back(name); }, nullptr);
  EXPECT_EQ(dialog->content->text, "Name this level");
  EXPECT_EQ(dialog->yesButtonLabel->text, "Save");
  EXPECT_EQ(dialog->noButtonLabel->text, "Cancel");
  // The line break, the tab and the 0x7f character are dropped while the space is kept, which
  // leaves "Level 1".
  type("Le\nvel\t 1\x7f");
  EXPECT_EQ(dialog->inputField->text(), "Level 1");
  // Backspace takes off the "1" and keeps the space before it. The click inside the next type()
  // leaves the existing text alone, and the new letter goes at the end.
  input.injectKey(Key::Backspace, true);
  game.step();
  input.injectKey(Key::Backspace, false);
  type("é");
  EXPECT_EQ(dialog->inputField->text(), "Level é");
  dialog->yesWasPressed();
  // The action has already run, exactly once, when yesWasPressed returns. The frames stepped below
  // are for the dialog to leave the stack.
  EXPECT_EQ(saved, Names{"Level é"});
  game.step(6);
  EXPECT_EQ(stackNames(), Names{"Editor"});

  show(nullptr, nullptr);  // no actions: the dialog still closes
  EXPECT_EQ(dialog->inputField->text(), "");
  type(std::string(100, 'x'));
  EXPECT_EQ(dialog->inputField->text().size(), static_cast<std::size_t>(InputDialogPanel::kCharacterLimit));
  dialog->cancelWasPressed();
  game.step(6);
  EXPECT_EQ(stackNames(), Names{"Editor"});
}

TEST_F(GeneralDialogsTest, APanelTheActionOpensStaysAndOnlyTheDialogLeaves) {
  int cancelled = 0;
  show([](const std::string&) { MenuController::showUI("Saved"); }, [&cancelled] { ++cancelled; });
  dialog->yesWasPressed();
  game.step(6);
  // Names are listed with the newest panel first. Saved was opened from inside the success action,
  // and it has to be there still when the dialog itself has gone.
  EXPECT_EQ(stackNames(), (Names{"Saved", "Editor"}));
  EXPECT_EQ(cancelled, 0);
}

TEST_F(GeneralDialogsTest, TheQuestionTakesOnlyTheReplacementsGiven) {
  AreYouSurePopup::showAreYouSure("<1>|<2>|<3>", std::nullopt, "two", std::nullopt, nullptr, nullptr);
  game.step();
  const auto* popup = findObjectOfType<AreYouSurePopup>();
  ASSERT_TRUE(popup);
  // A placeholder without a replacement becomes empty text instead of staying visible, so
  // "<1>|<2>|<3>" with only "two" given reads "|two|".
  EXPECT_EQ(popup->content->text, "|two|");
  EXPECT_FALSE(popup->yesAction);
}

TEST_F(GeneralDialogsTest, TheFillBarCoversItsShareFromTheLeftEdge) {
  // The back bar is 400 wide and centred on x = 100, so its left edge is at -100. The front's
  // width is 400 * current / total, and its centre is at -100 plus half that width: 3 of 5 gives
  // 240 and -100 + 120 = 20.
  RectTransform* back = RectTransform::create("Back", root->transform());
  back->sizeDelta = {400, 40};
  back->transform()->setLocalPosition({100, 0, 0});
  RectTransform* front = RectTransform::create("Front", root->transform());
  front->sizeDelta = {400, 40};
  Text* label = PanelStyle::label("Amount", root->transform(), {200, 60}, {0, 80}, 40, PanelStyle::kInk);
  auto* bar = root->addComponent<BasicFillImageRectangle>();
  bar->imageBack = Ref<RectTransform>(back);
  bar->imageFront = Ref<RectTransform>(front);
  bar->amountLabel = Ref<Text>(label);
  struct Case {
    int current, total;
    float width, x;
    const char* label;
  };
  // A total of zero gives an empty bar and no label instead of a division. A share above one is
  // not clamped: 5 of 4 makes the front 500 wide, beyond the back.
  for (const Case c : {Case{0, 0, 0, -100, ""}, Case{5, 4, 500, 150, "5/4"}, Case{3, 5, 240, 20, "3/5"}}) {
    bar->show(false);
    bar->setFillValue(c.current, c.total);
    EXPECT_FLOAT_EQ(front->rect().width, c.width) << c.label;
    EXPECT_FLOAT_EQ(front->transform()->localPosition().x, c.x) << c.label;
    EXPECT_EQ(label->text, c.label);
    EXPECT_TRUE(back->gameObject()->activeSelf() && front->gameObject()->activeSelf());
  }
}

TEST_F(GeneralDialogsTest, TheDebouncerDropsClicksCloserThanHalfASecond) {
  // The fixture's frames are 0.1 s.
  Button* button = PanelStyle::button("Buy", root->transform(), "Buy", PanelStyle::kCoral, {0, 0});
  int clicks = 0;
  button->onClick().connect([&clicks] { ++clicks; });
  // The listener was connected before the debouncer is added, and dropped clicks must still not
  // reach it.
  button->gameObject()->addComponent<ButtonDebouncer>();
  game.step();
  RectTransform& rect = *button->gameObject()->getComponent<RectTransform>();
  // One more frame follows the click, so clicks are frames + 1 apart: 6 means 0.7 s and 2 means
  // 0.3 s.
  const auto clickAfter = [&](int frames) {
    game.step(frames);
    input.injectClickOn(rect);
    game.step();
    return clicks;
  };
  // Guards the next check: with less than 0.4 s gone, a click handled one frame later still falls
  // inside the first half second.
  EXPECT_LT(Time::timeSinceLevelLoad(), 0.4);
  EXPECT_EQ(clickAfter(0), 0);  // within half a second of the scene's load
  EXPECT_EQ(clickAfter(6), 1);
  EXPECT_EQ(clickAfter(2), 1);
  EXPECT_EQ(clickAfter(6), 2);
}

TEST_F(GeneralDialogsTest, TheContinuePromptMatchesTheLastInputKind) {
  auto* manager = root->addComponent<ControllerSupportManager>();
  auto* prompt = root->addComponent<TapToContinue>();
  std::vector<GameObject*> prompts;
  for (const char* name : {"Tap", "Click", "Key", "Button"}) prompts.push_back(GameObject::create(name, root->transform()));
  prompt->tapToContinue = Ref<GameObject>(prompts[0]);
  prompt->clickToContinue = Ref<GameObject>(prompts[1]);
  prompt->pressKeyToContinue = Ref<GameObject>(prompts[2]);
  prompt->pressButtonToContinue = Ref<GameObject>(prompts[3]);
  using InputType = ControllerSupportManager::InputType;
  // Returns all the active prompts, so a second one left visible fails the comparison just as a
  // wrong one does.
  const auto shown = [&prompts] {
    Names names;
    for (GameObject* p : prompts)
      if (p->activeSelf()) names.push_back(p->name());
    return names;
  };
  for (const auto& [kind, name] : std::vector<std::pair<InputType, std::string>>{
           {InputType::Keyboard, "Key"}, {InputType::Controller, "Button"}, {InputType::Mouse, "Click"}, {InputType::Touch, "Tap"}}) {
    // The kind has to be set before setVisible, which picks the prompt during the call, as no
    // frame is stepped here. The previous prompt must go off in the same call.
    manager->LastInputType = kind;
    prompt->setVisible(true);
    EXPECT_EQ(shown(), Names{name});
  }
  prompt->setVisible(false);
  EXPECT_EQ(shown(), Names{});
}

TEST_F(GeneralDialogsTest, OneListenerSurvivesAndTapsPassThroughAnInvisibleElement) {
  GameObject* first = GameObject::create("Listener");
  first->addComponent<PersistentListener>();
  // A Ref tests false once its object is destroyed, so it can still be asked about afterwards,
  // which a raw pointer could not.
  const Ref<GameObject> survivor(first);
  const Ref<GameObject> newcomer(GameObject::create("Listener"));
  newcomer->addComponent<PersistentListener>();
  game.step();
  EXPECT_TRUE(survivor);
  EXPECT_FALSE(newcomer);

  Button* below = PanelStyle::button("Below", root->transform(), "Below", PanelStyle::kTeal, {0, 0});
  int clicks = 0;
  below->onClick().connect([&clicks] { ++clicks; });
  // The cover is created after the button at the same place, so it lies on top and takes the first
  // click.
  Image* cover = PanelStyle::art("Cover", root->transform(), "ui_button", {600, 600}, {0, 0});
  RectTransform& rect = *below->gameObject()->getComponent<RectTransform>();
  input.injectClickOn(rect);
  game.step();
  EXPECT_EQ(clicks, 0);
  cover->gameObject()->addComponent<MakeUIInvisibleToEvents>();
  input.injectClickOn(rect);
  game.step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace carom
