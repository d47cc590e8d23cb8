/*
 * Feeds a virtual pad, keyboard and mouse into a small menu and checks what gets selected, clicked
 * or shown. Injected input takes effect in the next stepped frame, where it becomes actions that
 * move or submit the selection, and the support manager records which kind of input came last. The
 * default selection and the button pictures depend on that kind, so the tests that inject input
 * step a frame before they read. Two tests skip injection and call the picture lookup or the
 * scrolling directly.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/UIInputModule.h"
#include "platform/core/Objects.h"
#include "platform/input/InputSystem.h"
#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"
#include "platform/render/Screen.h"
#include "tests/ui/panels/PanelFixture.h"
#include "platform/canvas/Image.h"
#include "ui/controller/ControllerActionButton.h"
#include "ui/controller/ControllerActionImage.h"
#include "ui/controller/ControllerDefaultSelectUI.h"
#include "ui/controller/ControllerSelectableInScroll.h"
#include "ui/controller/ControllerSupportManager.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

using InputType = ControllerSupportManager::InputType;

// The scene has a main panel with one button, a modal popup with two and the question panel. The
// pad is attached but not yet used, so every test begins with touch as the last kind of input and
// nothing selected.
class ControllerNavigationTest : public PanelFixture {
 protected:
  ControllerNavigationTest()
      : input(game.game().addSystem<InputSystem>()), controllers(game.game().addSystem<ControllerSystem>().input()) {
    // A portrait screen of 1920 units in height; the distances in the scrolling test are fractions
    // of that number.
    Screen::setSize(1080, 1920);
    root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>();
    module = root->addComponent<UIInputModule>();
    manager = root->addComponent<ControllerSupportManager>();
    manager->InputModule = Ref<UIInputModule>(module);
    GameObject* main = addPanel("Main", false)->gameObject();
    mainButton = PanelStyle::button("Play", main->transform(), "Play", PanelStyle::kTeal, {0, -400});
    GameObject* popup = GameObject::create("Popup", root->transform());
    popup->addComponent<RectTransform>()->stretchToParent();
    popup->addComponent<PanelMover>()->panelIsModal = true;
    first = PanelStyle::button("First", popup->transform(), "First", PanelStyle::kTeal, {0, 200});
    second = PanelStyle::button("Second", popup->transform(), "Second", PanelStyle::kTeal, {0, -200});
    keep = popup->addComponent<ControllerDefaultSelectUI>();
    keep->DefaultSelectedObject = Ref<Selectable>(second);
    // Templates are registered first because the next line creates the question panel by name. All
    // panels are in place before the menu is bootstrapped.
    DialogTemplates::registerAll();
    instantiate(AreYouSurePopup::kPanelName, root->transform())->setName(AreYouSurePopup::kPanelName);
    menu->switchMainGroup("Main");
    menu->bootstrap();
    MenuController::clearToMain();
    pad = controllers.attachVirtualController("Pad", ControllerStyle::Xbox360);
    game.step(2);
  }

  // One frame down and one frame up. Without the release frame, a second press of the same button
  // would look like one long hold and not count as new.
  void press(SDL_GameControllerButton button) {
    controllers.injectButton(pad, button, true);
    game.step();
    controllers.injectButton(pad, button, false);
    game.step();
  }
  // Up and down are on the left stick only (SDL's y axis grows downwards).
  void tilt(float y) {
    controllers.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, y);
    game.step();
    controllers.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    game.step();
  }
  void pressKey(SDL_Scancode key) {
    controllers.injectKey(key, true);
    game.step();
    controllers.injectKey(key, false);
    game.step();
  }
  std::string selectedName() const {
    const GameObject* selected = input.currentSelectedGameObject();
    return selected ? selected->name() : "";
  }

  InputSystem& input;
  ControllerInput& controllers;
  UIInputModule* module = nullptr;
  ControllerSupportManager* manager = nullptr;
  Button* mainButton = nullptr;
  Button* first = nullptr;
  Button* second = nullptr;
  ControllerDefaultSelectUI* keep = nullptr;
  int pad = 0;
};

TEST_F(ControllerNavigationTest, TheControllerAloneAnswersTheQuestionPanel) {
  int yes = 0;
  int no = 0;
  AreYouSurePopup::showAreYouSure("menu_label_quit_confirm", std::nullopt, std::nullopt, std::nullopt,
                                  [&yes] { ++yes; }, [&no] { ++no; });
  game.step(6);  // past the slide

  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // nothing selected yet: the top-left button of the dialog
  EXPECT_EQ(selectedName(), "No");
  EXPECT_EQ(manager->LastInputType, InputType::Controller);
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(selectedName(), "Yes");
  // The stick points down, and the main button lies lower on the screen than the dialog's row. The
  // selection may not leave the dialog for it, so "Yes" has to stay.
  tilt(1.0f);  // the main panel's button lies under the dialog's backdrop
  EXPECT_EQ(selectedName(), "Yes");
  press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(selectedName(), "Yes");

  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  // Lets the dialog slide out; by then it must be off the stack.
  game.step(6);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"Main"}));
}

TEST_F(ControllerNavigationTest, SpaceFiresSubmitAndFireAndTheMouseCountsAsTouch) {
  int clicks = 0;
  mainButton->onClick().connect([&clicks] { ++clicks; });
  auto* fire = mainButton->gameObject()->addComponent<ControllerActionButton>();
  fire->ActionToPressButtonOn = ControllerActionButton::ControllerAction::Fire;
  fire->ButtonToActivate = Ref<Button>(mainButton);
  // The submit path acts on whatever is selected, so it needs this line. The fire path reaches the
  // button through ButtonToActivate.
  input.setSelectedGameObject(mainButton->gameObject());

  // Injected by hand because pressKey() also steps the release frame, after which
  // wasPressedThisFrame() would no longer describe the press.
  controllers.injectKey(SDL_SCANCODE_SPACE, true);
  game.step();
  EXPECT_TRUE(controllers.action("Submit")->wasPressedThisFrame());
  EXPECT_TRUE(controllers.action("Fire")->wasPressedThisFrame());
  EXPECT_EQ(clicks, 2);  // once as the selected button's submit, once as the fire action
  EXPECT_EQ(manager->LastInputType, InputType::Keyboard);
  controllers.injectKey(SDL_SCANCODE_SPACE, false);
  game.step();

  std::vector<InputType> changes;
  // Connected after the keyboard was used, so the list holds only later changes. One mouse
  // movement has to report exactly one.
  manager->InputTypeChanged.connect([&changes](InputType kind) { changes.push_back(kind); });
  controllers.injectMouseMotion(30, 0);
  game.step();
  EXPECT_EQ(manager->LastInputType, InputType::Touch);
  EXPECT_TRUE(manager->LastInputTypeIsTouchOrMouse());
  EXPECT_EQ(changes, (std::vector<InputType>{InputType::Touch}));
}

TEST_F(ControllerNavigationTest, TheDefaultSelectionFollowsKeysAndControllersAndTouchClearsIt) {
  MenuController::showUI("Popup");
  game.step();
  EXPECT_TRUE(keep->isChecking());
  EXPECT_EQ(selectedName(), "");  // touch so far

  // The first key does two things in one frame: it switches the input kind away from touch, which
  // brings in the default "Second", and then moves up from there to "First".
  pressKey(SDL_SCANCODE_UP);
  EXPECT_EQ(manager->LastInputType, InputType::Keyboard);
  EXPECT_EQ(selectedName(), "First");  // the default came first, then the move went up from it
  first->gameObject()->setActive(false);
  game.step();
  EXPECT_EQ(selectedName(), "Second");  // the remembered entry went away: back to the default

  controllers.injectMouseMotion(5, 5);
  // Selecting anew before each step shows that touch clears the selection every frame, not just
  // once when the kind changes.
  for (int frame = 0; frame < 3; ++frame) {
    input.setSelectedGameObject(second->gameObject());
    game.step();
    EXPECT_EQ(selectedName(), "") << frame;
  }
  // With the popup closed the component stops checking. The last input is still the mouse, yet the
  // selection made below survives, so the clearing came from the component.
  MenuController::popUI();
  game.step();
  EXPECT_FALSE(keep->isChecking());
  input.setSelectedGameObject(second->gameObject());
  game.step();
  EXPECT_EQ(selectedName(), "Second");
}

TEST_F(ControllerNavigationTest, TheControllerCheckLooksForDevicesOtherThanKeyboardAndMouse) {
  controllers.detachController(pad);
  // A second manager that has never seen the fixture's pad. The keyboard and mouse alone must
  // leave its flag false.
  auto* fresh = GameObject::create("Fresh Manager")->addComponent<ControllerSupportManager>();
  game.step();
  EXPECT_FALSE(fresh->ControllerIsPluggedIn);
  controllers.attachVirtualController("Arcade Stick", ControllerStyle::Unknown);
  // The flag need not turn in the very next frame, so up to 61 are allowed. The stick has no known
  // style and still counts as a controller.
  game.stepUntil([fresh] { return fresh->ControllerIsPluggedIn; }, 6 * 10 + 1);
  EXPECT_TRUE(fresh->ControllerIsPluggedIn);
}

TEST_F(ControllerNavigationTest, PictureSetsFollowTheDeviceAndTheLastInputKind) {
  InputDeviceSvgMapping xbox;
  xbox.Name = "Xbox";
  InputDeviceSvgMapping playStation;
  playStation.Name = "PlayStation";
  // Replaces the first entry of the default style list, so this set answers for the keyboard as
  // well as for the pad added next.
  playStation.InputDeviceClassStyles.front() = {InputDeviceKind::Keyboard, ControllerStyle::None};
  playStation.InputDeviceClassStyles.push_back({InputDeviceKind::Controller, ControllerStyle::PlayStation4});
  manager->ControllerButtonSvgs.push_back(xbox);
  manager->ControllerButtonSvgs.push_back(playStation);
  manager->FallbackControllerButtonSvgs.Name = "Generic";
  const InputDevice stick{7, "Arcade Stick", InputDeviceKind::Controller, ControllerStyle::Unknown};
  const InputDevice dualShock{8, "DualShock", InputDeviceKind::Controller, ControllerStyle::PlayStation4};

  manager->LastInputType = InputType::Controller;
  // A stick of unknown style matches neither set and gets the fallback, while the pad with a
  // listed style gets the set naming it.
  EXPECT_EQ(manager->svgMappingFor(&stick)->Name, "Generic");
  EXPECT_EQ(manager->svgMappingFor(&dualShock)->Name, "PlayStation");
  EXPECT_FALSE(manager->svgMappingFor(nullptr));
  manager->LastInputType = InputType::Keyboard;
  // After keyboard input the device passed in no longer matters: the same stick now yields the set
  // that lists the keyboard. After touch there is no set at all.
  EXPECT_EQ(manager->svgMappingFor(&stick)->Name, "PlayStation");
  manager->LastInputType = InputType::Touch;
  EXPECT_FALSE(manager->svgMappingFor(&stick));
}

TEST_F(ControllerNavigationTest, TheButtonPictureFollowsTheDeviceOnTheNextFrame) {
  // The style list keeps its default, which has to match the fixture's pad, or the picture would
  // stay empty.
  InputDeviceSvgMapping xbox;
  xbox.Name = "Xbox";
  xbox.FireButtonSvg = "ui_pad_a";
  manager->ControllerButtonSvgs.push_back(xbox);
  GameObject* hint = GameObject::create("Fire Hint", root->transform());
  auto* picture = hint->addComponent<ControllerActionImage>();
  picture->ControllerButtonImage = Ref<Image>(hint->addComponent<Image>());
  // This action takes its picture from FireButtonSvg, the one picture filled in above.
  picture->ControllerAction = ControllerActionButton::ControllerAction::Magnet;
  game.step();
  EXPECT_EQ(picture->shownPicture(), "");  // touch so far: no picture set

  controllers.injectButton(pad, SDL_CONTROLLER_BUTTON_X, true);  // the pad becomes the active device
  game.step();
  EXPECT_EQ(picture->shownPicture(), "");  // the refresh waits a frame
  game.step();
  EXPECT_EQ(picture->shownPicture(), "ui_pad_a");

  controllers.injectButton(pad, SDL_CONTROLLER_BUTTON_X, false);
  game.step();
  picture->ControllerAction = ControllerActionButton::ControllerAction::AnyButton;
  // Changing the action alone doesn't refresh the picture; a change of active device does, hence a
  // second pad. The action has no picture, so the refresh logs a message and leaves the earlier
  // one in place.
  const int secondPad = controllers.attachVirtualController("Second Pad", ControllerStyle::Xbox360);
  controllers.injectButton(secondPad, SDL_CONTROLLER_BUTTON_X, true);
  game.step(2);
  EXPECT_TRUE(game.log().contains("[ControllerActionImage] OnActiveDeviceChanged - Unsupported ControllerAction: AnyButton"));
  EXPECT_EQ(picture->shownPicture(), "ui_pad_a");
}

TEST_F(ControllerNavigationTest, ASelectedListEntryNearTheTopScrollsIntoView) {
  RectTransform* view = PanelStyle::fullScreen("List", mainButton->transform()->parent());
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  RectTransform* content = RectTransform::create("Content", view->transform());
  content->sizeDelta = {1080, 4000};
  scroll->content = Ref<RectTransform>(content);
  struct Case {
    float fromTop;  // of the screen, where the entry's centre is
    float moved;    // canvas units the content moves up
  };
  // The expected moves keep an entry's centre between 10% and 90% of the height. At 0.05 the
  // content moves down 96 units and the entry lands at 0.10; at 0.97 it moves up 134.4 and the
  // entry lands at 0.90. An entry in the middle moves nothing.
  for (const Case c : {Case{0.05f, -0.05f * 1920}, Case{0.5f, 0.0f}, Case{0.97f, 0.07f * 1920}}) {
    // The previous case may have moved the content, and each expected distance is measured from
    // zero.
    content->setAnchoredPosition({0, 0});
    RectTransform* entry = RectTransform::create("Entry", content->transform());
    entry->sizeDelta = {600, 10};
    // Turns a distance from the top into an offset from the centre, with up as positive: 0.05
    // gives 864 and 0.97 gives -902.4.
    entry->setAnchoredPosition({0, (0.5f - c.fromTop) * 1920});
    auto* scrolls = entry->gameObject()->addComponent<ControllerSelectableInScroll>();
    scrolls->scrollIntoView();
    EXPECT_NEAR(content->anchoredPosition().y, c.moved, 0.5f) << c.fromTop;
    destroyImmediate(entry->gameObject());
  }

  RectTransform* stray = RectTransform::create("Stray", root->transform());
  auto* lost = stray->gameObject()->addComponent<ControllerSelectableInScroll>();
  // Outside any scroll view there is nothing to move, so the component reports it and switches
  // itself off.
  lost->scrollIntoView();
  EXPECT_FALSE(lost->enabled());
  EXPECT_TRUE(game.log().contains("[ControllerSelectableInScroll] Stray has no enclosing scroll view"));
}

}  // namespace
}  // namespace carom
