/*
 * Runs ScreenshotSceneController over its store panels and checks which panel and language show at
 * each picture. The fixture makes the localization, the panels and a hidden interface root first,
 * then boots the driver by hand with preboot and finishBoot. shootAll starts the run, and its
 * callback notes the top panel and the current language at each picture, so a wrong order, panel
 * or language turns up as a different string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/capture/ScreenshotSceneController.h"
#include "platform/core/GameObject.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

// The panel stack with the five store panels; the capture callback records what showed.
class ScreenshotSceneControllerTest : public PanelFixture {
 protected:
  ScreenshotSceneControllerTest() : PanelFixture(0.05) {
    localization = GameObject::create("LocalizationController")->addComponent<LocalizationController>();
    for (const char* name : ScreenshotSceneController::kPanels) addPanel(name, false);
    interfaceRoot = GameObject::create("UIParent");
    // Hidden at first, so that a test can tell that the boot turned it on.
    interfaceRoot->setActive(false);
    driver = GameObject::create("ScreenshotScene")->addComponent<ScreenshotSceneController>();
    driver->UIParent = Ref<GameObject>(interfaceRoot);
    driver->preboot();
    driver->finishBoot();
  }

  // Shoots everything; each picture as "code panel (the language shown)".
  std::vector<std::string> shootAll() {
    std::vector<std::string> shots;
    driver->doTheThing([this, &shots](const std::string& code, const std::string& panel) {
      const std::string top = menu->topPanel() ? menu->topPanel()->gameObject()->name() : "";
      shots.push_back(code + " " + panel + (top == panel ? "" : " under " + top) + " (" +
                      std::string(LocalizationController::languageCodeForSystemLanguage(localization->currentLanguage)) +
                      ")");
    });
    // An empty panels list marks the end of the run. The 20 further steps leave time for late
    // pictures while shots, which the callback holds by reference, is still alive.
    game.stepUntil([this] { return driver->panels.empty(); }, 1000);
    game.step(20);
    return shots;
  }

  LocalizationController* localization = nullptr;
  GameObject* interfaceRoot = nullptr;
  ScreenshotSceneController* driver = nullptr;
};

TEST_F(ScreenshotSceneControllerTest, EveryPanelIsShotOnTopInEachSupportedLanguageInTurn) {
  EXPECT_TRUE(interfaceRoot->activeSelf()) << "the interface shows once the boot has ended";
  localization->supportedLanguages = {Language::English, Language::German, Language::Japanese};
  const std::vector<std::string> shots = shootAll();
  std::vector<std::string> expected;
  // The language changes faster than the panel: each panel goes through EN, DE and JA before the
  // next one, 15 pictures for five panels.
  for (const char* panel : ScreenshotSceneController::kPanels) {
    for (const char* code : {"EN", "DE", "JA"}) expected.push_back(std::string(code) + " " + panel + " (" + code + ")");
  }
  EXPECT_EQ(shots, expected);
}

TEST_F(ScreenshotSceneControllerTest, WithOneSupportedLanguageEachPanelIsShotOnceInEnglish) {
  localization->supportedLanguages = {Language::English};
  // French is current but not supported, so EN in the results shows that the run sets the language
  // itself.
  localization->setLanguage(Language::French, false);
  const std::vector<std::string> shots = shootAll();
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_EQ(shots.front(), "EN StoreScreenshotPanel1 (EN)");
  EXPECT_EQ(shots.back(), "EN StoreScreenshotPanel5 (EN)");
}

}  // namespace
}  // namespace carom
