#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace carom {

// Where a cast from one concrete class to one target type lands, remembered per class: the
// answer depends only on the class, while the runtime's dynamic_cast compares class names on
// every miss. Main thread only, like the objects it serves.
class CastTable {
 public:
  static constexpr std::ptrdiff_t kNoMatch = PTRDIFF_MIN;

  // The remembered offset for the class (kNoMatch when the cast fails), or none yet.
  const std::ptrdiff_t* find(const std::type_info* type) const {
    if (slots_.empty()) return nullptr;
    const Entry& entry = slots_[slotOf(type)];
    return entry.type ? &entry.offset : nullptr;
  }
  void remember(const std::type_info* type, std::ptrdiff_t offset);

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  std::size_t slotOf(const std::type_info* type) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull >> 20) & mask;
    while (slots_[slot].type && slots_[slot].type != type) slot = (slot + 1) & mask;
    return slot;
  }
  void grow();

  std::vector<Entry> slots_;  // open addressing; a power of two long
  std::size_t used_ = 0;
};

// dynamic_cast<T*>(object), answered from a table per target type after the first cast from each
// class. `object` must be complete (not inside its constructor or destructor).
template <class T, class From>
T* fastCast(From* object) {
  static_assert(std::is_polymorphic_v<From>, "fastCast needs a class with a vtable");
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<From>>) {
    return object;
  } else {
    if (!object) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    static CastTable table;
    const std::type_info* type = &typeid(*object);
    Byte* base = reinterpret_cast<Byte*>(object);
    if (const std::ptrdiff_t* offset = table.find(type)) {
      return *offset == CastTable::kNoMatch ? nullptr : reinterpret_cast<T*>(base + *offset);
    }
    T* cast = dynamic_cast<T*>(object);
    table.remember(type, cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(base)
                              : CastTable::kNoMatch);
    return cast;
  }
}

}  // namespace carom
