#pragma once

#include <cstdint>
#include <memory>

#include "engine/collections/MappedList.h"
#include "engine/loot/GenericLootDropTable.h"
#include "levels/legacy/ProceduralRowDefinition.h"

namespace carom {

// A group of older row definitions; one is picked by difficulty.
class ProceduralBlockGroup {
 public:
  using Definition = std::shared_ptr<ProceduralRowDefinition>;

  void clear() { proceduralRowMap.Clear(); }
  void addRow(const Definition& definition) { proceduralRowMap.Add(definition, definition->rowID); }
  void addRowsFromGroup(const ProceduralBlockGroup& otherGroup);
  // A weighted pick among the definitions of that difficulty, else of the nearest lower one that
  // has any weight; none when no difficulty down to 0 has one.
  Definition rowForDifficulty(std::int32_t difficulty);

  MappedList<Definition> proceduralRowMap{8};
  GenericLootDropTable<Definition> lootTable;
};

}  // namespace carom
