/*
 * Fills the text when it starts and again at each refresh notification, both times through
 * updateText. The subscription reaches the component through a Ref, so a late notification finds
 * null instead of a destroyed object.
 */
#include "ui/text/ConfigText.h"

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "ui/localization/LocalizationController.h"
#include "ui/text/TextElement.h"

namespace carom {

void ConfigText::start() {
  textElement(*this, myText);
  const Ref<ConfigText> self(this);
  refresh_ = NotificationServer::instance().subscribe(gameObject(), kRefreshNotification,
                                                      NotificationServer::Action([self](const std::any& note) {
                                                        if (ConfigText* text = self.get()) text->updateText(note);
                                                      }));
  updateText();
}

void ConfigText::updateText(const std::any&) {
  Text* element = textElement(*this, myText);
  if (element == nullptr) return;
  const std::string value = EnvironmentController::instance().stringForKey(AsciiCase::toLower(key));
  // An empty value counts as not found, and the message shows the key in its own case: "Game
  // Title" is looked up as "game title" but reported as "NOT FOUND: Game Title".
  element->text = value.empty() ? "NOT FOUND: " + key : value;
  if (const std::optional<std::string> font = LocalizationController::currentFont()) element->language = *font;
}

}  // namespace carom
