/*
 * Copies a section's authored path and inserts each chest and chat behind its level's point, which
 * is found by position, not by index.
 */
#include "meta/map/MapPathLayout.h"

#include <cmath>

namespace carom {
namespace {

// Tolerance per axis, inclusive: (10, 20) matches (11, 19) but not (11.5, 20).
constexpr float kSamePoint = 1.0f;

bool samePoint(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.y - b.y) <= kSamePoint; }

}  // namespace

std::vector<Vector2> MapPathLayout::routeThroughButtons(const MapSectionRecord& record) {
  std::vector<Vector2> route = record.path;
  // Path A, B with chest C and chat N after A becomes A C B, then A N C B.
  for (const auto* list : {&record.chestButtons, &record.narrativeButtons}) {
    for (const MapSectionRecord::PlacedButton& placed : *list) {
      for (const MapSectionRecord::PlacedButton& level : record.buttons) {
        if (level.level != placed.level) continue;
        for (std::size_t i = 0; i < route.size(); ++i) {
          if (!samePoint(route[i], level.at)) continue;
          // Chests go in first, so the chat after the same level ends up before them.
          route.insert(route.begin() + static_cast<std::ptrdiff_t>(i) + 1, placed.at);
          break;
        }
      }
    }
  }
  return route;
}

}  // namespace carom
