/*
 * Plays a narrative chat as a small state machine driven by update. setPanelContext builds hidden
 * rows from the holder, and panelDidMoveIn then either starts message by message playback or, for
 * a chat already seen, shows the lot. Playback alternates between the pause and typing phases,
 * with next_ naming the current row and waited_ timing the phase, until the closing phase waits
 * for a tap. Taps arrive through the inputRegistered flag, and panelDidMoveOut destroys the rows
 * so that the next chat starts from an empty list.
 */
#include "meta/narrative/NarrativeChatPanel.h"

#include <algorithm>
#include <utility>

#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelController.h"
#include "meta/narrative/NarrativeChatHolder.h"
#include "meta/narrative/NarrativeChatMessage.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "ui/audio/SoundController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr const char* kWumbleSound = "UI_Chat_Message_wumble";

std::string soundFor(const NarrativeChatHolder& holder, const NarrativeChatContent& content) {
  if (content.messageType == NarrativeChatType::Wumble) return kWumbleSound;
  return content.isSecondCharacterAudio ? holder.FriendSoundKeyAlt() : holder.FriendSoundKey();
}

}  // namespace

void NarrativeChatPanel::showNarrative(NarrativeChatHolder* holder, std::function<void()> completion) {
  MenuController::showUI(kPanelName, Context{Ref<NarrativeChatHolder>(holder), std::move(completion)});
  // The chat mix stays on until panelDidMoveOut restores the standard one.
  if (SoundController* sound = SoundController::instance()) sound->setAudioMixToChatPanelMode();
}

// Returns null when the template or the list parent is missing, or when the template builds
// nothing, so callers check before filling the row.
NarrativeChatMessage* NarrativeChatPanel::addMessage() {
  RectTransform* parent = narrativeMessageParent.get();
  if (!messageTemplate || parent == nullptr) return nullptr;
  NarrativeChatMessage* message = messageTemplate(parent->transform());
  if (message != nullptr) chatMessages.emplace_back(message);
  return message;
}

void NarrativeChatPanel::setPanelContext(const std::any& context) {
  const auto* chat = contextAs<Context>(context);
  completion = chat ? chat->completion : nullptr;
  chatHolder = chat ? chat->holder : Ref<NarrativeChatHolder>();
  // Nothing plays while the panel is still moving in; panelDidMoveIn leaves the idle phase.
  phase_ = Phase::idle;
  const NarrativeChatHolder* holder = chatHolder.get();
  if (holder == nullptr) return;
  if (Image* avatar = messageAvatar.get()) avatar->sprite = PanelStyle::vectorSprite(holder->avatarIcon);
  if (Text* title = messageTitle.get()) title->text = LocalizedTextLookup::stringForKey(holder->TitleLocKey());
  if (Text* subtitle = messageSubtitle.get()) subtitle->text = LocalizedTextLookup::stringForKey(holder->SubtitleLocKey());
  for (const NarrativeChatContent& content : holder->chatMessages) {
    if (NarrativeChatMessage* message = addMessage()) message->BootstrapMessage(content, soundFor(*holder, content));
  }
  inputRegistered = false;
  if (ScrollRect* scroll = scrollRect.get()) {
    // Besides blocking the player's scrolling, this flag is what makes update slide the list
    // towards its newest row.
    scroll->vertical = false;
    scroll->setVerticalNormalizedPosition(0.0f);
  }
  layOutRows();
}

void NarrativeChatPanel::panelDidMoveIn() {
  NarrativeChatHolder* holder = chatHolder.get();
  if (holder != nullptr && holder->hasNarrativeBeenSeen()) {
    showAllAtOnce();
    return;
  }
  // Marked when playback starts, not when it ends, so a chat left halfway shows whole the next
  // time.
  if (holder != nullptr) holder->markNarrativeAsSeen();
  next_ = 0;
  waited_ = 0.0f;
  phase_ = chatMessages.empty() ? Phase::idle : Phase::pause;
  // With no messages to play the panel goes straight to waiting for the closing tap. It must not
  // enter the pause phase, which indexes chatMessages without a check.
  if (chatMessages.empty()) startClosingWait();
}

