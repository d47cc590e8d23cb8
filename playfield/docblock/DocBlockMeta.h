#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "levels/kinds/BlockType.h"
#include "playfield/docblock/DocBlockEffect.h"

namespace carom {

class LevelMeta;

// A level's doc block settings: how often the doc visits, how likely each effect is and how
// strong it is. Read from one "|"-separated field of the level line; the defaults (no turns)
// mean the doc never visits.
class DocBlockMeta {
 public:
  // Every count and number of turns is kept within this, so a level line cannot drive huge loops.
  static constexpr std::int32_t kLargestSetting = 9999;
  static constexpr std::int32_t kTurnsWithoutVisit = 9999;

  DocBlockMeta() = default;
  // Reads the settings text of the level with that id; a text of the wrong shape is logged and
  // leaves the defaults.
  DocBlockMeta(std::string_view text, std::string_view levelId);
  // The level's settings; the defaults when its line carries none.
  static DocBlockMeta forLevel(const LevelMeta& level);

  std::int32_t minTurnsBetweenVisits = 0;
  std::int32_t maxTurnsBetweenVisits = 0;
  std::int32_t healingEffectWeighting = 10;
  std::int32_t transformEffectWeighting = 0;
  std::int32_t addBlocksEffectWeighting = 0;
  BlockType preferredBlock = BlockType::none;
  float countPercentMin = 0.2f;
  float countPercentMax = 0.2f;
  float hpPercentMin = 0.5f;
  float hpPercentMax = 0.5f;
  std::int32_t minBlocksToTransform = 2;
  std::int32_t maxBlocksToTransform = 4;
  std::vector<BlockType> blocksToChangeTo;
  std::int32_t minBlocksToAdd = 1;
  std::int32_t maxBlocksToAdd = 3;
  std::int32_t minBlockHP = 5;
  std::int32_t maxBlockHP = 10;
  std::vector<BlockType> blocksToAdd;

  bool IsEnabled() const;
  std::int32_t getTurnsUntilNextVisit() const;
  DocBlockEffect getNextEffect() const;
  std::int32_t getNumberOfBlocksToHeal(std::int32_t total) const;
  std::int32_t getAmountToHeal(std::int32_t hitPoints) const;
  std::int32_t getNumberOfBlocksToTransform() const;
  std::int32_t getNumberOfBlocksToAdd() const;
  std::int32_t getAddedBlockHP() const;
  BlockType getEffectBlockType(DocBlockEffect effect) const;
  std::vector<DocBlockEffect> allEffects() const;
  static std::string tagForEffect(DocBlockEffect effect);
  // Always the newest form: 18 fields, each followed by "|".
  std::string exportText() const;

  const std::string& levelId() const { return levelId_; }

 private:
  void readVersion4(const std::vector<std::string>& fields);
  void readVersion3(const std::vector<std::string>& fields);
  // Fields from `first` on: the effect weights to the end of the line.
  void readEffects(const std::vector<std::string>& fields, std::size_t first);

  std::string levelId_;
};

}  // namespace carom
