/*
 * Ties a text to the language: start only subscribes, while the words come from updateText, called
 * on enabling and after each language change. Derived classes build their text there and hand it
 * to show, which writes both text and font.
 */
#include "ui/text/LocalizedTextBase.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "ui/localization/LocalizationController.h"
#include "ui/text/TextElement.h"

namespace carom {

void LocalizedTextBase::start() {
  const Ref<LocalizedTextBase> self(this);
  languageChanged_ = NotificationServer::instance().subscribe(gameObject(), LocalizationController::kLanguageDidUpdate,
                                                              NotificationServer::SimpleAction([self] {
                                                                if (LocalizedTextBase* component = self.get())
                                                                  component->updateText();
                                                              }));
}

void LocalizedTextBase::onEnable() { updateText(); }


void LocalizedTextBase::show(std::string text) {
  Text* element = textElement(*this, myText);
  if (element == nullptr) return;
  element->text = std::move(text);
  // With no current font the element keeps the one it has, though its text has already changed.
  if (const std::optional<std::string> font = LocalizationController::currentFont()) element->language = *font;
}

}  // namespace carom
