#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BundleAsset.h"
#include "meta/narrative/NarrativeChatContent.h"

namespace carom {

// A list of narrative chats as one content file holds them, in order:
//   {"chats": [{"name": "Chat_Meadow_Intro", "levelNumber": 4, "avatarIcon": "<vector image>",
//               "characterLocPrefix": "friend_a", "secondCharacterPrefix": "", "useAlternativeTitleKeys": false,
//               "altCharacterLocPrefix": "", "messages": [{"type": "friendText" | "friendEmoji" | "wumble",
//               "typingDelaySecs": 1.0, "emojis": [...], "messageLocKey": "...", "friendAvatar": "...",
//               "isSecondCharacterAudio": false}]}]}
// Parsing checks counts, ranges and lengths, so a list that loads is safe to build.
class NarrativeChatList {
 public:
  static constexpr const char* kTypeName = "NarrativeChatList";
  static constexpr int kMaxChats = 200;
  static constexpr int kMaxMessages = 60;
  static constexpr int kMaxEmojis = 8;
  static constexpr std::size_t kMaxText = 200;
  static constexpr int kMaxLevel = 100000;
  static constexpr float kMaxTypingDelay = 30.0f;

  struct Chat {
    std::string name;
    int levelNumber = 0;
    std::string avatarIcon;
    std::string characterLocPrefix;
    std::string secondCharacterPrefix;
    bool useAlternativeTitleKeys = false;
    std::string altCharacterLocPrefix;
    std::vector<NarrativeChatContent> messages;
  };

  std::vector<Chat> chats;

  // The list, or none with the reason in `error`.
  static std::optional<NarrativeChatList> fromJson(std::string_view text, std::string& error);
  // A "json" asset holding a valid list; none (logged) otherwise.
  static std::shared_ptr<NarrativeChatList> fromBundleAsset(const BundleAsset& asset);
};

}  // namespace carom
