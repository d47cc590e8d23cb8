/*
 * Fills a developer panel with one button per debug language and shows the current language. The
 * buttons are made once, at the first showing that finds both a localisation controller and a
 * template. A button press only asks the controller for the change; the label follows through the
 * language notification or the next showing.
 */
#include "devtools/widgets/DebugLanguageScreen.h"

#include <string>

#include "engine/notifications/NotificationServer.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/options/LanguageChoice.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

std::string languageName(Language language) {
  const std::string key = LanguageChoice::languageNameKey(language);
  // A language name with no text falls back to its key, so the label is never left without a
  // reason to read it.
  return LocalizationController::stringForKey(key).value_or(key);
}

}  // namespace

void DebugLanguageButton::configure(Language language) {
  assignedLanguage = language;
  if (Text* label = buttonLabel.get()) label->text = languageName(language);
}

void DebugLanguageButton::buttonWasPressed() {
  if (LocalizationController* localization = LocalizationController::instance())
    localization->userRequestLanguageChange(assignedLanguage);
}

void DebugLanguageScreen::panelWillMoveIn() {
  LocalizationController* localization = LocalizationController::instance();
  // isBooted is set only when everything needed is there, so a showing that comes too early leaves
  // the buttons to a later one. Once set, further showings do not build a second pool.
  if (!isBooted && localization != nullptr && templateButton) {
    isBooted = true;
    const std::vector<Language> languages = localization->getDebugLanguages();
    // The pool is sized to the list, one item per language; an empty list gives no buttons.
    buttonPool = std::make_unique<TypedObjectPool<DebugLanguageButton>>(templateButton.get(), languages.size());
    for (Language language : languages) {
      if (DebugLanguageButton* button = buttonPool->nextItem()) button->configure(language);
    }
  }
  refreshLabel();
}

void DebugLanguageScreen::onEnable() {
  // The callback holds a bare this, so the subscription is kept in languageUpdates_ and dropped in
  // onDisable().
  languageUpdates_ = NotificationServer::instance().subscribe(gameObject(), LocalizationController::kLanguageDidUpdate,
                                                              [this] { refreshLabel(); });
}

void DebugLanguageScreen::refreshLabel() {
  const LocalizationController* localization = LocalizationController::instance();
  if (Text* label = currentLanguageLabel.get(); label && localization)
    label->text = "Current Language: " + languageName(localization->currentLanguage);
}

}  // namespace carom
