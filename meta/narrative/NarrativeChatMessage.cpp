/*
 * Fills one chat row and times how it appears. A Bootstrap call picks the speaker's side, the
 * content object and the bubble size while the row is still hidden. Activating the row then runs
 * onEnable, which starts the appear animation and either shows the content at once or schedules
 * it, and FinishShowAnimation cuts that wait short from outside. The chosen content is kept in
 * contentToShow and cleared on disable, so a row has to be bootstrapped again before it can be
 * shown again.
 */
#include "meta/narrative/NarrativeChatMessage.h"

#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/WorldMeta.h"
#include "meta/map/WorldSelfieAward.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/audio/SoundController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr float kAvatarX = 385.0f;
constexpr float kBubbleInnerEdge = 310.0f;
constexpr float kBubblePadding = 36.0f;
constexpr const char* kNotificationSound = "UI_Chat_Notification";
constexpr Rgba kOwnBubble = Rgba::fromHex(0xFFE3C2FF);
constexpr Rgba kFriendBubble = Rgba::fromHex(0xFFFFFFFF);


}  // namespace

// The pivot sits on the bubble's edge next to the avatar, so a change of width moves just the far
// edge. Measured from its anchor, a 600 wide bubble spans -290 to 310 on the right side and -310
// to 290 on the left.
void NarrativeChatMessage::setUpSide(bool right, const std::string& avatar) {
  setActive(leftAvatarParent, !right);
  setActive(rightAvatarParent, right);
  if (Image* image = (right ? rightAvatarImage : leftAvatarImage).get()) image->sprite = PanelStyle::vectorSprite(avatar);
  if (RectTransform* bubble = speechBubble.get()) {
    // The bubble grows away from its speaker's avatar.
    bubble->pivot = {right ? 1.0f : 0.0f, 0.5f};
    bubble->setAnchoredPosition({right ? kBubbleInnerEdge : -kBubbleInnerEdge, 0});
    if (Image* face = bubble->gameObject()->getComponent<Image>()) face->color = right ? kOwnBubble : kFriendBubble;
  }
}

// Hides the typing bubble and the three kinds of content, then records which one to reveal later.
// A null content is accepted: onEnable treats it as a row with nothing to show and switches the
// row off.
void NarrativeChatMessage::setUpContent(GameObject* content, float delay) {
  setActive(typingMessageParent, false);
  setActive(contentMessageParent, false);
  if (Text* text = textMessage.get()) text->gameObject()->setActive(false);
  if (Image* selfie = selfieMessage.get()) selfie->gameObject()->setActive(false);
  if (RectTransform* emoji = emojiParent.get()) emoji->gameObject()->setActive(false);
  contentToShow = Ref<GameObject>(content);
  typingDelay = delay;
}

// The row takes the bubble's height, which rowHeight later reports to the panel's layout. A 600 by
// 200 bubble leaves 564 by 164 for the text.
void NarrativeChatMessage::setBubbleSize(float width, float height) {
  if (RectTransform* bubble = speechBubble.get()) bubble->sizeDelta = {width, height};
  if (RectTransform* row = messageTransform.get()) row->sizeDelta = {kRowWidth, height};
  if (Text* text = textMessage.get())
    text->gameObject()->getComponent<RectTransform>()->sizeDelta = {width - kBubblePadding, height - kBubblePadding};
}

void NarrativeChatMessage::BootstrapMessage(const NarrativeChatContent& content, const std::string& soundKey) {
  chatSoundKey = soundKey;
  // Cleared so that SelfiePressed does nothing on a message row.
  theWorld.reset();
  // Wumble messages count as emoji too; a friend's text is the one type that takes the text
  // branch.
  const bool emoji = content.messageType != NarrativeChatType::FriendText;
  const bool right = content.messageType == NarrativeChatType::Wumble;
  setUpSide(right, right ? "narrative_wumble_avatar" : content.friendAvatar);
  if (!emoji) {
    setUpContent(textMessage ? textMessage->gameObject() : nullptr, content.typingDelaySecs);
    setBubbleSize(kTextBubbleWidth, messageBubbleHeight);
    if (Text* text = textMessage.get()) text->text = LocalizedTextLookup::stringForKey(content.messageLocKey);
    return;
  }
  RectTransform* row = emojiParent.get();
  setUpContent(row ? row->gameObject() : nullptr, content.typingDelaySecs);
  const float count = static_cast<float>(content.emojis.size());
  // One gap goes before each emoji and one after the last, so three emojis need 3 * 96 + 4 * 16 =
  // 352.
  setBubbleSize(kEmojiSize * count + kEmojiSpacing * (count + 1.0f), messageBubbleHeight);
  if (row == nullptr) return;
  row->sizeDelta = {kEmojiSize * count + kEmojiSpacing * (count + 1.0f), kEmojiSize};
  for (std::size_t i = 0; i < content.emojis.size(); ++i) {
    // Positions count from the middle of the row. With three emojis in a width of 352, the first
    // centre lies at -176 + 16 + 48 = -112, the second at 0 and the third at 112.
    const float x = -row->sizeDelta.x * 0.5f + kEmojiSpacing + kEmojiSize * 0.5f +
                    static_cast<float>(i) * (kEmojiSize + kEmojiSpacing);
    PanelStyle::art("Emoji", row->transform(), content.emojis[i], {kEmojiSize, kEmojiSize}, {x, 0})->raycastTarget = false;
  }
}

