/*
 * Picks a row definition by difficulty from a list keyed by row id, into which other groups can be
 * merged. The loot table is scratch space, refilled for each difficulty tried on the way down.
 */
#include "levels/legacy/ProceduralBlockGroup.h"

namespace carom {

void ProceduralBlockGroup::addRowsFromGroup(const ProceduralBlockGroup& otherGroup) {
  for (const auto& definition : otherGroup.proceduralRowMap) addRow(definition);
}

ProceduralBlockGroup::Definition ProceduralBlockGroup::rowForDifficulty(std::int32_t difficulty) {
  for (std::int32_t d = difficulty; d >= 0; --d) {
    lootTable.clear();
    bool anyChance = false;
    for (const auto& definition : proceduralRowMap) {
      if (definition->difficulty != d) continue;
      lootTable.addEntry(definition, definition->lootWeight);
      anyChance = anyChance || definition->lootWeight > 0;
    }
    // Zero-weight definitions alone don't stop the descent, so the draw happens only on a table
    // with a positive weight.
    if (anyChance) return lootTable.dropLoot(true);
  }
  return nullptr;
}

}  // namespace carom
