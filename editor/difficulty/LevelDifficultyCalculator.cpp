/*
 * Boots a list of components, then rates levels by building their boards and scoring what the
 * factory holds. The start method walks partialBoot twice through bootMember, and the end of the
 * second walk starts DoCalculation, which rates one level per frame through CalculateLevel and
 * saves the collected table. The scores for block types, end health, total rows and density read
 * the factory's current board, so resetLevel and buildAllRows must run before them. Each aspect
 * lies between 0 and 5, and so does their mean.
 */
#include "editor/difficulty/LevelDifficultyCalculator.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "levels/board/PooledBlock.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/themes/TilesetController.h"
#include "platform/canvas/Text.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

float clampScore(float score) { return std::clamp(score, 0.0f, 5.0f); }

const std::unordered_map<BlockType, float>& blockDifficultyMap() {
  // Weights run from 0 to 5, which keeps their average in the range of the other aspects without a
  // clamp. A weight of 0 leaves a type out of the average silently, while a type absent from the
  // map is also logged as an error.
  static const std::unordered_map<BlockType, float> weights{
      {BlockType::square, 1.0f},         {BlockType::ooze, 5.0f},
      {BlockType::angle, 1.5f},          {BlockType::scatter, 3.5f},
      {BlockType::angleEdge, 1.5f},      {BlockType::scatterPiece, 1.5f},
      {BlockType::boulder, 2.0f},        {BlockType::pinata, 4.0f},
      {BlockType::angleSmall, 1.5f},     {BlockType::armouredSquareOneSide, 3.25f},
      {BlockType::diamond, 2.5f},        {BlockType::armouredSquareTwoSides, 4.0f},
      {BlockType::rotating, 3.12f},      {BlockType::armouredAngle, 4.0f},
      {BlockType::squareHard, 2.0f},     {BlockType::polymorph, 3.75f},
      {BlockType::squareVeryHard, 2.5f}, {BlockType::goldBallCrate, 0.0f},
      {BlockType::giftCrate, 0.0f},      {BlockType::jelly, 3.5f},
      {BlockType::ballCrate, 0.0f},      {BlockType::direction, 1.0f},
      {BlockType::bombSquare, 1.2f},     {BlockType::anchor, 4.0f},
      {BlockType::bombHorizontal, 1.2f}, {BlockType::shelled, 3.0f},
      {BlockType::bombVertical, 2.0f},   {BlockType::sinkHole, 0.5f},
      {BlockType::rareDropCrate, 0.0f},  {BlockType::hermit, 3.5f},
      {BlockType::iceLeftRight, 3.0f},   {BlockType::gem, 0.0f},
      {BlockType::unbreakable, 4.0f},    {BlockType::randomizer, 0.0f},
      {BlockType::boulderRolling, 3.5f}, {BlockType::plusOnePowerup, 0.0f},
      {BlockType::iceRolling, 3.7f},     {BlockType::pineapple, 0.5f},
  };
  return weights;
}

}  // namespace

float LevelDifficultyCalculator::DifficultyValues::finalScore() const {
  return 0.2f *
         (BlockTypes + StartWumbleBallsVsBlockHealth + EndWumbleBallsVsBlockHealth + TotalRows + RowBlockDensity);
}

// The 0.20 columns are literal text matching the factor in finalScore, and the twelve fields
// follow the order of the headings in table; a change to one needs the same change in the others.
std::string LevelDifficultyCalculator::DifficultyValues::toString() const {
  return fmt::format("{}\t{:.2f}\t0.20\t{:.2f}\t0.20\t{:.2f}\t0.20\t{:.2f}\t0.20\t{:.2f}\t0.20\t{:.2f}", LevelNumber,
                     BlockTypes, StartWumbleBallsVsBlockHealth, EndWumbleBallsVsBlockHealth, TotalRows, RowBlockDensity,
                     finalScore());
}

std::optional<float> LevelDifficultyCalculator::blockDifficulty(BlockType type) {
  const auto& weights = blockDifficultyMap();
  const auto found = weights.find(type);
  if (found == weights.end()) return std::nullopt;
  return found->second;
}

void LevelDifficultyCalculator::UpdateStatus(std::string_view status, float) {
  if (Text* label = StatusText.get()) label->text = std::string(status);
  Log::info("[LevelDifficultyCalculator] " + std::string(status));
}

