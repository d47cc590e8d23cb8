#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/rows/IExportable.h"

namespace carom {

class Command;

// One row definition of a level set: a hand-placed row, or the four weight tables a generated row
// is drawn from, with its hit-point factors. Line: "defineLevelRow" / "_dlr", set id, row index,
// count, positions, block set and secondary block set ids, loot chance, specific row id, ball
// counter, blob spacing, then the regular, blob, hard and very hard HP factors.
class LevelRowMeta : public IExportable {
 public:
  static constexpr std::string_view kNotSpecific = "none";

  LevelRowMeta() = default;
  explicit LevelRowMeta(const Command& line);

  std::string exportConfig(std::optional<std::string_view> withName = std::nullopt) override;
  static std::shared_ptr<LevelRowMeta> makeCopy(const std::shared_ptr<LevelRowMeta>& source, std::string_view withName);

  // A row without its specific id counts as specific: the editor always writes "none" or an id.
  bool isSpecificRow() const { return specificID != kNotSpecific; }
  bool shouldTryToAddBall() const { return specificID == kNotSpecific; }
  std::vector<std::string> requiredIDs() const;

  std::string itemID;
  std::int32_t rowIndex = 0;
  std::string countID;
  std::string positionID;
  std::string blockSetID;
  std::string secondaryBlockSetID;
  float lootChance = 0.0f;
  float ballCounter = 0.0f;
  float blobSpacing = 0.0f;
  float regularHPFactor = 1.0f;
  float blobHPFactor = 1.0f;
  float hardHPFactor = 1.0f;
  float vhardHPFactor = 1.0f;
  std::string specificID;
  std::shared_ptr<LevelRowMeta> copiedFrom;
};

}  // namespace carom
