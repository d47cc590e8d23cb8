/*
 * Shows the text of editor events on a label, blanking it briefly before each one.
 */
#include "editor/frame/LevelEditorFeedbackText.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"

namespace carom {

void LevelEditorFeedbackText::onEnable() {
  if (Text* label = feedbackDisplay.get()) label->text.clear();
  editorEvents_ = NotificationServer::instance().subscribe(
      gameObject(), kEditorEvent, NotificationServer::Action([this](const std::any& payload) {
        const auto* text = NotificationServer::payloadAs<std::string>(payload, "[LevelEditorFeedbackText]");
        // A payload that yields no string becomes empty text, which leaves the line blank.
        eventArrived(text ? *text : std::string());
      }));
}

void LevelEditorFeedbackText::onDisable() { editorEvents_.reset(); }

void LevelEditorFeedbackText::eventArrived(std::string payload) {
  if (Text* label = feedbackDisplay.get()) label->text.clear();
  // A message still waiting is dropped; otherwise it would appear during the blank of the newer
  // one.
  if (pending_) stopRoutine(pending_);
  pending_ = startRoutine(showLater(std::move(payload)));
}

// The payload is taken by value so that the routine owns it across the wait.
Routine LevelEditorFeedbackText::showLater(std::string payload) {
  co_await waitForSeconds(kBlankSeconds);
  if (Text* label = feedbackDisplay.get()) label->text = payload;
}

}  // namespace carom
