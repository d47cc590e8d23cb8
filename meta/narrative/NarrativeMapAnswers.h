#pragma once

#include "meta/map/MapNarrative.h"

namespace carom {

// The narrative controller's answers to the map: the chats and chests it holds and the opening of a
// chest.
class NarrativeMapAnswers : public MapNarrative {
 public:
  std::optional<Holder> narrativeChatForLevel(int levelNumber, const std::optional<std::string>& mapID) override;
  std::optional<Holder> mapChestForLevel(int levelNumber, const std::optional<std::string>& mapID) override;
  bool tryAwardChestForLevel(int levelNumber, std::function<void()> complete) override;
  void showNarrativeChat(int levelNumber, std::function<void()> complete) override;
};

}  // namespace carom
