/*
 * Steps through the supported languages and shows the current one's name. step only asks the
 * controller for a change; the label is refreshed by the language notification, or when the row is
 * enabled.
 */
#include "screens/options/LanguageChoice.h"

#include <algorithm>

#include "engine/notifications/NotificationServer.h"
#include "ui/localization/LocalizationController.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {

std::string LanguageChoice::languageNameKey(Language language) {
  return "language_" + std::string(Languages::memberName(language));
}

void LanguageChoice::start() {
  const Ref<LanguageChoice> self(this);
  languageChanged_ = NotificationServer::instance().subscribe(
      gameObject(), LocalizationController::kLanguageDidUpdate, NotificationServer::SimpleAction([self] {
        if (LanguageChoice* choice = self.get()) choice->updateDisplay();
      }));
}

void LanguageChoice::updateDisplay() {
  const LocalizationController* texts = LocalizationController::instance();
  LocalizedUIText* label = languageLabel.get();
  if (texts == nullptr || label == nullptr) return;
  label->key = languageNameKey(texts->currentLanguage);
  label->updateText();
}

void LanguageChoice::step(int by) {
  LocalizationController* texts = LocalizationController::instance();
  if (texts == nullptr || texts->supportedLanguages.empty()) return;
  const auto& languages = texts->supportedLanguages;
  const auto found = std::find(languages.begin(), languages.end(), texts->currentLanguage);
  const int count = static_cast<int>(languages.size());
  // A current language missing from the list counts as the first entry, so stepping forward from
  // it picks the second.
  const int at = found == languages.end() ? 0 : static_cast<int>(found - languages.begin());
  // C++'s remainder keeps the sign, so count is added before the second one: with 5 languages,
  // stepping back from 0 gives -1, then 4.
  texts->userRequestLanguageChange(languages[static_cast<std::size_t>(((at + by) % count + count) % count)]);
}

}  // namespace carom
