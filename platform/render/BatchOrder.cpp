/*
 * Groups draws greedily: the earliest unplaced draw leads, matching later draws are pulled up
 * behind it, and the scan repeats until all are placed. The buffers are reused, so the returned
 * reference holds its contents only until the next call.
 */
#include "platform/render/BatchOrder.h"

#include <algorithm>

namespace carom {
namespace {

bool sameKind(const BatchOrder::Draw& a, const BatchOrder::Draw& b) {
  return a.texture == b.texture && a.blend == b.blend && a.clip == b.clip;
}

// Strict comparisons let rectangles that just share an edge count as apart.
bool overlap(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

const std::vector<std::uint32_t>& BatchOrder::order(std::span<const Draw> draws) {
  const std::size_t count = draws.size();
  order_.clear();
  placed_.assign(count, 0);
  std::size_t first = 0;
  while (order_.size() < count) {
    while (placed_[first]) ++first;
    const Draw& lead = draws[first];
    placed_[first] = 1;
    order_.push_back(static_cast<std::uint32_t>(first));
    // Later draws of the lead's kind join it unless they overlap a draw they would pass.
    passed_.clear();
    for (std::size_t next = first + 1; next < count && passed_.size() < kLookAhead; ++next) {
      if (placed_[next]) continue;
      const Draw& draw = draws[next];
      const bool joins = sameKind(draw, lead) && std::none_of(passed_.begin(), passed_.end(), [&](const SDL_FRect& b) {
                           return overlap(draw.bounds, b);
                         });
      if (joins) {
        placed_[next] = 1;
        order_.push_back(static_cast<std::uint32_t>(next));
      } else {
        // A draw of the lead's kind that could not join lands here too and blocks later ones. With
        // kinds A, B, A the order is 0, 2, 1 if the last is clear of B, else 0, 1, 2.
        passed_.push_back(draw.bounds);
      }
    }
  }
  return order_;
}

}  // namespace carom