// The selfie stands on the friend's side with no typing delay, so onEnable shows it right away.
// Keeping the world lets SelfiePressed check its completion and open its picture.
void NarrativeChatMessage::BootstrapSelfie(const std::string& selfieSvgName, const std::string& avatar,
                                           std::shared_ptr<WorldMeta> world) {
  setUpSide(false, avatar);
  setUpContent(selfieMessage ? selfieMessage->gameObject() : nullptr, 0.0f);
  setBubbleSize(kTextBubbleWidth, selfieBubbleHeight);
  if (Image* selfie = selfieMessage.get()) {
    selfie->sprite = PanelStyle::vectorSprite(selfieSvgName);
    selfie->gameObject()->getComponent<RectTransform>()->sizeDelta = {kTextBubbleWidth - kBubblePadding,
                                                                      selfieBubbleHeight - kBubblePadding};
  }
  theWorld = std::move(world);
}

// A missing animator or a speed of zero or less counts as no animation, which also guards the
// division. A 0.25 second animation at speed 1 plus a typing delay of 1 second gives 1.25.
float NarrativeChatMessage::AppearTime() const {
  const SimpleAnimator* appear = appearAnimation.get();
  const float animation = appear && appear->forwardSpeed > 0.0f ? appear->duration / appear->forwardSpeed : 0.0f;
  return animation + typingDelay;
}

float NarrativeChatMessage::rowHeight() const {
  const RectTransform* row = messageTransform.get();
  return row ? row->sizeDelta.y : messageBubbleHeight;
}

void NarrativeChatMessage::onEnable() {
  if (!contentToShow) {
    gameObject()->setActive(false);
    return;
  }
  setActive(typingMessageParent, typingDelay > 0.0f);
  if (SimpleAnimator* appear = appearAnimation.get()) {
    appear->moveToFront();
    appear->playForward();
  }
  // Without a delay the content appears while the row is still animating, although AppearTime
  // keeps counting the animation for the panel's own wait.
  if (typingDelay <= 0.0f) {
    ShowMessageContent();
    return;
  }
  // The handle is kept so that FinishShowAnimation can stop this reveal when it gets there first.
  reveal_ = AnimationHelper::playAfterDelay(this, AppearTime(), [self = Ref<NarrativeChatMessage>(this)] {
    if (NarrativeChatMessage* message = self.get()) message->ShowMessageContent();
  });
}

void NarrativeChatMessage::onDisable() {
  contentToShow = Ref<GameObject>();
  theWorld.reset();
  chatSoundKey.clear();
}

void NarrativeChatMessage::ShowMessageContent() {
  setActive(typingMessageParent, false);
  setActive(contentMessageParent, true);
  setActive(contentToShow, true);
}

void NarrativeChatMessage::FinishShowAnimation(bool playSound) {
  if (reveal_) stopRoutine(*reveal_);
  reveal_.reset();
  if (SimpleAnimator* appear = appearAnimation.get()) appear->moveToEnd();
  ShowMessageContent();
  if (!playSound) return;
  // A chat without a sound key, or with a key that names no existing sound event, falls back to
  // the general notification sound.
  SoundController::playSoundEvent(!chatSoundKey.empty() && SoundController::soundEventExists(chatSoundKey)
                                      ? std::string_view(chatSoundKey)
                                      : std::string_view(kNotificationSound));
}

void NarrativeChatMessage::SelfiePressed() {
  const LevelController* levels = LevelController::instance();
  if (!theWorld || levels == nullptr || !levels->worldIsCompleted(theWorld->worldID)) return;
  // Selfies are part of the game's art, loaded with it.
  if (!PanelStyle::vectorSprite(theWorld->selfieSvgName).empty())
    WorldSelfieAward::current().showSelfiePanel(theWorld->localizedTitle(), theWorld->selfieSvgName, nullptr);
}

}  // namespace carom
