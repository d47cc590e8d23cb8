/*
 * Owns one reference to each parsed tree and keeps the trees in order of last use. A hit moves to
 * the back, while a miss parses the text and goes in through keep, which evicts from the front.
 */
#include "platform/vector/SvgTreeCache.h"

#include <librsvg/rsvg.h>

#include <algorithm>

namespace carom {

SvgTreeCache& SvgTreeCache::shared() {
  // Never destroyed: documents held in other statics may let their trees go at exit after it.
  static auto* cache = new SvgTreeCache;
  return *cache;
}

void SvgTreeCache::keep(std::uint64_t serial, RsvgHandle* tree) {
  // Dropping an older entry first keeps serials unique and may free the slot that would otherwise
  // cost another document its tree.
  forget(serial);
  if (kept_.size() == kKept) {
    g_object_unref(kept_.front().tree);
    kept_.erase(kept_.begin());
  }
  kept_.push_back({serial, tree});
}

RsvgHandle* SvgTreeCache::tree(std::uint64_t serial, std::string_view text) {
  const auto found = std::find_if(kept_.begin(), kept_.end(), [serial](const Entry& e) { return e.serial == serial; });
  if (found != kept_.end()) {
    // With A B C held, a hit on A leaves B C A.
    std::rotate(found, found + 1, kept_.end());
    return kept_.back().tree;
  }
  ++parses_;
  RsvgHandle* parsed =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), static_cast<gsize>(text.size()), nullptr);
  // A failure is not remembered, so the next call with such a text parses it again.
  if (parsed == nullptr) return nullptr;
  keep(serial, parsed);
  return parsed;
}

void SvgTreeCache::forget(std::uint64_t serial) {
  const auto found = std::find_if(kept_.begin(), kept_.end(), [serial](const Entry& e) { return e.serial == serial; });
  if (found == kept_.end()) return;
  g_object_unref(found->tree);
  kept_.erase(found);
}

}  // namespace carom
