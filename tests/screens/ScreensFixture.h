/*
 * Builds the interface that the screen tests run on and gives them short helpers to read and press
 * it by path. SetUp starts the services first, then creates the root and its panels, boots the
 * menu once they are in place, and starts a level last, when the screens slot is already filled.
 * The helpers look paths up under root and use the result unchecked, so a path must exist. A
 * derived fixture that adds panels of its own has to boot the menu again.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/hearts/HeartPanelTemplates.h"
#include "economy/hearts/LifeController.h"
#include "foundation/clock/TimeController.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "platform/render/RenderSystem.h"
#include "screens/failure/GameOverScreens.h"
#include "tests/playfield/director/DirectorFixture.h"
#include "tests/support/ShippedTexts.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"

namespace carom::testing {

// The director on a three-row level over a 1080 x 1920 interface with the in-level screens, the
// heart panels, the question dialog, the shared close button and stand-ins for the panels of
// others (mini shop, level detail, events list, progress). The hearts are booted; the director's
// slot is GameOverScreens while the fixture lives.
class ScreensTest : public DirectorTest {
 protected:
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;

  void SetUp() override {
    DirectorTest::SetUp();
    useShippedTexts();
    // A key without a text falls back to the key itself, so a missing entry shows up readably in a
    // failed comparison.
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string(key)); });
    render = &game.game().addSystem<RenderSystem>(
        RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight});
    GameObject::create("ApplicationPauseController")->addComponent<ApplicationPauseController>();
    GameObject::create("TimeController")->addComponent<TimeController>();
    hearts = GameObject::create("LifeController")->addComponent<LifeController>();
    // Booted before the panels are instantiated, so a panel that reads the hearts finds them
    // ready.
    hearts->bootstrap();

    menu = MenuController::createInterfaceRoot();
    root = menu->gameObject();
    helper = menu->panelHelper.get();
    PanelStyle::fullScreen("Game View", root->transform())->gameObject()->addComponent<Image>()->color =
        PanelStyle::kNight;
    GameObject* closeObject = GameObject::create("CloseButton", root->transform());
    close = closeObject->addComponent<CloseButton>();
    // With no waiting time, a test can close a panel as soon as it is open.
    close->timeToWaitBeforeAllowingCloseButton = 0.0f;

    // The templates must be registered before the loop below instantiates them by name.
    GameOverScreens::registerTemplates();
    HeartPanelTemplates::registerAll();
    DialogTemplates::registerAll();
    for (const char* name : {"GameFailPanel", "GameOverSkipSequence", "ContinuePanel", "pausePanel", "RefillPanel",
                             "RefillAwardPanel", "AreYouSure"}) {
      // Sets the name explicitly, so the paths used in the tests match whatever the copy was
      // called.
      instantiate(name, root->transform())->setName(name);
    }
    for (const char* name : {"MiniShopPanel", "LevelDetailPanel", "EventsListPanel", "ProgressPanel"}) {
      GameObject* other = GameObject::create(name, root->transform());
      other->addComponent<RectTransform>();
      other->addComponent<PanelMover>()->panelIsModal = true;
    }
    menu->bootstrap();
    // Installed before startLevel, so the level already starts with these screens in the slot.
    screensSlot = GameScreens::install(screens);

    defineLevel(1, 3, 1, 1);
    defineLevel(2, 3, 1, 1);
    startLevel(2);
  }

  void TearDown() override {
    // Releases the slot while the director is still up, then clears the text source so that the
    // next test does not inherit this lambda.
    screensSlot.reset();
    LocalizedTextLookup::setSource({});
    DirectorTest::TearDown();
  }

  std::vector<std::string> stackNames() const {
    std::vector<std::string> names;
    for (PanelMover* panel : menu->currentPanels()) names.push_back(panel->gameObject()->name());
    return names;
  }
  // Returns an empty string for an empty stack, so EXPECT_NE(top(), name) also holds when no panel
  // is open.
  std::string top() const {
    const PanelMover* panel = menu->topPanel();
    return panel ? panel->gameObject()->name() : "";
  }

  // The name may be a whole path, such as "RefillPanel/Card/LifeBar", to reach a component inside
  // a panel.
  template <class T>
  T* panel(const char* name) const {
    return root->transform()->find(name)->gameObject()->getComponent<T>();
  }
  GameObject* element(const char* path) const { return root->transform()->find(path)->gameObject(); }
  Button* button(const char* path) const { return element(path)->getComponent<Button>(); }
  std::string text(const char* path) const { return element(path)->getComponent<Text>()->text; }
  // Asks for the state in the hierarchy, so an active element under a hidden parent counts as not
  // shown.
  bool shows(const char* path) const { return element(path)->activeInHierarchy(); }
  // Emits the click signal itself instead of sending a pointer event, so nothing here asks whether
  // the button is interactable or covered.
  void press(const char* path) { button(path)->onClick().emit(); }

  // Spends the whole balance before awarding, so the wallet ends at exactly the given number: from
  // 60, setCoins(130) gives 130 and not 190.
  void setCoins(int coins) {
    PlayerWallet& wallet = overseer->wallet();
    wallet.useCoins(wallet.coinCount());
    wallet.awardCoins(coins, false, "test");
  }
  // Ends the level with a death; the continue offer follows when configured.
  void dieOnce() {
    overseer->endings().characterDiedEndLevel();
    settle(1.0);
  }
  // Into the data folder, and into $CAROM_SCREENSHOTS when set, to look at after the run.
  void capture(const char* file) {
    // The result is not checked here, so a picture that cannot be written does not fail a test.
    render->saveCapture(game.dataFolder() / file);
    if (const char* keep = std::getenv("CAROM_SCREENSHOTS")) render->saveCapture(std::filesystem::path(keep) / file);
  }

  RenderSystem* render = nullptr;
  LifeController* hearts = nullptr;
  GameObject* root = nullptr;
  PanelHelper* helper = nullptr;
  MenuController* menu = nullptr;
  CloseButton* close = nullptr;
  // Must stay declared before screensSlot: members are destroyed in reverse order, so the handle
  // goes while the object it installed still exists.
  GameOverScreens screens;
  SlotHandle screensSlot;
};

}  // namespace carom::testing
