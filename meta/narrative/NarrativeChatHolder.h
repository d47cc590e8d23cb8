#pragma once

#include <string>
#include <vector>

#include "meta/narrative/NarrativeChatContent.h"
#include "platform/core/Component.h"

namespace carom {

// One narrative chat placed after a level (or, on an event map, before the level it gates), with its
// messages and its seen mark "narrativeChat-level-<n>". Its object's name names it.
class NarrativeChatHolder : public Component {
 public:
  static constexpr const char* kSaveKeyPrefix = "narrativeChat-level-";

  // Main map: the level the chat follows; event start: the level it gates from (0 before level 1).
  int levelNumber = 0;
  // Art of the friend at the top of the chat.
  std::string avatarIcon;
  std::string characterLocPrefix;
  std::string secondCharacterPrefix;
  bool useAlternativeTitleKeys = false;
  std::string altCharacterLocPrefix;
  std::vector<NarrativeChatContent> chatMessages;

  std::string TitleLocKey() const { return titlePrefix() + "_chat_title"; }
  std::string SubtitleLocKey() const { return titlePrefix() + "_chat_subtitle"; }
  std::string FriendSoundKey() const { return soundKey(characterLocPrefix); }
  std::string FriendSoundKeyAlt() const { return soundKey(secondCharacterPrefix); }
  // The seen mark depends on the level number alone, so chats of one level share it.
  std::string GetSaveKey() const { return kSaveKeyPrefix + std::to_string(levelNumber); }

  bool hasNarrativeBeenSeen() const;
  void markNarrativeAsSeen();
  void unmarkNarrativeAsSeen();
  void clearState() { unmarkNarrativeAsSeen(); }

 private:
  const std::string& titlePrefix() const { return useAlternativeTitleKeys ? altCharacterLocPrefix : characterLocPrefix; }
  static std::string soundKey(const std::string& prefix) { return prefix.empty() ? std::string() : "UI_Chat_Message_" + prefix; }
};

}  // namespace carom
