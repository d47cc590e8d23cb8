#include "platform/core/CastTable.h"

namespace carom {

std::size_t CastTable::slotOf(const std::type_info* type) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull >> 20) & mask;
  while (slots_[slot].type && slots_[slot].type != type) slot = (slot + 1) & mask;
  return slot;
}

const std::ptrdiff_t* CastTable::find(const std::type_info* type) const {
  if (slots_.empty()) return nullptr;
  const Entry& entry = slots_[slotOf(type)];
  return entry.type ? &entry.offset : nullptr;
}

void CastTable::remember(const std::type_info* type, std::ptrdiff_t offset) {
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