int LevelDifficultyCalculator::FindMaxLevel() const {
  LevelController* levels = LevelController::instance();
  if (levels == nullptr) return 0;
  int n = 0;
  while (levels->levelWithNameExists(LevelMeta::compoundLevelID(n + 1, "", ""))) ++n;
  return n;
}

// A level that is not found, or a tool without a factory, yields a record with its number and all
// scores 0, which still becomes a line of the table.
LevelDifficultyCalculator::DifficultyValues LevelDifficultyCalculator::CalculateLevel(int levelNumber) {
  DifficultyValues values;
  values.LevelNumber = levelNumber;
  LevelController* levels = LevelController::instance();
  ProceduralLevelFactory* board = factory.get();
  const auto level = levels != nullptr ? levels->levelWithNumber(levelNumber, std::nullopt, std::nullopt) : nullptr;
  if (!level || board == nullptr) return values;

  const int generations = std::max(LevelGeneratesPerLevel, 1);
  for (int g = 0; g < generations; ++g) {
    board->resetLevel(*level);
    // Level 12 in its fourth build gets seed 12003. Levels share no seeds as long as each has at
    // most 1000 builds.
    board->buildAllRows(static_cast<std::uint64_t>(levelNumber) * 1000u + static_cast<std::uint64_t>(g));
    values.BlockTypes += GetAverageBlockDifficulty();
    values.EndWumbleBallsVsBlockHealth += GetEndWumbleBallsVsBlockHealth(*level);
    values.RowBlockDensity += GetRowBlockDensity();
  }
  values.BlockTypes /= static_cast<float>(generations);
  values.EndWumbleBallsVsBlockHealth /= static_cast<float>(generations);
  values.RowBlockDensity /= static_cast<float>(generations);
  // Neither of these is averaged: the start score needs only the level record, and the row count
  // is read from the last build.
  values.StartWumbleBallsVsBlockHealth = GetStartWumbleBallsVsBlockHealth(*level);
  values.TotalRows = GetTotalRows();
  return values;
}

float LevelDifficultyCalculator::GetAverageBlockDifficulty() const {
  const ProceduralLevelFactory* board = factory.get();
  if (board == nullptr) return 0.0f;
  float sum = 0.0f;
  int counted = 0;
  for (const PooledBlock* block : board->allBlocksToCome()) {
    const std::optional<float> weight = blockDifficulty(block->currentType());
    if (!weight) {
      KDebug::LogError(fmt::format(
          "[LevelDifficultyCalculator] BlockType '{0}' is not contained in the blockDifficultyMap Dictionary",
          BlockKinds::memberName(block->currentType())));
      continue;
    }
    // Weightless types are left out of the divisor too: a square (1), an ooze (5) and a gem (0)
    // average 6 / 2 = 3, not 2.
    if (*weight == 0.0f) continue;
    sum += *weight;
    ++counted;
  }
  return counted == 0 ? 0.0f : sum / static_cast<float>(counted);
}

float LevelDifficultyCalculator::GetStartWumbleBallsVsBlockHealth(const LevelMeta& theLevel) {
  // Base health is set against the starting balls: an offset of 10 with 5 balls gives 6 * 0.25 + 2
  // = 3.5.
  return clampScore(static_cast<float>(theLevel.baseHPOffset - theLevel.startingBallCount + 1) * 0.25f + 2.0f);
}

// Sets the base offset plus the row count against the starting balls plus one ball per crate of
// either kind. Offset 1, 20 rows, 5 balls and 12 crates give (21 - 17) * 0.25 + 2 = 3.
float LevelDifficultyCalculator::GetEndWumbleBallsVsBlockHealth(const LevelMeta& theLevel) const {
  const ProceduralLevelFactory* board = factory.get();
  if (board == nullptr) return 0.0f;
  const auto crates =
      std::count_if(board->allBlocksToCome().begin(), board->allBlocksToCome().end(), [](const PooledBlock* block) {
        const BlockType type = block->currentType();
        return type == BlockType::ballCrate || type == BlockType::goldBallCrate;
      });
  const auto balls = static_cast<float>(theLevel.startingBallCount) + static_cast<float>(crates);
  return clampScore((static_cast<float>(theLevel.baseHPOffset + board->rowsToCome()) - balls) * 0.25f + 2.0f);
}

float LevelDifficultyCalculator::GetTotalRows() const {
  const ProceduralLevelFactory* board = factory.get();
  if (board == nullptr) return 0.0f;
  // Thirty rows reach the top score; 18 rows give 3.
  return clampScore(static_cast<float>(board->rowsToCome()) / 30.0f * 5.0f);
}

