#pragma once

#include <string>
#include <vector>

namespace carom {

// Who speaks in a chat message: the player's ball character answering with emoji, or the friend
// with a text or with emoji.
enum class NarrativeChatType { Wumble = 0, FriendText = 1, FriendEmoji = 2 };

// One message of a narrative chat.
struct NarrativeChatContent {
  NarrativeChatType messageType = NarrativeChatType::FriendText;
  // Seconds the "typing" bubble shows before the content.
  float typingDelaySecs = 0.0f;
  // Art of the emoji of the two emoji types, in order.
  std::vector<std::string> emojis;
  // The text of a friend's text message.
  std::string messageLocKey;
  // Art of the avatar beside a friend's message.
  std::string friendAvatar;
  // A friend message plays the second friend's sound.
  bool isSecondCharacterAudio = false;
};

}  // namespace carom