void NarrativeChatPanel::showAllAtOnce() {
  const NarrativeChatHolder* holder = chatHolder.get();
  // A level number of 0 means no world is looked up, and the selfie row is left out. Otherwise it
  // is added last and so lands below the messages.
  if (holder != nullptr && holder->levelNumber != 0) {
    LevelController* catalogue = LevelController::instance();
    auto world = catalogue ? catalogue->worldForLevelNumber(holder->levelNumber) : nullptr;
    if (world) {
      if (NarrativeChatMessage* selfie = addMessage()) selfie->BootstrapSelfie(world->selfieSvgName, holder->avatarIcon, world);
    }
  }
  for (const Ref<NarrativeChatMessage>& entry : chatMessages) {
    if (NarrativeChatMessage* message = entry.get()) {
      // Activation has to come first: onEnable restarts the animation and may bring up the typing
      // bubble, and FinishShowAnimation then ends both without a sound.
      message->gameObject()->setActive(true);
      message->FinishShowAnimation(false);
    }
  }
  // Rows are laid out after activation because inactive ones are skipped.
  layOutRows();
  if (ScrollRect* scroll = scrollRect.get()) {
    scroll->vertical = true;
    scroll->setVerticalNormalizedPosition(0.0f);
  }
  startClosingWait();
}

void NarrativeChatPanel::startClosingWait() {
  // Drops a tap made during playback, so closing takes a fresh one.
  inputRegistered = false;
  phase_ = Phase::closing;
  NotificationServer::instance().postNotification(kChatDidFinish);
}

bool NarrativeChatPanel::takeTap() { return std::exchange(inputRegistered, false); }

void NarrativeChatPanel::update() {
  const float dt = Time::deltaTime();
  switch (phase_) {
    case Phase::idle:
      break;
    case Phase::pause: {
      waited_ += dt;
      if (waited_ < delayBetweenMessages && !takeTap()) break;
      // When the time runs out the condition above never reads the tap. Clearing it here keeps one
      // tap from also skipping the typing phase that follows.
      takeTap();
      if (NarrativeChatMessage* message = chatMessages[next_].get()) message->gameObject()->setActive(true);
      layOutRows();
      waited_ = 0.0f;
      phase_ = Phase::typing;
      break;
    }
    case Phase::typing: {
      NarrativeChatMessage* message = chatMessages[next_].get();
      waited_ += dt;
      // A row that no longer exists is not waited for. Otherwise the wait matches the row's own
      // reveal time, and a tap ends it early.
      if (message != nullptr && waited_ < message->AppearTime() && !takeTap()) break;
      takeTap();
      if (message != nullptr) message->FinishShowAnimation(true);
      NotificationServer::instance().postNotification(kMessageDidFinish);
      waited_ = 0.0f;
      if (++next_ >= chatMessages.size()) {
        startClosingWait();
      } else {
        phase_ = Phase::pause;
      }
      break;
    }
    case Phase::closing:
      if (!takeTap()) break;
      // The phase and the stored completion are both cleared before the completion runs, so it
      // cannot be started a second time from here.
      phase_ = Phase::idle;
      MenuController::popUI();
      if (auto done = std::exchange(completion, nullptr)) done();
      break;
  }
  // Until the player may scroll, the list slides down to its newest message.
  if (ScrollRect* scroll = scrollRect.get(); scroll && !scroll->vertical) {
    const float at = scroll->verticalNormalizedPosition();
    // The position runs from 1 at the top to 0 at the bottom, so at a speed of 2.5 the full
    // distance takes 0.4 seconds. The clamp stops it from overshooting the end.
    if (at != 0.0f) scroll->setVerticalNormalizedPosition(std::max(0.0f, at - scrollSpeed * dt));
  }
}

// Stacks the active rows downwards from the top, placing each by its centre. Two rows of 200 with
// a spacing of 28 land at -128 and -356 and need a height of 484. The content is never made
// shorter than the viewport, so a short chat starts at the top of the view.
void NarrativeChatPanel::layOutRows() {
  RectTransform* content = narrativeMessageParent.get();
  if (content == nullptr) return;
  float height = kRowSpacing;
  for (const Ref<NarrativeChatMessage>& entry : chatMessages) {
    const NarrativeChatMessage* message = entry.get();
    if (message == nullptr || !message->gameObject()->activeSelf()) continue;
    message->messageTransform->setAnchoredPosition({0, -height - message->rowHeight() * 0.5f});
    height += message->rowHeight() + kRowSpacing;
  }
  const float view = scrollRect && scrollRect->viewport ? scrollRect->viewport->rect().height : height;
  content->sizeDelta = {content->sizeDelta.x, std::max(height, view)};
}

void NarrativeChatPanel::panelDidMoveOut() {
  for (const Ref<NarrativeChatMessage>& entry : chatMessages) {
    if (NarrativeChatMessage* message = entry.get()) destroy(message->gameObject());
  }
  chatMessages.clear();
  phase_ = Phase::idle;
  if (SoundController* sound = SoundController::instance()) sound->setAudioMixToStandard();
}

}  // namespace carom
