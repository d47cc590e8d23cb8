/*
 * Applies the current font at once, or subscribes to the library's arrival and runs updateFont
 * again when it comes. Disabling drops the subscription, and enabling starts over.
 */
#include "ui/text/LanguageFontSwapper.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "ui/localization/LocalizationController.h"

namespace carom {

void LanguageFontSwapper::updateFont() {
  // Dropped first, so repeated calls never hold more than one subscription and none is left once a
  // font is known.
  libraryLoaded_.reset();
  Text* element = textComponent.get();
  if (element == nullptr || LocalizationController::instance() == nullptr) return;
  const std::optional<std::string> font = LocalizationController::currentFont();
  if (!font) {
    const Ref<LanguageFontSwapper> self(this);
    libraryLoaded_ = NotificationServer::instance().subscribe(
        gameObject(), LocalizationController::kLibraryLoadComplete, NotificationServer::SimpleAction([self] {
          if (LanguageFontSwapper* swapper = self.get()) swapper->updateFont();
        }));
    return;
  }
  if (element->language != *font) element->language = *font;
}

void LanguageFontSwapper::onDisable() { libraryLoaded_.reset(); }

}  // namespace carom
