/*
 * Turns one "|"-separated settings text into the doc's schedule and effect strengths, then answers
 * random draws from them. forLevel chooses between the defaults and the parsing constructor; the
 * constructor chooses a reader by the number of fields, and both readers end in readEffects.
 * IsEnabled gates the visit spacing, while getNextEffect and the count getters draw from the
 * stored ranges without asking it. Draws go through KuldraRandom, so a caller that needs the same
 * answer twice must keep the first one. exportText writes the fields back in the order
 * readVersion4 reads them.
 */
#include "playfield/docblock/DocBlockMeta.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/collections/ListExtensions.h"
#include "engine/commands/Command.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/loot/LootDropTable.h"
#include "engine/random/KuldraRandom.h"
#include "engine/text/NumberText.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/kinds/BlockKinds.h"

namespace carom {

namespace {

// The text carries no version number, so the field count stands for it: two turn fields and
// sixteen effect fields make 18, one turns flag and the same sixteen make 17. A field added to
// readEffects changes both counts, and exportText with them.
constexpr std::size_t kVersion4Fields = 18;
constexpr std::size_t kVersion3Fields = 17;
// The version-3 turns flag sets both ends of the visit spacing to this.
constexpr std::int32_t kVersion3Turns = 6;

// Text that is not a number falls back to 0, and the clamp bounds the rest: "-3" becomes 0 and
// "12000" becomes 9999.
std::int32_t setting(const std::string& field) {
  return std::clamp(MathExtensions::parseInt(std::string_view(field), 0), 0, DocBlockMeta::kLargestSetting);
}

// Not clamped here; the healing getters clamp the amounts they work out from these shares instead.
float share(const std::string& field) { return MathExtensions::parseFloat(std::string_view(field), 0.0f); }

BlockType kind(const std::string& field) { return BlockKinds::fastParseBlockType(field, BlockType::none, true); }

// "?square?angle?": empty pieces skipped, unknown kinds and none left out.
std::vector<BlockType> kindList(const std::string& field) {
  std::vector<BlockType> kinds;
  std::size_t start = 0;
  // The start may equal the size, which yields one last empty piece and ends the loop: in
  // "?square?angle?" the starts are 0, 1, 8 and 14, and 15 stops it.
  while (start <= field.size()) {
    // A missing '?' gives npos, the largest size, which min turns into the end of the field, so
    // the last piece needs no closing mark.
    const std::size_t end = std::min(field.find('?', start), field.size());
    if (end > start) {
      const BlockType type = kind(field.substr(start, end - start));
      if (type != BlockType::none) kinds.push_back(type);
    }
    start = end + 1;
  }
  return kinds;
}

// A whole number from [min, max], both ends included; min when the pair is reversed.
std::int32_t between(std::int32_t min, std::int32_t max) {
  if (max <= min) return min;
  // One is added because the integer Range leaves out its upper end: 2 and 4 are passed as 2 and 5
  // and give 2, 3 or 4. The sum is made in 64 bits because the largest 32-bit value plus one would
  // overflow.
  const std::int64_t top = static_cast<std::int64_t>(max) + 1;
  if (top > INT32_MAX) return KuldraRandom::Range(min, max);
  return KuldraRandom::Range(min, static_cast<std::int32_t>(top));
}

// Puts a mark before the first name and after each one, the shape kindList splits. An empty list
// becomes "?", which reads back as an empty list.
std::string kindListText(const std::vector<BlockType>& kinds) {
  std::string text = "?";
  for (const BlockType type : kinds) text += BlockKinds::memberName(type) + "?";
  return text;
}

}  // namespace

DocBlockMeta::DocBlockMeta(std::string_view text, std::string_view levelId) : levelId_(levelId) {
  std::string tabbed(text);
  // The lexer splits on tabs, so the separators are swapped in a copy first; a tab already in the
  // text would split a field as well.
  std::replace(tabbed.begin(), tabbed.end(), '|', '\t');
  const std::vector<std::string> fields = Command::lexLineTSV(tabbed, true, false);
  if (fields.size() == kVersion4Fields) {
    readVersion4(fields);
  } else if (fields.size() == kVersion3Fields) {
    readVersion3(fields);
  } else {
    // No field has been written at this point, so the turns stay 0 and IsEnabled answers false.
    KDebug::LogWarning("[DOC BLOCK META] Could not find valid version number for doc block meta for level id " +
                       std::string(levelId));
  }
}

DocBlockMeta DocBlockMeta::forLevel(const LevelMeta& level) {
  const std::string& text = level.docBlockSettings;
  // Lines without visitor settings carry the placeholder.
  if (text.empty() || text == LevelMeta::kDefaultDocBlockSettings) {
    // Built without the parsing constructor, which would log a warning for a text that merely has
    // no settings. The id is still set, because getNextEffect names the level in its error.
    DocBlockMeta defaults;
    defaults.levelId_ = level.itemID;
    return defaults;
  }
  return DocBlockMeta(text, level.itemID);
}

void DocBlockMeta::readVersion4(const std::vector<std::string>& fields) {
  minTurnsBetweenVisits = setting(fields[0]);
  maxTurnsBetweenVisits = setting(fields[1]);
  // Starting at 2, the sixteenth effect field is fields[17], the last of the 18.
  readEffects(fields, 2);
}

void DocBlockMeta::readVersion3(const std::vector<std::string>& fields) {
  // The first field is only a flag here: "1" and "3" both give 6. With both ends equal, between
  // returns 6 each time.
  const std::int32_t turns = MathExtensions::parseInt(std::string_view(fields[0]), 0) > 0 ? kVersion3Turns : 0;
  minTurnsBetweenVisits = turns;
  maxTurnsBetweenVisits = turns;
  readEffects(fields, 1);
}

// Indexes without a bounds check, so the caller must have made sure of sixteen fields from first
// on. The order is the file format and has to match exportText from the healing weight onward.
void DocBlockMeta::readEffects(const std::vector<std::string>& fields, std::size_t first) {
  const auto at = [&](std::size_t i) -> const std::string& { return fields[first + i]; };
  healingEffectWeighting = setting(at(0));
  transformEffectWeighting = setting(at(1));
  addBlocksEffectWeighting = setting(at(2));
  preferredBlock = kind(at(3));
  countPercentMin = share(at(4));
  countPercentMax = share(at(5));
  hpPercentMin = share(at(6));
  hpPercentMax = share(at(7));
  minBlocksToTransform = setting(at(8));
  maxBlocksToTransform = setting(at(9));
  blocksToChangeTo = kindList(at(10));
  minBlocksToAdd = setting(at(11));
  maxBlocksToAdd = setting(at(12));
  minBlockHP = setting(at(13));
  maxBlockHP = setting(at(14));
  blocksToAdd = kindList(at(15));
}

// A reversed pair such as 5 and 3 switches the visits off. The default healing weight of 10 does
// not enable anything by itself, since the default turns are 0.
bool DocBlockMeta::IsEnabled() const {
  return minTurnsBetweenVisits > 0 && maxTurnsBetweenVisits >= minTurnsBetweenVisits &&
         (healingEffectWeighting > 0 || transformEffectWeighting > 0 || addBlocksEffectWeighting > 0);
}

std::int32_t DocBlockMeta::getTurnsUntilNextVisit() const {
  return IsEnabled() ? between(minTurnsBetweenVisits, maxTurnsBetweenVisits) : kTurnsWithoutVisit;
}

DocBlockEffect DocBlockMeta::getNextEffect() const {
  LootDropTable table;
  const std::pair<DocBlockEffect, std::int32_t> weights[] = {
      {DocBlockEffect::healing, healingEffectWeighting},
      {DocBlockEffect::blockTransformation, transformEffectWeighting},
      {DocBlockEffect::addBlocks, addBlocksEffectWeighting}};
  for (const auto& [effect, weight] : weights) {
    // Weights of 0 are left out so that an empty table means no effect was configured. The table's
    // keys are text, so the effect travels as its number and is parsed back below.
    if (weight > 0) table.addEntry(std::to_string(static_cast<std::int32_t>(effect)), weight);
  }
  if (table.tableIsEmpty()) {
    KDebug::LogError("[DocBlockMeta] error! level " + levelId_ +
                     " configured with doc block meta with no weightings assigned to anything!");
    return DocBlockEffect::none;
  }
  const std::string key = table.dropLoot(true);
  const std::int32_t picked = MathExtensions::parseInt(std::string_view(key), 0);
  // A key that fails to parse reads as 0 and gives none, so no number outside the range is cast.
  // An effect added to the enumeration needs this range widened.
  return picked >= 1 && picked <= 3 ? static_cast<DocBlockEffect>(picked) : DocBlockEffect::none;
}

std::int32_t DocBlockMeta::getNumberOfBlocksToHeal(std::int32_t total) const {
  // In float, as the shares are: widened first, 0.2f × 5 comes out a hair above 1 and heals 2.
  const float r = KuldraRandom::Range(countPercentMin, countPercentMax);
  const float count = std::ceil(r * static_cast<float>(total));
  // A share of 0.2 of 12 blocks is 2.4, rounded up to 3. The lower bound holds for a total of 0
  // too, so the answer can exceed the total.
  return static_cast<std::int32_t>(std::clamp(count, 1.0f, 40.0f));
}

std::int32_t DocBlockMeta::getAmountToHeal(std::int32_t hitPoints) const {
  const float r = KuldraRandom::Range(hpPercentMin, hpPercentMax);
  const float amount = std::ceil(r * static_cast<float>(hitPoints));
  // With a share of 0.5, 15 hit points give 7.5 and so 8; 1 hit point rounds up to 1 and is raised
  // to 2; 300 give 150 and are cut to 100.
  return static_cast<std::int32_t>(std::clamp(amount, 2.0f, 100.0f));
}

std::int32_t DocBlockMeta::getNumberOfBlocksToTransform() const {
  return between(minBlocksToTransform, maxBlocksToTransform);
}

std::int32_t DocBlockMeta::getNumberOfBlocksToAdd() const { return between(minBlocksToAdd, maxBlocksToAdd); }

std::int32_t DocBlockMeta::getAddedBlockHP() const { return between(minBlockHP, maxBlockHP); }

// Healing and none have no list of kinds, so they answer none; the pointer selects a list without
// copying it.
BlockType DocBlockMeta::getEffectBlockType(DocBlockEffect effect) const {
  const std::vector<BlockType>* kinds = effect == DocBlockEffect::addBlocks             ? &blocksToAdd
                                        : effect == DocBlockEffect::blockTransformation ? &blocksToChangeTo
                                                                                        : nullptr;
  return kinds != nullptr ? ListExtensions::PickRandom(*kinds) : BlockType::none;
}

// Lists the effects with a positive weight, in fixed order. The turns need only be positive here;
// their order is not compared as it is in IsEnabled.
std::vector<DocBlockEffect> DocBlockMeta::allEffects() const {
  if (minTurnsBetweenVisits <= 0 || maxTurnsBetweenVisits <= 0) return {};
  std::vector<DocBlockEffect> effects;
  if (healingEffectWeighting > 0) effects.push_back(DocBlockEffect::healing);
  if (transformEffectWeighting > 0) effects.push_back(DocBlockEffect::blockTransformation);
  if (addBlocksEffectWeighting > 0) effects.push_back(DocBlockEffect::addBlocks);
  return effects;
}

std::string DocBlockMeta::tagForEffect(DocBlockEffect effect) {
  // Each effect has its own case and there is no default, so a compiler can warn when a new effect
  // lacks a tag.
  switch (effect) {
    case DocBlockEffect::healing:
      return "docblock_healblocks";
    case DocBlockEffect::blockTransformation:
      return "docblock_xformblocks";
    case DocBlockEffect::addBlocks:
      return "docblock_addblocks";
    case DocBlockEffect::none:
      break;
  }
  return {};
}

std::string DocBlockMeta::exportText() const {
  // Settings read from the 17-field form come out in the 18-field one: a turns flag of "1" is
  // written as "6|6|".
  const std::vector<std::string> fields{std::to_string(minTurnsBetweenVisits),
                                        std::to_string(maxTurnsBetweenVisits),
                                        std::to_string(healingEffectWeighting),
                                        std::to_string(transformEffectWeighting),
                                        std::to_string(addBlocksEffectWeighting),
                                        BlockKinds::memberName(preferredBlock),
                                        numberText(countPercentMin),
                                        numberText(countPercentMax),
                                        numberText(hpPercentMin),
                                        numberText(hpPercentMax),
                                        std::to_string(minBlocksToTransform),
                                        std::to_string(maxBlocksToTransform),
                                        kindListText(blocksToChangeTo),
                                        std::to_string(minBlocksToAdd),
                                        std::to_string(maxBlocksToAdd),
                                        std::to_string(minBlockHP),
                                        std::to_string(maxBlockHP),
                                        kindListText(blocksToAdd)};
  std::string text;
  for (const std::string& field : fields) text += field + "|";
  return text;
}

}  // namespace carom
