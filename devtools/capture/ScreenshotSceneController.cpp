/*
 * Walks a queue of panel names in one coroutine, setting each language in turn and calling the
 * capture callback between two waits. The queue and the callback live on the component; the
 * coroutine reaches them through a Ref, which it tests after a wait before using them again.
 */
#include "devtools/capture/ScreenshotSceneController.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

void switchLanguage(Language language) {
  if (LocalizationController* localization = LocalizationController::instance()) {
    localization->setLanguage(language, false);
  }
}

}  // namespace

void ScreenshotSceneController::preboot() {
  if (MenuController* menu = MenuController::instance()) menu->bootstrap();
}

void ScreenshotSceneController::finishBoot() { setActive(UIParent, true); }

void ScreenshotSceneController::doTheThing(Capture onEachPicture) {
  capture = std::move(onEachPicture);
  panels.assign(kPanels.begin(), kPanels.end());
  startRoutine(shootPanels(Ref<ScreenshotSceneController>(this)));
}

Routine ScreenshotSceneController::shootPanels(Ref<ScreenshotSceneController> self) {
  while (self && !self->panels.empty()) {
    // The name is copied before pop_front, which would leave a reference to it dangling, and the
    // copy must last across the waits below.
    const std::string panel = self->panels.front();
    self->panels.pop_front();
    switchLanguage(Language::English);
    MenuController::showUI(panel);
    co_await waitForSeconds(kStepSeconds);
    const LocalizationController* localization = LocalizationController::instance();
    // Without a localization controller the panel is still shot once, in English.
    const std::vector<Language> languages =
        localization ? localization->supportedLanguages : std::vector<Language>{Language::English};
    for (const Language language : languages) {
      switchLanguage(language);
      co_await waitForSeconds(kStepSeconds);
      if (!self) co_return;
      if (self->capture) self->capture(std::string(LocalizationController::languageCodeForSystemLanguage(language)), panel);
      co_await waitForSeconds(kStepSeconds);
    }
  }
}

}  // namespace carom
