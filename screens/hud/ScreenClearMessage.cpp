/*
 * Runs the banner through static calls that first look up the instance and return quietly if there
 * is none. Showing a message fills in the text and score and starts the animation, with a
 * notification at the start and another from the animation's callback. Colours are a separate step
 * that stays in effect until another key is set, so they should be chosen before the message is
 * shown.
 */
#include "screens/hud/ScreenClearMessage.h"

#include "engine/collections/ListExtensions.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Shadow.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/text/ScreenText.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/layout/ResolutionController.h"

namespace carom {
namespace {

// Found without the singleton's complaint: the message is optional wherever the director runs.
ScreenClearMessage* shown() { return findObjectOfType<ScreenClearMessage>() ? ScreenClearMessage::instance() : nullptr; }

}  // namespace

void ScreenClearMessage::start() {
  // An animator assigned beforehand is kept; otherwise the one on this object is used.
  if (!myAnimator) myAnimator = Ref<SimpleAnimator>(gameObject()->getComponent<SimpleAnimator>());
  if (Text* text = myText.get()) myRect_ = Ref<RectTransform>(text->gameObject()->getComponent<RectTransform>());
  if (SimpleAnimator* animator = myAnimator.get()) animator->stopAndMoveToFront();
  resolutionChanged_ = NotificationServer::instance().subscribe(
      gameObject(), "ScreenResolutionChanged", NotificationServer::SimpleAction([this] { fitToScreen(); }));
}

// The width is derived from the height, which never changes, so repeated resolution changes do not
// shrink the banner further. A height of 400 gives a width of 280 on a super thin screen and 400
// elsewhere.
void ScreenClearMessage::fitToScreen() {
  RectTransform* rect = myRect_.get();
  if (rect == nullptr) return;
  const float height = rect->sizeDelta.y;
  rect->sizeDelta = {height * (ResolutionController::isSuperThin ? 0.7f : 1.0f), height};
}

// The first group whose ID matches is applied, so a later duplicate has no effect; an unknown key
// falls back to defaultColors.
void ScreenClearMessage::setColorWithKey(std::string_view key) {
  ScreenClearMessage* message = shown();
  if (message == nullptr) return;
  for (const ScreenColorGroup& group : message->colors) {
    if (AsciiCase::equal(group.groupID, key)) {
      message->apply(group);
      return;
    }
  }
  message->apply(message->defaultColors);
}

void ScreenClearMessage::apply(const ScreenColorGroup& group) {
  if (Text* text = myText.get()) text->color = group.fontColor;
  if (Shadow* shadow = myShadow.get()) shadow->effectColor = group.shadowColor;
  if (Outline* outline = myOutline.get()) outline->effectColor = group.outlineColor;
}

void ScreenClearMessage::showClearMessage(const std::string& message, const std::string& score) {
  if (ScreenClearMessage* banner = shown()) banner->show(message, score);
}

void ScreenClearMessage::showRandomClearMessage(const std::string& extra, const std::string& score) {
  ScreenClearMessage* banner = shown();
  // An empty key list leaves nothing to pick from, so no banner is shown and no notification is
  // posted.
  if (banner == nullptr || banner->keys.empty()) return;
  const std::string key = ListExtensions::PickRandom(banner->keys);
  // The same key selects both the colours and the text, which lets a message have its own look.
  setColorWithKey(key);
  std::string message = ScreenText::text(key);
  // Joined without a separator, so any space has to be part of extra.
  if (!extra.empty()) message += extra;
  banner->show(message, score);
}

void ScreenClearMessage::show(const std::string& message, const std::string& score) {
  NotificationServer::instance().postNotification("ScreenClearMessageDidStart");
  if (Text* text = myText.get()) text->text = message;
  if (SimpleAnimator* animator = myAnimator.get()) {
    // Completion is posted from the animator's callback, so observers hear it only when an
    // animator is set.
    animator->goForward([] { NotificationServer::instance().postNotification("ScreenClearMessageDidComplete"); });
  }
  if (Text* points = myScore.get()) {
    points->text = score;
    // An empty score hides the points object, and the next message with a score turns it back on.
    points->gameObject()->setActive(!score.empty());
  }
}

void ScreenClearMessage::cleanup() {
  ScreenClearMessage* banner = shown();
  if (banner == nullptr) return;
  if (SimpleAnimator* animator = banner->myAnimator.get()) animator->stopAndMoveToFront();
  if (Text* text = banner->myText.get()) text->text.clear();
  if (Text* points = banner->myScore.get()) points->text.clear();
}

}  // namespace carom
