#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace carom {

// Beside the world's frame list: per entry the frame hooks its class still uses and whether it may
// be called now (started, enabled, not being destroyed), and for each frame pass a bit per entry
// that is set when the pass calls it. Most entries are idle, and a pass finds its due ones 64 at a
// time. Main thread.
class FrameHookTable {
 public:
  // Beside the hook bits 1, 2 and 4, one for each pass.
  static constexpr std::uint8_t kRunnable = 0x80;

  // Appends an entry using `hooks`, not runnable yet.
  void append(std::uint8_t hooks) {
    entries_.push_back(0);
    if (entries_.size() > 64 * due_[0].size()) {
      for (auto& bits : due_) bits.push_back(0);
    }
    set(entries_.size() - 1, hooks);
  }

  void setRunnable(std::size_t entry, bool runnable) {
    const std::uint8_t flags = entries_[entry];
    set(entry, static_cast<std::uint8_t>(runnable ? flags | kRunnable : flags & ~kRunnable));
  }
  void dropHook(std::size_t entry, std::uint8_t hook) {
    set(entry, static_cast<std::uint8_t>(entries_[entry] & ~hook));
  }
  // A removed entry: no pass calls it until it is overwritten or cut off.
  void forget(std::size_t entry) { set(entry, 0); }

  // The first entry in [from, end) that the pass of `hook` calls, or `end`. Read afresh at every
  // call, since a call may switch the entries after it.
  std::size_t nextDue(std::uint8_t hook, std::size_t from, std::size_t end) const {
    if (from >= end) return end;
    const std::vector<std::uint64_t>& bits = due_[passOf(hook)];
    std::size_t word = from / 64;
    const std::size_t lastWord = (end - 1) / 64;
    std::uint64_t found = bits[word] & (~std::uint64_t{0} << (from % 64));
    while (found == 0) {
      if (++word > lastWord) return end;
      found = bits[word];
    }
    return std::min(end, 64 * word + static_cast<std::size_t>(std::countr_zero(found)));
  }

  // Moves an entry down into an earlier place while the list closes its gaps.
  void move(std::size_t from, std::size_t to) { set(to, entries_[from]); }
  void shrink(std::size_t count) {
    for (std::size_t entry = count; entry < entries_.size(); ++entry) set(entry, 0);
    entries_.resize(count);
    for (auto& bits : due_) bits.resize((count + 63) / 64);
  }
  void clear() {
    entries_.clear();
    for (auto& bits : due_) bits.clear();
  }

 private:
  static constexpr std::size_t kPasses = 3;
  static std::size_t passOf(std::uint8_t hook) { return static_cast<std::size_t>(std::countr_zero(hook)); }

  void set(std::size_t entry, std::uint8_t flags) {
    entries_[entry] = flags;
    const bool runnable = (flags & kRunnable) != 0;
    const std::uint64_t bit = std::uint64_t{1} << (entry % 64);
    for (std::size_t pass = 0; pass < kPasses; ++pass) {
      std::uint64_t& word = due_[pass][entry / 64];
      word = runnable && (flags & (1u << pass)) ? word | bit : word & ~bit;
    }
  }

  std::vector<std::uint8_t> entries_;
  std::array<std::vector<std::uint64_t>, kPasses> due_;
};

}  // namespace carom
