#pragma once

namespace carom {

class DailySeededBadgeDisplay;
class DailySeededLeaderboardDisplay;
class Transform;

// Builds the daily screens under the interface root: "DailyChallengeInfoPanel",
// "DailySeededInfoPanel" and "DailySeededSuccessPanel", each hidden until the panel stack shows it.
class DailyScreensBuilder {
 public:
  static void build(Transform* interfaceRoot);
  // A tier badge with its picture per tier, glow, rays, sheen and glint, `size` units across.
  static DailySeededBadgeDisplay* badge(Transform* parent, float size, float x, float y);
  // The daily block of the progress panel's leaderboards, 940 x 760 units, hidden until the panel
  // refreshes it. Needs the leaderboard row recipe (LeaderboardStripTemplate::registerRow).
  static DailySeededLeaderboardDisplay* leaderboardBlock(Transform* parent);
};

}  // namespace carom
