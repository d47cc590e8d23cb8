#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class Image;
class NarrativeChatHolder;
class NarrativeChatMessage;
class RectTransform;
class ScrollRect;
class Text;
class Transform;

// The chat screen, panel "narrativeChatPanel": the friend's avatar and the chat's title on top, then
// the messages like a phone messenger. A chat shown for the first time plays message by message, each
// typing first, and a tap hurries the current wait; a chat seen before shows whole at once with the
// selfie of its world. A last tap closes the screen and runs the caller's completion.
class NarrativeChatPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "narrativeChatPanel";
  static constexpr float kRowSpacing = 28.0f;
  // Posted when one message has finished appearing, and when the whole chat shows.
  static constexpr const char* kMessageDidFinish = "NarrativeChatMessageDidFinishAnimating";
  static constexpr const char* kChatDidFinish = "NarrativeChatPanelDidFinishAnimating";

  struct Context {
    Ref<NarrativeChatHolder> holder;
    std::function<void()> completion;
  };

  // Builds a message row under the parent it is given, hidden.
  std::function<NarrativeChatMessage*(Transform* parent)> messageTemplate;
  Ref<RectTransform> narrativeMessageParent;
  float scrollSpeed = 2.5f;
  float delayBetweenMessages = 1.0f;
  Ref<Image> messageAvatar;
  Ref<Text> messageTitle;
  Ref<Text> messageSubtitle;
  Ref<ScrollRect> scrollRect;
  std::vector<Ref<NarrativeChatMessage>> chatMessages;
  Ref<NarrativeChatHolder> chatHolder;
  std::function<void()> completion;
  bool inputRegistered = false;

  static void showNarrative(NarrativeChatHolder* holder, std::function<void()> completion);

  void setPanelContext(const std::any& context) override;
  void panelDidMoveIn() override;
  void panelDidMoveOut() override;
  // Bound to the full-screen tap target.
  void panelWasTapped() { inputRegistered = true; }
  bool isWaitingToClose() const { return phase_ == Phase::closing; }

 protected:
  void update() override;

 private:
  enum class Phase { idle, pause, typing, closing };

  void showAllAtOnce();
  void startClosingWait();
  void layOutRows();
  NarrativeChatMessage* addMessage();
  // Consumes a registered tap.
  bool takeTap();

  Phase phase_ = Phase::idle;
  std::size_t next_ = 0;
  float waited_ = 0.0f;
};

}  // namespace carom
