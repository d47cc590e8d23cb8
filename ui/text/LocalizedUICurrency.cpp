/*
 * Keeps amount and font apart: setCurrencyValue writes only the digits, and updateText only the
 * font. The font is set at start and again after each language change, so the amount survives a
 * switch untouched.
 */
#include "ui/text/LocalizedUICurrency.h"

#include <string>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "ui/localization/LocalizationController.h"
#include "ui/text/TextElement.h"

namespace carom {

void LocalizedUICurrency::start() {
  textElement(*this, myText);
  const Ref<LocalizedUICurrency> self(this);
  languageChanged_ = NotificationServer::instance().subscribe(gameObject(), LocalizationController::kLanguageDidUpdate,
                                                              NotificationServer::Action([self](const std::any& note) {
                                                                if (LocalizedUICurrency* label = self.get())
                                                                  label->updateText(note);
                                                              }));
  // The subscription reports only later changes, so the present font has to be applied here.
  updateText();
}

void LocalizedUICurrency::setCurrencyValue(long long amount) {
  // Plain digits with no grouping or currency sign: 12500 shows as "12500".
  if (Text* element = textElement(*this, myText)) element->text = std::to_string(amount);
}

void LocalizedUICurrency::updateText(const std::any&) {
  Text* element = textElement(*this, myText);
  const std::optional<std::string> font = LocalizationController::currentFont();
  if (element != nullptr && font) element->language = *font;
}

}  // namespace carom
