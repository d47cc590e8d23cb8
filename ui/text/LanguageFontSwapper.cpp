#include "ui/text/LanguageFontSwapper.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "ui/localization/LocalizationController.h"

namespace carom {

void LanguageFontSwapper::updateFont() {
  NotificationServer& bus = NotificationServer::instance();
  bus.removeObserver(gameObject(), LocalizationController::kLibraryLoadComplete);
  Text* element = textComponent.get();
  if (element == nullptr || LocalizationController::instance() == nullptr) return;
  const std::optional<std::string> font = LocalizationController::currentFont();
  if (!font) {
    const Ref<LanguageFontSwapper> self(this);
    bus.addObserver(gameObject(), LocalizationController::kLibraryLoadComplete,
                    NotificationServer::SimpleAction([self] {
                      if (LanguageFontSwapper* swapper = self.get()) swapper->updateFont();
                    }));
    return;
  }
  if (element->language != *font) element->language = *font;
}

void LanguageFontSwapper::onDisable() {
  NotificationServer::instance().removeObserver(gameObject(), LocalizationController::kLibraryLoadComplete);
}

}  // namespace carom
