#pragma once

#include "meta/map/MapNarrative.h"

namespace carom {

// The narrative controller's answers to the map: the chests it holds and their opening. Chats are
// not among them yet, so none stands after any level.
class NarrativeMapAnswers : public MapNarrative {
 public:
  std::optional<Holder> narrativeChatForLevel(int levelNumber, const std::optional<std::string>& mapID) override;
  std::optional<Holder> mapChestForLevel(int levelNumber, const std::optional<std::string>& mapID) override;
  bool tryAwardChestForLevel(int levelNumber, std::function<void()> complete) override;
};

}  // namespace carom
