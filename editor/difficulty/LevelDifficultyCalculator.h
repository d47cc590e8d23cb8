#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/boot/BootableComponent.h"
#include "levels/kinds/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

class LevelMeta;
class ProceduralLevelFactory;
class Text;

// A tool that rates every main-map level in five aspects from boards built by the game's own
// generator, and writes the ratings as "LevelDifficulties.tsv" in the documents folder. Each
// generation is seeded from the level number, so the table is the same on every run.
class LevelDifficultyCalculator : public Component {
 public:
  static constexpr const char* kTableName = "LevelDifficulties.tsv";
  static constexpr int kColumns = 7;
  static constexpr const char* kTileset = "defaultTiles";
  // How long the tool waits for the tileset before it rates without one.
  static constexpr int kTilesetFrames = 120;

  struct DifficultyValues {
    int LevelNumber = 0;
    float BlockTypes = 0;
    float StartWumbleBallsVsBlockHealth = 0;
    float EndWumbleBallsVsBlockHealth = 0;
    float TotalRows = 0;
    float RowBlockDensity = 0;
    // The mean of the five aspects.
    float finalScore() const;
    // A line of the table, without its line break.
    std::string toString() const;
  };

  Ref<Text> StatusText;
  int LevelGeneratesPerLevel = 10;
  int MinLevel = 1;
  int MaxLevel = 100;
  Ref<ProceduralLevelFactory> factory;
  // What the tool boots before it rates: every first step in order, then every second step.
  std::vector<Ref<BootableComponent>> partialBoot;
  // Runs once the table is written.
  std::function<void()> onComplete;

  void UpdateStatus(std::string_view status, float progress);
  // The highest level number of the unbroken run 1, 2, 3 … on the main map; 0 without level 1.
  int FindMaxLevel() const;
  DifficultyValues CalculateLevel(int levelNumber);
  // The weight of a block type; none for the types that carry no weight.
  static std::optional<float> blockDifficulty(BlockType type);
  // Scores of the board the factory last built.
  float GetAverageBlockDifficulty() const;
  static float GetStartWumbleBallsVsBlockHealth(const LevelMeta& theLevel);
  float GetEndWumbleBallsVsBlockHealth(const LevelMeta& theLevel) const;
  float GetTotalRows() const;
  float GetRowBlockDensity() const;
  static std::string table(const std::vector<DifficultyValues>& values);
  // Rates the levels from MinLevel to the highest one, one per frame, then writes the table.
  Routine DoCalculation();

 protected:
  void start() override;

 private:
  void bootMember(std::size_t index, bool completionPass);
};

}  // namespace carom
