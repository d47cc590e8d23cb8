/*
 * Fills and grows the pointer-keyed hash table that fastCast reads.
 */
#include "platform/core/CastTable.h"

namespace carom {

void CastTable::remember(const std::type_info* type, std::ptrdiff_t offset) {
  // Growing before the table passes half full leaves slotOf an empty slot to stop at; it also
  // allocates the first 16 slots.
  if (2 * (used_ + 1) > slots_.size()) grow();
  Entry& entry = slots_[slotOf(type)];
  if (!entry.type) ++used_;
  entry = {type, offset};
}

void CastTable::grow() {
  std::vector<Entry> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : 2 * old.size(), Entry{});
  for (const Entry& entry : old) {
    if (entry.type) slots_[slotOf(entry.type)] = entry;
  }
}

}  // namespace carom
