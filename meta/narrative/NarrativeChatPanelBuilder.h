#pragma once

namespace carom {

class NarrativeChatPanel;
class Transform;

// The chat screen's recipe: a phone-like card with the friend's avatar and the chat's title on top,
// the scrolling list of message rows and a tap target over all of it.
class NarrativeChatPanelBuilder {
 public:
  static NarrativeChatPanel* build(Transform* interfaceRoot);
};

}  // namespace carom
