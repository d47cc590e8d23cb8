#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scheduling/AnimationHelper.h"
#include "meta/narrative/NarrativeChatContent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Image;
class RectTransform;
class SimpleAnimator;
class Text;
class WorldMeta;

// One row of the chat screen: the speaker's avatar on its side, a "typing" bubble, then the content
// bubble with a text, a row of emoji or the world's selfie. Activating the row types its message and
// reveals the content once the typing and the row's appear animation are over.
class NarrativeChatMessage : public Component {
 public:
  static constexpr float kEmojiSize = 96.0f;
  static constexpr float kEmojiSpacing = 16.0f;
  static constexpr float kTextBubbleWidth = 600.0f;
  static constexpr float kRowWidth = 900.0f;

  Ref<RectTransform> messageTransform;
  Ref<GameObject> leftAvatarParent;
  Ref<Image> leftAvatarImage;
  Ref<GameObject> rightAvatarParent;
  Ref<Image> rightAvatarImage;
  Ref<SimpleAnimator> appearAnimation;
  Ref<RectTransform> speechBubble;
  Ref<GameObject> typingMessageParent;
  Ref<GameObject> contentMessageParent;
  Ref<Text> textMessage;
  Ref<Image> selfieMessage;
  Ref<RectTransform> emojiParent;
  float messageBubbleHeight = 200.0f;
  float selfieBubbleHeight = 560.0f;
  float typingDelay = 0.0f;
  Ref<GameObject> contentToShow;
  std::string chatSoundKey;
  std::shared_ptr<WorldMeta> theWorld;

  void BootstrapMessage(const NarrativeChatContent& content, const std::string& soundKey);
  void BootstrapSelfie(const std::string& selfieSvgName, const std::string& avatar, std::shared_ptr<WorldMeta> world);
  void FinishShowAnimation(bool playSound);
  void ShowMessageContent();
  // A completed world's selfie opens in the selfie panel.
  void SelfiePressed();
  // The seconds from activation until the content shows.
  float AppearTime() const;
  // The row's height in the list.
  float rowHeight() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void setUpSide(bool right, const std::string& avatar);
  void setUpContent(GameObject* content, float delay);
  void setBubbleSize(float width, float height);

  AnimationHelper::Handle reveal_;
};

}  // namespace carom