float LevelDifficultyCalculator::GetRowBlockDensity() const {
  const ProceduralLevelFactory* board = factory.get();
  // A level without rows has nothing to be dense with.
  if (board == nullptr || board->rowsToCome() == 0) return 0.0f;
  const auto solid =
      std::count_if(board->allBlocksToCome().begin(), board->allBlocksToCome().end(),
                    [](const PooledBlock* block) { return BlockKinds::blockTypeIsSolid(block->currentType()); });
  // The share of filled places is scaled to 5: 42 solid blocks in 10 rows of seven give 4.2 / 7 *
  // 5 = 3.
  return clampScore(static_cast<float>(solid) / static_cast<float>(board->rowsToCome()) / kColumns * 5.0f);
}

std::string LevelDifficultyCalculator::table(const std::vector<DifficultyValues>& values) {
  std::string text =
      "Level Number\tBlock Types\tBT Weighting\tStart Wumble Balls Vs Block Health\tSWBVBH Weighting\tEnd Wumble "
      "Balls Vs Block Health\tEWBVBH Weighting\tTotal Rows\tTR Weighting\tRow Block Density\tRBD Weighting\tFinal "
      "Difficulty Score\n";
  for (const DifficultyValues& value : values) text += value.toString() + "\n";
  return text;
}

void LevelDifficultyCalculator::start() {
  UpdateStatus("Running boot chain", 0.0f);
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  bootMember(0, false);
}

// Handles one member and leaves the step to the next one to that member's completion. With members
// A and B, both run bootstrap in turn, then both run bootstrapDidComplete, then the calculation
// starts; an empty list goes straight to it.
void LevelDifficultyCalculator::bootMember(std::size_t index, bool completionPass) {
  if (index >= partialBoot.size()) {
    if (completionPass) {
      startRoutine(DoCalculation());
    } else {
      bootMember(0, true);
    }
    return;
  }
  BootableComponent* member = partialBoot[index].get();
  // An empty slot is stepped over, as no completion would ever come from it to carry the chain on.
  if (member == nullptr) {
    bootMember(index + 1, completionPass);
    return;
  }
  // The completion may run later, so it looks the tool up again through this reference and ends
  // the chain when there is none.
  Ref<LevelDifficultyCalculator> self(this);
  BootCompletion next(member->typeName() + (completionPass ? " completion" : ""), [self, index, completionPass] {
    if (LevelDifficultyCalculator* tool = self.get()) tool->bootMember(index + 1, completionPass);
  });
  if (completionPass) {
    member->bootstrapDidComplete(std::move(next));
  } else {
    member->bootstrap(std::move(next));
  }
}

Routine LevelDifficultyCalculator::DoCalculation() {
  // The board's blocks take their art from the tileset; the ratings do not depend on it.
  if (TilesetController* tiles = TilesetController::instance(); tiles != nullptr && !tiles->hasBootstrapped) {
    tiles->bootstrap();
    for (int frame = 0; frame < kTilesetFrames && !tiles->hasBootstrapped; ++frame) co_await nextFrame();
  }
  TilesetController::setTileset(kTileset);
  const int first = std::max(MinLevel, 1);
  const int last = std::min(MaxLevel, FindMaxLevel());
  std::vector<DifficultyValues> values;
  // With no level in the range, last - first + 1 can be negative, which as a size would be huge.
  // The loop then does not run and the table holds only its headings.
  values.reserve(static_cast<std::size_t>(std::max(last - first + 1, 0)));
  for (int n = first; n <= last; ++n) {
    UpdateStatus(fmt::format("Doing calculations for level: {0}/{1}", n, last), 0.0f);
    values.push_back(CalculateLevel(n));
    co_await nextFrame();
  }
  UpdateStatus("Writing to file", 1.0f);
  const std::optional<std::string> path = SystemHelper::documentFilePath(kTableName);
  // A failed write is logged and the routine still goes on to onComplete.
  if (!path || !SystemHelper::saveStringToFile(table(values), *path)) {
    KDebug::LogError(std::string("[LevelDifficultyCalculator] Could not write ") + kTableName);
  }
  co_await nextFrame();
  UpdateStatus("Calculation complete", 1.0f);
  if (onComplete) onComplete();
}

}  // namespace carom
